#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class RouteStatus {
    Whole,        // reaches the destination
    Partial,      // ends at the mesh point closest to an unreachable destination
    Unreachable,  // no path
};

// A path as a list of corners from the start to the end, on the mesh. Reusing one path
// object for repeated queries avoids allocating once its capacity has grown.
class NavRoute {
public:
    // Valid until the route is next written (a query into it, ClearCorners, assignment).
    const std::vector<Vector3>& corners() const { return corners_; }
    RouteStatus status() const { return status_; }
    bool valid() const { return status_ != RouteStatus::Unreachable; }
    // Sum of the segment lengths.
    float Length() const;
    // Drops the corners (keeping their storage) and makes the route Unreachable.
    void ClearCorners();

private:
    friend class NavMesh;
    std::vector<Vector3> corners_;
    RouteStatus status_ = RouteStatus::Unreachable;
};

}  // namespace engine
