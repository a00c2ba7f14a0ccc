/*
 * Keeps an interface rectangle's anchors, offset and transform position in step. Sizes are worked
 * out on demand by climbing the parents through ParentFrame and size(), while positions are
 * written by SyncTo, which compares the transform with lastLocal_ to tell an outside move from its
 * own last write. Changes are reported to the shared LayoutMarks under the node and generation
 * that PlaceInLayout stored; until that call there are no marks and nothing is reported. Screen
 * queries don't wait for the frame's layout but bring their own chain up to date first.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutMarks.h"

namespace engine {

UiRect::~UiRect() {
    // Another watcher may have taken over the transform since, so only this rectangle's own
    // registration is cleared.
    if (place_.marks && transform().positionWatcher() == this) transform().SetPositionWatcher(nullptr);
}

void UiRect::Visit(FieldVisitor& v) {
    v.Field("anchorLow", anchorLow_);
    v.Field("anchorHigh", anchorHigh_);
    v.Field("pivot", pivot_);
    // Once synced, a move through the transform may not have reached anchored_ yet, so it is read
    // back first. Before the first sync the stored offset is the only valid one.
    Vector2 position = synced_ ? anchorOffset() : anchored_;
    v.Field("anchorOffset", position);
    v.Field("sizeOffset", sizeOffset_);
    if (v.reading()) {
        anchored_ = position;
        // Otherwise the next sync could take the transform's old position for a move and overwrite
        // the offset just loaded.
        synced_ = false;
        NoteChanged();
    }
}

// Shown again, or enabled again: the layout passed over it meanwhile.
void UiRect::OnActivate() {
    if (place_.marks) place_.marks->Hold(place_.node, place_.generation, false);
    NoteChanged();
}

// A rectangle disabled on an active object is not told when the object is shown again, so the
// layout looks at it every frame until it is enabled.
void UiRect::OnDeactivate() {
    if (place_.marks && sceneObject().activeInTree()) place_.marks->Hold(place_.node, place_.generation, true);
}

void UiRect::Write(Vector2& field, const Vector2& value) {
    // Compared by bits, so writing -0 over +0 counts as a change, while writing the same NaN again
    // does not.
    if (detail::PairBits(field) == detail::PairBits(value)) return;
    field = value;
    NoteChanged();
}

void UiRect::NoteChanged() {
    if (place_.marks) place_.marks->Mark(place_.node, place_.generation);
}

void UiRect::PlaceInLayout(const std::shared_ptr<LayoutMarks>& marks, std::uint64_t generation, int node) {
    if (place_.marks != marks) place_.marks = marks;
    place_.generation = generation;
    place_.node = node;
    transform().SetPositionWatcher(this);
    // A rectangle disabled before it had a node could not be held by OnDeactivate, so the hold is
    // set here.
    marks->Hold(node, generation, !enabled());
}

bool UiRect::isCanvasRoot() const {
    const Canvas* canvas = FindComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Canvas* UiRect::rootCanvas() const {
    Canvas* found = nullptr;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->sceneObject().FindComponent<Canvas>()) found = c;
    }
    return found;
}

Vector2 UiRect::size() const {
    if (isCanvasRoot()) return FindComponent<Canvas>()->size();
    Frame parent = ParentFrame();
    // A parent 800 wide with anchors at 0.25 and 0.75 and a size offset of 20 gives 800 * 0.5 + 20
    // = 420. With equal anchors the size is the offset alone.
    return parent.size * (anchorHigh_ - anchorLow_) + sizeOffset_;
}

Rect UiRect::rect() const {
    Vector2 s = size();
    Vector2 lo = -pivot_ * s;
    return {lo.x, lo.y, s.x, s.y};
}

UiRect::Frame UiRect::ParentFrame() const {
    Transform* parent = transform().parent();
    if (!parent) return {};
    if (const auto* rt = parent->sceneObject().FindComponent<UiRect>()) {
        return {rt->size(), rt->pivot_};
    }
    if (const auto* canvas = parent->sceneObject().FindComponent<Canvas>()) {
        return {canvas->size(), Vector2(0.5f)};
    }
    // A parent with neither rectangle nor canvas gives a frame of zero size, so every anchor falls
    // on the parent's origin.
    return {};
}

void UiRect::Sync() {
    if (isCanvasRoot()) return;
    SyncTo(AnchorReference(ParentFrame()));
}

namespace {

// Synchronises the rectangles from the top of `t`'s chain down to `t`.
void SyncDownTo(Transform& t) {
    if (Transform* parent = t.parent()) SyncDownTo(*parent);
    if (auto* rt = t.sceneObject().FindComponent<UiRect>()) rt->Sync();
}

}  // namespace

void UiRect::SyncChain() {
    if (Canvas* canvas = rootCanvas()) canvas->ApplyScreenLayout();
    SyncDownTo(transform());
}

Vector2 UiRect::anchorOffset() {
    Sync();
    return anchored_;
}

void UiRect::SetAnchorOffset(const Vector2& position) {
    NoteChanged();
    anchored_ = position;
    Vector2 wanted = AnchorReference(ParentFrame()) + position;
    if (!isCanvasRoot()) {
        Vector3 local = transform().localPosition();
        transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    lastLocal_ = wanted;
    synced_ = true;
}

void UiRect::SetLocalPoint(const Vector3& local) {
    // The transform's own rule: writing the position it holds is no move.
    if (std::memcmp(&local, &transform().localPosition(), sizeof local) == 0) return;
    // Without a valid earlier layout there is no frame to place against, so this stays a plain
    // move that a later sync reads back.
    if (!place_.marks || !laidOutValid_ || !synced_ || !enabled() || !sceneObject().activeInTree()) {
        transform().SetLocalPosition(local);
        return;
    }
    // What the layout's walk would read back from this move, in the frame it last gave.
    const Vector2 point(local);
    const Vector2 reference = AnchorReference(laidOut_.parent);
    anchored_ = point - reference;
    const Vector2 wanted = reference + anchored_;
    // Kept in case the parent's frame changes: SyncTo then recomputes the offset from this point,
    // but only while the marks still report the same pass.
    placed_ = {point, place_.marks->pass(), true};
    placing_ = true;
    transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    placing_ = false;
    lastLocal_ = wanted;
    // With the cached offset and position updated too, StillLaidOut can still hold. The cached
    // frame stays right because it depends on size and pivot, not on position.
    laidOut_.anchored = anchored_;
    laidOut_.local = wanted;
}

Rect UiRect::ScreenRect() {
    SyncChain();
    Rect local = rect();
    const Transform& t = transform();
    Vector2 corners[4] = {local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
    Vector2 lo(std::numeric_limits<float>::max());
    // lowest() is the most negative float; min() would be the smallest positive one and break
    // bounds that lie below zero.
    Vector2 hi(std::numeric_limits<float>::lowest());
    for (const Vector2& c : corners) {
        Vector3 p = t.PointToWorld({c.x, c.y, 0});
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 UiRect::ScreenToLocalPoint(const Vector2& screenPoint) {
    SyncChain();
    Vector3 p = transform().PointToLocal({screenPoint.x, screenPoint.y, transform().position().z});
    return {p.x, p.y};
}

}  // namespace engine
