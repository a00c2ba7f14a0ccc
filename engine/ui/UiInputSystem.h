#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/PointerInfo.h"

namespace engine {

class Canvas;
class SceneObject;
class Input;
class Transform;
class World;

// Pointer input for the interface. Each frame it lays out the screen-space canvases and
// turns the frame's pointer changes into pointer down, drag, up and click events. A press
// hits the top-most raycast target graphic (canvases by sorting order, then later in the
// hierarchy on top) that is active, enabled and not under a canvas group that lets hits
// through. Events go to the nearest object, from the hit upwards, with a handler for them;
// up goes to the object that took the press, and a click happens when the pointer is
// released over the same click handler that it was pressed on.
class UiInputSystem : public WorldSystem {
public:
    explicit UiInputSystem(World& world);

    void OnFrameBegin() override;
    void AfterFrameEnd() override;

    // Places every screen-space canvas and synchronises its rectangles.
    void LayoutAll();
    // The active, enabled screen-space root canvases, bottom first: by sorting order, then in
    // hierarchy order.
    std::vector<Canvas*> CanvasesInDrawOrder() const;
    // Canvases announce themselves while active and enabled, so that no frame has to search
    // the world for them.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Top-most hit first.
    std::vector<SceneObject*> RaycastAll(const Vector2& screenPoint);
    SceneObject* Raycast(const Vector2& screenPoint);
    bool IsPointerOverUi(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

    void PointerDown(const Vector2& position, int pointerId = PointerInfo::kMouse);
    void PointerDrag(const Vector2& position, int pointerId = PointerInfo::kMouse);
    void PointerUp(const Vector2& position, int pointerId = PointerInfo::kMouse);

    // The object the last click went to (null when none yet or destroyed).
    SceneObject* lastClicked() const { return lastClicked_.get(); }
    std::int64_t clickCount() const { return clicks_; }
    // The pointer's state while it is pressed; null otherwise.
    const PointerInfo* pressedPointer(int pointerId) const;

private:
    struct PointerState {
        PointerInfo data;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
    };
    std::vector<std::size_t> HierarchyPlace(const Transform& transform) const;
    PointerState& State(int pointerId, const Vector2& position);
    void Refresh(PointerState& state);

    World& world_;
    Input& input_;
    std::vector<Canvas*> canvases_;
    std::map<int, PointerState> pointers_;
    Ref<SceneObject> lastClicked_;
    std::int64_t clicks_ = 0;
};

}  // namespace engine
