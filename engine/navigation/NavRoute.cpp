/*
 * Sums the distances between neighbouring corners, giving 0 for fewer than two, and resets a route
 * to empty.
 */
#include "engine/navigation/NavRoute.h"

namespace engine {

float NavRoute::Length() const {
    float length = 0;
    for (std::size_t i = 1; i < corners_.size(); ++i) length += Distance(corners_[i - 1], corners_[i]);
    return length;
}

void NavRoute::ClearCorners() {
    corners_.clear();
    status_ = RouteStatus::Unreachable;
}

}  // namespace engine
