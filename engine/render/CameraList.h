#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class World;

// The world's cameras in hierarchy order, listed again only when the hierarchy's structure
// has changed, so that finding the main camera every frame looks at each camera rather than
// walking every object. Whether a camera is active, enabled and tagged is checked at each call.
class CameraList : public WorldSystem {
public:
    explicit CameraList(World& world) : world_(world) {}

    // The first enabled camera on an active object tagged "MainCamera"; null when none.
    Camera* Main();

private:
    World& world_;
    // Safe to keep: every removal of a component or object changes the structure version.
    std::vector<Camera*> cameras_;
    std::uint64_t listedAt_ = 0;
    bool listed_ = false;
};

}  // namespace engine
