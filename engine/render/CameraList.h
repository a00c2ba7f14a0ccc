#pragma once

#include <vector>

#include "engine/core/WorldSystem.h"

namespace engine {

class Camera;
class World;

// The world's live cameras (created and not yet removed), so that finding the main camera
// every frame looks at each camera rather than walking every object. Whether a camera is
// active, enabled and tagged is checked at each call; the hierarchy decides between several.
class CameraList : public WorldSystem {
public:
    explicit CameraList(World&) {}

    // The list keeps a plain pointer: a camera adds itself when created and removes itself
    // before it goes.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    // The first enabled camera on an active object tagged "MainCamera", in hierarchy order;
    // null when none. Owned by its object: do not keep it past the frame.
    Camera* Main() const;

private:
    std::vector<Camera*> cameras_;
};

}  // namespace engine
