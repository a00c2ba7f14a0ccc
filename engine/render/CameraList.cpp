#include "engine/render/CameraList.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {
namespace {

bool Qualifies(const Camera& c) {
    const SceneObject& o = c.sceneObject();
    return c.enabled() && !c.destroyPending() && o.activeInTree() && !o.destroyPending() && o.HasTag("MainCamera");
}

// Before `b` in a walk of the world; cameras on one object in the order they were added.
bool ComesFirst(const Camera& a, const Camera& b) {
    if (&a.sceneObject() == &b.sceneObject()) {
        for (const Camera* c : a.sceneObject().FindComponents<Camera>()) {
            if (c == &a || c == &b) return c == &a;
        }
    }
    return a.transform().HierarchyPlace() < b.transform().HierarchyPlace();
}

}  // namespace

void CameraList::Add(Camera& camera) { cameras_.push_back(&camera); }

void CameraList::Remove(Camera& camera) { std::erase(cameras_, &camera); }

Camera* CameraList::Main() const {
    Camera* found = nullptr;
    for (Camera* c : cameras_) {
        if (Qualifies(*c) && (!found || ComesFirst(*c, *found))) found = c;
    }
    return found;
}

}  // namespace engine
