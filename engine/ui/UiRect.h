#pragma once

#include <cstdint>
#include <cstring>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/ui/LayoutMarks.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;

// The rectangle of an interface object inside its parent's rectangle. The anchors are
// fractions of the parent's rectangle; the pivot is the point of this rectangle, as a
// fraction of its size, that sits at the anchor reference point plus `anchorOffset`.
// The object's transform carries the resulting local position, so code may also move it
// through the transform: the next layout reads the move back into `anchorOffset`, which
// is what stays fixed when the parent changes size. Every write of a field, and every move
// through the transform, tells the frame's layout, which passes over what did not change.
class UiRect : public Component, public LocalPositionWatcher {
public:
    UiRect() = default;
    UiRect(const UiRect&) = delete;
    UiRect& operator=(const UiRect&) = delete;
    ~UiRect() override;

    // The fields, by reference to this rectangle's own: valid while it lives, changed by the
    // setters. A setter given the value already held changes nothing.
    const Vector2& anchorLow() const { return anchorLow_; }
    const Vector2& anchorHigh() const { return anchorHigh_; }
    const Vector2& pivot() const { return pivot_; }
    const Vector2& sizeOffset() const { return sizeOffset_; }
    void SetAnchorLow(const Vector2& anchor) { Write(anchorLow_, anchor); }
    void SetAnchorHigh(const Vector2& anchor) { Write(anchorHigh_, anchor); }
    // Both anchors at one point.
    void SetAnchors(const Vector2& anchor) {
        Write(anchorLow_, anchor);
        Write(anchorHigh_, anchor);
    }
    void SetPivot(const Vector2& pivot) { Write(pivot_, pivot); }
    void SetSizeOffset(const Vector2& size) { Write(sizeOffset_, size); }

    void Visit(FieldVisitor& v) override;
    void OnActivate() override;
    void OnDeactivate() override;
    void LocalPositionWritten(Transform&) override {
        if (!placing_) NoteChanged();
    }

    Vector2 anchorOffset();
    void SetAnchorOffset(const Vector2& position);
    // Puts the pivot at `local`, in the parent's space, as a move through the transform does.
    // A shown rectangle that the layout holds is placed at once against the frame the layout
    // last gave it, so the layout has no move to read back; should that frame change before
    // the layout's next walk, the walk places it at `local` again in the new frame.
    void SetLocalPoint(const Vector3& local);
    // The local rectangle around the pivot, in this object's units.
    Rect rect() const;
    Vector2 size() const;
    // The rectangle on screen in pixels (bounds of the transformed corners).
    Rect ScreenRect();
    Vector2 ScreenCenter() { return ScreenRect().center(); }
    bool ContainsScreenPoint(const Vector2& screenPoint) { return ScreenRect().Contains(screenPoint); }
    // A screen point in this object's local coordinates (pivot at the origin).
    Vector2 ScreenToLocalPoint(const Vector2& screenPoint);

    // The screen-space root canvas above (or on) this object; null when there is none. Not
    // owned: valid until that canvas is removed, its object destroyed or this one moved.
    Canvas* rootCanvas() const;
    // Writes the local position from the anchors; reads back a move made through the
    // transform first. Parents must be synchronised before children.
    void Sync();

private:
    friend class UiInputSystem;

    // Where the frame's layout keeps this rectangle: its walk's marks, generation and node.
    struct LayoutPlace {
        std::shared_ptr<LayoutMarks> marks;
        std::uint64_t generation = 0;
        int node = -1;
    };
    void Write(Vector2& field, const Vector2& value);
    void NoteChanged();
    // Taken into the layout's walk (again); watches the transform from then on.
    void PlaceInLayout(const std::shared_ptr<LayoutMarks>& marks, std::uint64_t generation, int node);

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

    Vector2 anchorLow_{0.5f, 0.5f};
    Vector2 anchorHigh_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeOffset_{100, 100};
    Vector2 anchored_{0};
    Vector2 lastLocal_{0};
    bool synced_ = false;
    bool laidOutValid_ = false;
    LaidOut laidOut_{};
    LayoutPlace place_;
    // The point SetLocalPoint was given, during the layout's pass `pass`.
    struct Placed {
        Vector2 point{0};
        std::uint64_t pass = 0;
        bool pending = false;
    };
    Placed placed_;
    bool placing_ = false;  // SetLocalPoint writes the transform: not a move to read back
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
    Vector2 lo = parentMin + anchorLow_ * parent.size;
    Vector2 hi = parentMin + anchorHigh_ * parent.size;
    return lo + (hi - lo) * pivot_;
}

inline void UiRect::SyncTo(const Vector2& reference) {
    const Vector3& local = transform().localPosition();
    if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
        anchored_ = Vector2(local) - reference;
    } else if (synced_ && placed_.pending && placed_.pass == place_.marks->pass()) {
        anchored_ = placed_.point - reference;
    }
    placed_.pending = false;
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
        (PairBits(l.anchorLow) ^ PairBits(anchorLow_)) | (PairBits(l.anchorHigh) ^ PairBits(anchorHigh_)) |
        (PairBits(l.pivot) ^ PairBits(pivot_)) | (PairBits(l.sizeOffset) ^ PairBits(sizeOffset_)) |
        (PairBits(l.anchored) ^ PairBits(anchored_)) | (PairBits(l.local) ^ last) | (local ^ last);
    return differ == 0;
}

inline UiRect::Frame UiRect::LayOutInside(const Frame& parent) {
    if (StillLaidOut(parent)) return laidOut_.frame;
    SyncTo(AnchorReference(parent));
    const Frame frame{parent.size * (anchorHigh_ - anchorLow_) + sizeOffset_, pivot_};
    laidOut_ = {parent, anchorLow_, anchorHigh_, pivot_, sizeOffset_, anchored_, lastLocal_, frame};
    laidOutValid_ = true;
    return frame;
}

}  // namespace engine
