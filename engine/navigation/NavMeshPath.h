#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the mesh point closest to an unreachable destination
    PathInvalid,   // no path
};

// A path as a list of corners from the start to the end, on the mesh. Reusing one path
// object for repeated queries avoids allocating once its capacity has grown.
class NavMeshPath {
public:
    const std::vector<Vector3>& corners() const { return corners_; }
    NavMeshPathStatus status() const { return status_; }
    bool valid() const { return status_ != NavMeshPathStatus::PathInvalid; }
    // Sum of the segment lengths.
    float Length() const;
    void ClearCorners();

private:
    friend class NavMesh;
    std::vector<Vector3> corners_;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
