#pragma once

#include <cstdint>
#include <cstring>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of an interface object inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the pivot is the point of this rectangle, as a
// fraction of its size, that sits at the anchor reference point plus `anchorOffset`.
// The object's transform carries the resulting local position, so code may also move it
// through the transform: the next layout reads the move back into `anchorOffset`, which
// is what stays fixed when the parent changes size.
class UiRect : public Component {
public:
    Vector2 anchorLow{0.5f, 0.5f};
    Vector2 anchorHigh{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeOffset{100, 100};

    void Visit(FieldVisitor& v) override;

    Vector2 anchorOffset();
    void SetAnchorOffset(const Vector2& position);
    // The local rectangle around the pivot, in this object's units.
    Rect rect() const;
    Vector2 size() const;
    // The rectangle on screen in pixels (bounds of the transformed corners).
    Rect ScreenRect();
    Vector2 ScreenCenter() { return ScreenRect().center(); }
    bool ContainsScreenPoint(const Vector2& screenPoint) { return ScreenRect().Contains(screenPoint); }
    // A screen point in this object's local coordinates (pivot at the origin).
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint);

    // The screen-space root canvas above (or on) this object; null when there is none.
    Canvas* rootCanvas() const;
    // Writes the local position from the anchors; reads back a move made through the
    // transform first. Parents must be synchronised before children.
    void Sync();

private:
    friend class UiInputSystem;

    // A parent's rectangle as its children see it.
    struct Frame {
        Vector2 size{0};
        Vector2 pivot{0.5f};
    };
    Frame ParentFrame() const;
    // Sync() for a rectangle below a root canvas, inside a parent frame the caller knows;
    // returns the frame it gives its own children. For the layout's walk down a canvas.
    Frame LayOutInside(const Frame& parent);
    void SyncTo(const Vector2& reference);
    Vector2 AnchorReference(const Frame& parent) const;
    bool isCanvasRoot() const;
    void SyncChain();

    // What the last LayOutInside read and gave: laying out again with the same parent frame,
    // fields and offset, the transform where that left it, changes nothing.
    struct LaidOut {
        Frame parent;
        Vector2 anchorLow, anchorHigh, pivot, sizeOffset, anchored, local;
        Frame frame;
    };
    bool StillLaidOut(const Frame& parent) const;

    Vector2 anchored_{0};
    Vector2 lastLocal_{0};
    bool synced_ = false;
    bool laidOutValid_ = false;
    LaidOut laidOut_{};
};

namespace detail {
// The bits of two floats in a row, to compare pairs bit for bit (-0 is not +0, a NaN is
// itself) without a branch each.
inline std::uint64_t PairBits(const float* pair) {
    std::uint64_t bits;
    std::memcpy(&bits, pair, sizeof bits);
    return bits;
}
inline std::uint64_t PairBits(const Vector2& v) { return PairBits(&v.x); }
}  // namespace detail

// Inline: the layout calls these once per rectangle per frame.
inline Vector2 UiRect::AnchorReference(const Frame& parent) const {
    Vector2 parentMin = -parent.pivot * parent.size;
    Vector2 lo = parentMin + anchorLow * parent.size;
    Vector2 hi = parentMin + anchorHigh * parent.size;
    return lo + (hi - lo) * pivot;
}

inline void UiRect::SyncTo(const Vector2& reference) {
    const Vector3& local = transform().localPosition();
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

inline bool UiRect::StillLaidOut(const Frame& parent) const {
    using detail::PairBits;
    const LaidOut& l = laidOut_;
    if (!laidOutValid_ || !synced_) return false;
    const std::uint64_t local = PairBits(&transform().localPosition().x);
    const std::uint64_t last = PairBits(lastLocal_);
    const std::uint64_t differ =
        (PairBits(l.parent.size) ^ PairBits(parent.size)) | (PairBits(l.parent.pivot) ^ PairBits(parent.pivot)) |
        (PairBits(l.anchorLow) ^ PairBits(anchorLow)) | (PairBits(l.anchorHigh) ^ PairBits(anchorHigh)) |
        (PairBits(l.pivot) ^ PairBits(pivot)) | (PairBits(l.sizeOffset) ^ PairBits(sizeOffset)) |
        (PairBits(l.anchored) ^ PairBits(anchored_)) | (PairBits(l.local) ^ last) | (local ^ last);
    return differ == 0;
}

inline UiRect::Frame UiRect::LayOutInside(const Frame& parent) {
    if (StillLaidOut(parent)) return laidOut_.frame;
    SyncTo(AnchorReference(parent));
    const Frame frame{parent.size * (anchorHigh - anchorLow) + sizeOffset, pivot};
    laidOut_ = {parent, anchorLow, anchorHigh, pivot, sizeOffset, anchored_, lastLocal_, frame};
    laidOutValid_ = true;
    return frame;
}

}  // namespace engine
