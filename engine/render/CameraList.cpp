#include "engine/render/CameraList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

Camera* CameraList::Main() {
    if (!listed_ || listedAt_ != world_.structureVersion()) {
        cameras_.clear();
        world_.ForEachObject(true, [this](const SceneObject& o) {
            for (Camera* c : o.FindComponents<Camera>()) cameras_.push_back(c);
            return true;
        });
        listedAt_ = world_.structureVersion();
        listed_ = true;
    }
    for (Camera* c : cameras_) {
        const SceneObject& o = c->sceneObject();
        if (c->enabled() && o.activeInTree() && o.HasTag("MainCamera")) return c;
    }
    return nullptr;
}

}  // namespace engine
