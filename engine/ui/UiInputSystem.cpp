/*
 * Turns pointer events into press, drag, release and click calls on interface objects, and lays
 * out the screen canvases. At the start of a frame each press, drag or release is hit tested in
 * draw order, and the press and drag targets found at the press stay with the pointer until its
 * release. After the frame, LayoutAll walks a flat node list kept between frames and visits the
 * nodes that are marked or whose parent's frame changed. DrawOrder serves both halves from a
 * cache.
 */
#include "engine/ui/UiInputSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiVisual.h"
#include "engine/ui/IDragTarget.h"
#include "engine/ui/IClickHandler.h"
#include "engine/ui/IPressHandler.h"
#include "engine/ui/IReleaseHandler.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// The enabled components of `object` that implement Handler. An inactive object, or one about to
// be destroyed, yields none, which makes HandlerObject look further up.
template <class Handler>
std::vector<Handler*> HandlersOn(const SceneObject& object) {
    std::vector<Handler*> handlers;
    if (!object.activeInTree() || object.destroyPending()) return handlers;
    for (const auto& c : object.components()) {
        if (!c->activeAndEnabled()) continue;
        if (auto* h = dynamic_cast<Handler*>(c.get())) handlers.push_back(h);
    }
    return handlers;
}

// The nearest object from `start` upwards with a handler of this kind.
template <class Handler>
SceneObject* HandlerObject(SceneObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (!HandlersOn<Handler>(t->sceneObject()).empty()) return &t->sceneObject();
    }
    return nullptr;
}

// Calls every matching handler on the object, since several components may implement the same
// interface. False means that nothing was called, as for a null object.
template <class Handler, class Call>
bool Execute(SceneObject* object, Call&& call) {
    if (!object) return false;
    auto handlers = HandlersOn<Handler>(*object);
    for (Handler* h : handlers) call(*h);
    return !handlers.empty();
}

bool IsHitTarget(UiVisual& g, const Vector2& point) {
    if (!g.hitTestable || !g.activeAndEnabled()) return false;
    UiRect* rt = g.uiRect();
    if (!rt || !UiGroup::AllowsRaycasts(g.sceneObject())) return false;
    return rt->ContainsScreenPoint(point);
}

}  // namespace

UiInputSystem::UiInputSystem(World& world) : world_(world), input_(world.GetSystem<Input>()) {}

void UiInputSystem::OnFrameBegin() {
    for (const PointerEvent& e : input_.pointerEvents()) {
        switch (e.phase) {
            case PointerPhase::Began: PointerDown(e.position, e.pointerId); break;
            // A stationary pointer is sent on as a drag too, so a drag handler is also called
            // while nothing moves.
            case PointerPhase::Moved:
            case PointerPhase::Stationary: PointerDrag(e.position, e.pointerId); break;
            case PointerPhase::Ended:
            case PointerPhase::Canceled: PointerUp(e.position, e.pointerId); break;
        }
    }
}

void UiInputSystem::AfterFrameEnd() { LayoutAll(); }

void UiInputSystem::AddCanvas(Canvas& canvas) {
    // The pointers are not owned and DrawOrder reads through each of them, so a canvas has to be
    // removed before it is destroyed.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    drawOrderValid_ = false;
}

void UiInputSystem::RemoveCanvas(Canvas& canvas) {
    canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
    drawOrderValid_ = false;
}

const std::vector<Canvas*>& UiInputSystem::DrawOrder() const {
    // The hierarchy places and which canvases are roots change only with the world's
    // structure (objects, components and parents), not when a canvas moves.
    if (drawOrderValid_ && drawOrderStructure_ == world_.structureVersion() &&
        drawOrderKeys_.size() == canvases_.size()) {
        // Draw order and render mode can change without a new structure version, so they are
        // compared with the values the cached order was built from.
        bool same = true;
        for (std::size_t i = 0; same && i < canvases_.size(); ++i) {
            const Canvas& c = *canvases_[i];
            same = drawOrderKeys_[i] == OrderKey{&c, c.drawOrder, static_cast<int>(c.renderMode)};
        }
        if (same) return drawOrder_;
    }
    drawOrderStructure_ = world_.structureVersion();
    drawOrderKeys_.clear();
    for (const Canvas* c : canvases_) {
        drawOrderKeys_.push_back({c, c->drawOrder, static_cast<int>(c->renderMode)});
    }
    struct Entry {
        Canvas* canvas;
        std::vector<std::size_t> place;  // the root's index, then sibling indices downwards
    };
    std::vector<Entry> entries;
    for (Canvas* c : canvases_) {
        if (c->isScreenSpace() && c->isRootCanvas()) entries.push_back({c, c->transform().HierarchyPlace()});
    }
    // Places compare element by element: {0, 2} sorts before {0, 3}, and {0, 9} before {1}, so
    // canvases with equal draw order follow the hierarchy from top to bottom.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->drawOrder != b.canvas->drawOrder) return a.canvas->drawOrder < b.canvas->drawOrder;
        return a.place < b.place;
    });
    drawOrder_.clear();
    for (const Entry& e : entries) drawOrder_.push_back(e.canvas);
    drawOrderValid_ = true;
    return drawOrder_;
}

// The walk down `parent`'s children, parents before their children. An object without a
// rectangle gives its own children an empty frame (a nested canvas without one, the
// canvas's), as UiRect::ParentFrame does; a subtree without any rectangle is left out.
// Returns whether it added a rectangle.
bool UiInputSystem::CollectLayout(const Transform& parent, int parentIndex, std::vector<LayoutNode>& out) {
    bool any = false;
    for (Transform* child : parent.children()) {
        SceneObject& object = child->sceneObject();
        UiRect* rect = object.FindComponent<UiRect>();
        if (!rect && child->childTotal() == 0) continue;
        const Canvas* canvas = rect ? nullptr : object.FindComponent<Canvas>();
        // Kept as an index, not a reference, because the recursive call appends to `out` and may
        // move its elements.
        const std::size_t index = out.size();
        out.push_back({&object, rect, canvas, parentIndex, 0});
        const bool below = child->childTotal() > 0 && CollectLayout(*child, static_cast<int>(index), out);
        if (rect || below) {
            any = true;
            // One past the last node of the subtree, so that the walk can jump over it: a node at
            // 4 with childless children at 5 and 6 ends at 7.
            out[index].end = static_cast<int>(out.size());
        } else {
            out.resize(index);
        }
    }
    return any;
}

void UiInputSystem::CollectLayouts(const std::vector<Canvas*>& order) {
    layouts_.clear();
    nodes_.clear();
    for (Canvas* canvas : order) {
        const int begin = static_cast<int>(nodes_.size());
        CollectLayout(canvas->transform(), -1, nodes_);
        // NaN matches no ordinary frame, so the first pass treats the top frame as changed.
        const float unset = std::numeric_limits<float>::quiet_NaN();
        layouts_.push_back({canvas,
                            canvas->FindComponent<UiRect>(),
                            begin,
                            static_cast<int>(nodes_.size()),
                            {Vector2(unset), Vector2(unset)}});
    }
    frames_.assign(nodes_.size(), {});
    reframed_.assign(nodes_.size(), 0);
    if (!marks_) marks_ = std::make_shared<LayoutMarks>();
    const std::uint64_t generation = marks_->Reset(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const LayoutNode& node = nodes_[i];
        marks_->LinkToParent(static_cast<int>(i), node.parent);
        if (node.rect) node.rect->PlaceInLayout(marks_, generation, static_cast<int>(i));
        if (node.canvas) marks_->Hold(static_cast<int>(i), generation, true);
    }
    layoutStructure_ = world_.structureVersion();
}

// Lays out each canvas in one pass over its kept walk: each parent's frame is worked out once,
// before its children's. A subtree is passed over when nothing in it changed and its parent's
// frame stayed. Inactive subtrees are passed over too: nothing draws or hits them, and their
// rectangles catch up (reading back any move made meanwhile) once they are shown.
void UiInputSystem::LayoutAll() {
    const std::vector<Canvas*>& order = DrawOrder();
    bool same = marks_ && layoutStructure_ == world_.structureVersion() && layouts_.size() == order.size();
    for (std::size_t i = 0; same && i < order.size(); ++i) same = layouts_[i].canvas == order[i];
    // Collecting also creates the marks on the first call, and its Reset turns the writing flag
    // off, so it must come before SetWriting.
    if (!same) CollectLayouts(order);
    marks_->SetWriting(true);
    layoutVisits_ = 0;
    for (CanvasLayout& layout : layouts_) LayOut(layout);
    marks_->SetWriting(false);
    // Has to follow the walk, which clears the mark of each node it visits; held nodes marked
    // earlier would not be visited on the next pass.
    marks_->MarkHeld();
    marks_->EndPass();
}

bool UiInputSystem::SameFrame(const UiRect::Frame& a, const UiRect::Frame& b) {
    using detail::PairBits;
    // The XORs leave a bit set wherever the two sides differ, so one comparison with zero covers
    // size and pivot together.
    return ((PairBits(a.size) ^ PairBits(b.size)) | (PairBits(a.pivot) ^ PairBits(b.pivot))) == 0;
}

void UiInputSystem::LayOut(CanvasLayout& layout) {
    const Vector2 size = layout.canvas->ApplyScreenLayout();
    const UiRect::Frame top{size, layout.root ? layout.root->pivot() : Vector2(0.5f)};
    const bool topChanged = !SameFrame(top, layout.top);
    layout.top = top;
    LayoutMarks& marks = *marks_;
    for (int i = layout.begin; i < layout.end;) {
        const LayoutNode& node = nodes_[static_cast<std::size_t>(i)];
        // reframed_ can be out of date for a node that was passed over, but its children are then
        // passed over as well; a child that gets here has a parent visited in this same pass.
        const bool parentChanged = node.parent < 0 ? topChanged : reframed_[static_cast<std::size_t>(node.parent)] != 0;
        if (!parentChanged && !marks.marked(i)) {
            i = node.end;
            continue;
        }
        marks.Clear(i);
        ++layoutVisits_;
        // The mark is already cleared, so an inactive node is looked at again only when it is
        // marked anew or its parent's frame changes.
        if (!node.object->activeInTree()) {
            i = node.end;
            continue;
        }
        const UiRect::Frame& outer = node.parent < 0 ? top : frames_[static_cast<std::size_t>(node.parent)];
        UiRect::Frame frame{};
        if (node.rect) {
            frame = node.rect->LayOutInside(outer);
        } else if (node.canvas) {
            frame = {node.canvas->size(), Vector2(0.5f)};
        }
        UiRect::Frame& kept = frames_[static_cast<std::size_t>(i)];
        // An unchanged frame stops the spread: the children are then visited only if they are
        // marked themselves.
        reframed_[static_cast<std::size_t>(i)] = SameFrame(frame, kept) ? 0 : 1;
        kept = frame;
        ++i;
    }
}

// Calls `hit` on every hit target under `screenPoint`, bottom first, allocating nothing.
template <class F>
void UiInputSystem::ForEachHit(const Vector2& screenPoint, F&& hit) {
    for (Canvas* canvas : DrawOrder()) {
        canvas->sceneObject().VisitHierarchy(false, [&](const SceneObject& object) {
            // Hits are reported per visual, so an object with two visuals under the point is
            // passed to `hit` twice.
            for (const auto& c : object.components()) {
                auto* g = dynamic_cast<UiVisual*>(c.get());
                if (g && !g->destroyPending() && IsHitTarget(*g, screenPoint)) hit(g->sceneObject());
            }
            return true;
        });
    }
}

std::vector<SceneObject*> UiInputSystem::CastRayAll(const Vector2& screenPoint) {
    std::vector<SceneObject*> hits;
    ForEachHit(screenPoint, [&hits](SceneObject& object) { hits.push_back(&object); });
    // Hits arrive bottom first; the caller gets the topmost at the front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

SceneObject* UiInputSystem::Raycast(const Vector2& screenPoint) {
    SceneObject* top = nullptr;
    ForEachHit(screenPoint, [&top](SceneObject& object) { top = &object; });
    return top;
}

UiInputSystem::PointerState& UiInputSystem::State(int pointerId, const Vector2& position) {
    PointerState& state = pointers_[pointerId];
    state.data.pointerId = pointerId;
    // Must run before the position is replaced: going from (100, 50) to (104, 47) gives (4, -3).
    state.data.delta = position - state.data.position;
    state.data.position = position;
    return state;
}

// Copies the raw pointers afresh from the kept references before handlers run, as a target may
// have been destroyed since the last event.
void UiInputSystem::Refresh(PointerState& state) {
    state.data.pressObject = state.press.get();
    state.data.dragObject = state.drag.get();
}

void UiInputSystem::PointerDown(const Vector2& position, int pointerId) {
    PointerState& state = State(pointerId, position);
    // A new entry starts at position 0, so State would have reported the whole distance from there
    // as movement.
    state.data.delta = Vector2(0);
    state.data.pressPosition = position;
    state.data.pressed = true;
    SceneObject* hit = Raycast(position);
    state.data.hitObject = hit;
    SceneObject* downTarget = HandlerObject<IPressHandler>(hit);
    // Without a press handler the nearest click handler is remembered, so that PointerUp can match
    // it, but it gets no OnPointerDown.
    state.press = downTarget ? downTarget : HandlerObject<IClickHandler>(hit);
    state.drag = HandlerObject<IDragTarget>(hit);
    Refresh(state);
    Execute<IPressHandler>(downTarget, [&](IPressHandler& h) { h.OnPointerDown(state.data); });
}

void UiInputSystem::PointerDrag(const Vector2& position, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.data.pressed) return;
    PointerState& state = State(pointerId, position);
    state.data.hitObject = Raycast(position);
    Refresh(state);
    // Goes to the target chosen at the press, even when the pointer has since left it.
    Execute<IDragTarget>(state.drag.get(), [&](IDragTarget& h) { h.OnDrag(state.data); });
}

void UiInputSystem::PointerUp(const Vector2& position, int pointerId) {
    auto it = pointers_.find(pointerId);
    if (it == pointers_.end() || !it->second.data.pressed) return;
    PointerState& state = State(pointerId, position);
    SceneObject* hit = Raycast(position);
    state.data.hitObject = hit;
    Refresh(state);
    SceneObject* pressed = state.press.get();
    Execute<IReleaseHandler>(pressed, [&](IReleaseHandler& h) { h.OnPointerUp(state.data); });
    // Looked up after the release handlers have run, so an object they deactivated no longer takes
    // the click.
    SceneObject* clickTarget = HandlerObject<IClickHandler>(hit);
    // A click needs press and release to lead to the same object. If a child handles presses and
    // its parent handles clicks, the press belongs to the child and the parent gets no click.
    if (pressed && pressed == clickTarget &&
        Execute<IClickHandler>(clickTarget, [&](IClickHandler& h) { h.OnPointerClick(state.data); })) {
        lastClicked_ = clickTarget;
        ++clicks_;
    }
    // Erased last because `state`, which the handlers are given, refers into this entry.
    pointers_.erase(pointerId);
}

// Null when the pointer is not down. The result points into the stored state, so it must not be
// kept past the release, which erases the entry.
const PointerInfo* UiInputSystem::pressedPointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

}  // namespace engine
