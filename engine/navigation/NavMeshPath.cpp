/*
 * Measures a path along its corners and resets it for reuse.
 */
#include "engine/navigation/NavMeshPath.h"

namespace engine {

float NavMeshPath::Length() const {
    float length = 0;
    // Starting at 1 gives length 0 for an empty or single-corner path.
    for (std::size_t i = 1; i < corners_.size(); ++i) length += Distance(corners_[i - 1], corners_[i]);
    return length;
}

void NavMeshPath::ClearCorners() {
    corners_.clear();
    status_ = NavMeshPathStatus::PathInvalid;
}

}  // namespace engine
