#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"
#include "engine/ui/LayoutMarks.h"
#include "engine/ui/PointerInfo.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class SceneObject;
class Input;
class World;

// Pointer input for the interface. It turns the frame's pointer changes into pointer down,
// drag, up and click events, and lays out the screen-space canvases once a frame, after
// OnFrameEnd (hit tests and screen rectangles synchronise their own chain of rectangles
// when asked, so nothing reads a stale layout in between). A press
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

    // Places every screen-space canvas and synchronises its rectangles, in one walk down each
    // canvas that passes over every subtree in which nothing changed.
    void LayoutAll();
    // How many nodes of the walk (rectangles, and objects between them) the last LayoutAll
    // looked at.
    std::size_t layoutVisits() const { return layoutVisits_; }
    // The active, enabled screen-space root canvases, bottom first: by sorting order, then in
    // hierarchy order. Kept from call to call while no canvas comes, goes, moves in the
    // hierarchy or changes its sorting order or render mode. A copy; the canvases are not
    // owned and stay valid until they are disabled, removed or destroyed.
    std::vector<Canvas*> CanvasesInDrawOrder() const { return DrawOrder(); }
    // Canvases announce themselves while active and enabled, so that no frame has to search
    // the world for them.
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

    // Top-most hit first; empty (or null) when nothing is hit. The objects are not owned: use
    // them now, or keep a Ref, since a hit object may be destroyed later in the frame.
    std::vector<SceneObject*> CastRayAll(const Vector2& screenPoint);
    SceneObject* Raycast(const Vector2& screenPoint);
    bool IsPointerOverUi(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

    void PointerDown(const Vector2& position, int pointerId = PointerInfo::kMouse);
    void PointerDrag(const Vector2& position, int pointerId = PointerInfo::kMouse);
    void PointerUp(const Vector2& position, int pointerId = PointerInfo::kMouse);

    // The object the last click went to (null when none yet or destroyed); not owned.
    SceneObject* lastClicked() const { return lastClicked_.get(); }
    std::int64_t clickCount() const { return clicks_; }
    // The pointer's state while it is pressed; null otherwise. Owned by this system: valid
    // until that pointer's next event (its release ends it).
    const PointerInfo* pressedPointer(int pointerId) const;

private:
    struct PointerState {
        PointerInfo data;
        Ref<SceneObject> press;
        Ref<SceneObject> drag;
    };
    // What the draw order depends on, per registered canvas.
    struct OrderKey {
        const Canvas* canvas;
        int drawOrder;
        int renderMode;
        bool operator==(const OrderKey&) const = default;
    };
    // One rectangle, or one object whose own children need a frame, below a canvas, in the
    // order of a walk down all canvases; `parent` indexes the node whose frame it sits in (-1:
    // the canvas) and `end` the first node past its subtree.
    struct LayoutNode {
        const SceneObject* object;
        UiRect* rect;
        const Canvas* canvas;  // a nested canvas without a rectangle
        int parent;
        int end;
    };
    // One canvas's nodes, [begin, end) of the walk.
    struct CanvasLayout {
        Canvas* canvas;
        const UiRect* root;
        int begin;
        int end;
        UiRect::Frame top;  // the frame its top nodes sat in, as last laid out
    };
    const std::vector<Canvas*>& DrawOrder() const;
    static bool CollectLayout(const Transform& parent, int parentIndex, std::vector<LayoutNode>& out);
    void CollectLayouts(const std::vector<Canvas*>& order);
    void LayOut(CanvasLayout& layout);
    static bool SameFrame(const UiRect::Frame& a, const UiRect::Frame& b);
    template <class F>
    void ForEachHit(const Vector2& screenPoint, F&& hit);
    PointerState& State(int pointerId, const Vector2& position);
    void Refresh(PointerState& state);

    World& world_;
    Input& input_;
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> drawOrder_;
    mutable std::vector<OrderKey> drawOrderKeys_;   // of canvases_, when drawOrder_ was made
    mutable std::uint64_t drawOrderStructure_ = 0;  // the world's structure version then
    mutable bool drawOrderValid_ = false;
    // The walk of each canvas in draw order, kept while the hierarchy's structure stays.
    std::vector<CanvasLayout> layouts_;
    std::vector<LayoutNode> nodes_;
    std::vector<UiRect::Frame> frames_;   // per node, as last laid out
    std::vector<std::uint8_t> reframed_;  // per node: its frame changed in this walk
    std::shared_ptr<LayoutMarks> marks_;  // what changed since the last walk
    std::uint64_t layoutStructure_ = 0;
    std::size_t layoutVisits_ = 0;
    std::map<int, PointerState> pointers_;
    Ref<SceneObject> lastClicked_;
    std::int64_t clicks_ = 0;
};

}  // namespace engine
