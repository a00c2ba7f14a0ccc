/*
 * Places a rectangle in its parent by anchors, pivot and size delta, and keeps its anchored
 * position and the transform's local position in step. Sync compares the local position with the
 * one it last recorded: a difference counts as a move made elsewhere and is taken over, otherwise
 * the anchored position is pushed out. Screen queries first sync the ancestors too, since the
 * world transform includes them.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace engine {

void RectTransform::Visit(FieldVisitor& v) {
    v.Field("anchorMin", anchorMin);
    v.Field("anchorMax", anchorMax);
    v.Field("pivot", pivot);
    // Until the first sync the stored value is the valid one; afterwards anchoredPosition() also
    // picks up moves made on the transform.
    Vector2 position = synced_ ? anchoredPosition() : anchored_;
    v.Field("anchoredPosition", position);
    v.Field("sizeDelta", sizeDelta);
    if (v.reading()) {
        anchored_ = position;
        // Makes the next Sync push the position just read, instead of taking the old local
        // position for a move.
        synced_ = false;
    }
}

bool RectTransform::isCanvasRoot() const {
    const Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->isRootCanvas();
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    // The walk goes on to the top, so the outermost canvas wins.
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (Canvas* c = t->gameObject().GetComponent<Canvas>())
            found = c;
    }
    return found;
}

Vector2 RectTransform::size() const {
    if (isCanvasRoot())
        return GetComponent<Canvas>()->size();
    Frame parent = ParentFrame();
    // With a parent 800 wide, anchors 0 and 1 and a delta of -20 give 780; equal anchors leave the
    // delta alone as the size.
    return parent.size * (anchorMax - anchorMin) + sizeDelta;
}

Rect RectTransform::rect() const {
    Vector2 s = size();
    // The pivot is the local origin: size 100 by 40 with a centred pivot starts at (-50, -20).
    Vector2 lo = -pivot * s;
    return {lo.x, lo.y, s.x, s.y};
}

RectTransform::Frame RectTransform::ParentFrame() const {
    Transform* parent = transform().parent();
    if (!parent)
        return {};
    // A RectTransform on the parent takes precedence; a parent with just a canvas counts as having
    // its pivot in the centre.
    if (const auto* rt = parent->gameObject().GetComponent<RectTransform>()) {
        return {rt->size(), rt->pivot};
    }
    if (const auto* canvas = parent->gameObject().GetComponent<Canvas>()) {
        return {canvas->size(), Vector2(0.5f)};
    }
    return {};
}

Vector2 RectTransform::AnchorReference(const Frame& parent) const {
    Vector2 parentMin = -parent.pivot * parent.size;
    Vector2 lo = parentMin + anchorMin * parent.size;
    Vector2 hi = parentMin + anchorMax * parent.size;
    // The point the anchored position is measured from, in the parent's local space. A parent 800
    // wide with pivot 0.5 spans -400 to 400, so anchors of 0 and 1 with pivot 0.25 give -200.
    return lo + (hi - lo) * pivot;
}

void RectTransform::Sync() {
    if (isCanvasRoot())
        return;
    Vector2 reference = AnchorReference(ParentFrame());
    Vector3 local = transform().localPosition();
    // Needs an earlier sync, as lastLocal_ means nothing before it. If only the parent was
    // resized, this is skipped and the rectangle follows its anchors.
    if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
        anchored_ = Vector2(local) - reference;
    }
    Vector2 wanted = reference + anchored_;
    if (local.x != wanted.x || local.y != wanted.y) {
        transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    lastLocal_ = wanted;
    synced_ = true;
}

void RectTransform::SyncChain() {
    std::vector<RectTransform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) {
        if (auto* rt = t->gameObject().GetComponent<RectTransform>())
            chain.push_back(rt);
    }
    // The canvas is laid out first because the anchor references below it derive from its size.
    if (Canvas* canvas = rootCanvas())
        canvas->ApplyScreenLayout();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        (*it)->Sync();
}

Vector2 RectTransform::anchoredPosition() {
    Sync();
    return anchored_;
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
    anchored_ = position;
    Vector2 wanted = AnchorReference(ParentFrame()) + position;
    if (!isCanvasRoot()) {
        Vector3 local = transform().localPosition();
        transform().SetLocalPosition({wanted.x, wanted.y, local.z});
    }
    // Recorded so that the next Sync does not mistake this write for an outside move.
    lastLocal_ = wanted;
    synced_ = true;
}

Rect RectTransform::ScreenRect() {
    SyncChain();
    Rect local = rect();
    const Transform& t = transform();
    Vector2 corners[4] = {
        local.min(), {local.xMax(), local.yMin()}, local.max(), {local.xMin(), local.yMax()}};
    Vector2 lo(std::numeric_limits<float>::max());
    Vector2 hi(std::numeric_limits<float>::lowest());
    // All four corners are needed because a rotated rectangle's extremes can lie at any of them;
    // the result is the upright box around it.
    for (const Vector2& c : corners) {
        Vector3 p = t.TransformPoint({c.x, c.y, 0});
        lo = glm::min(lo, Vector2(p));
        hi = glm::max(hi, Vector2(p));
    }
    return Rect::MinMax(lo, hi);
}

Vector2 RectTransform::ScreenToLocalPoint(const Vector2& screenPoint) {
    SyncChain();
    // Uses the rectangle's own world depth, since a screen point has none. The result is relative
    // to the pivot.
    Vector3 p =
        transform().InverseTransformPoint({screenPoint.x, screenPoint.y, transform().position().z});
    return {p.x, p.y};
}

}  // namespace engine
