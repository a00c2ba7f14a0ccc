/*
 * Describes a rectangle by corner and size and derives its edges, corners and centre on demand, so
 * there is no second copy to keep in step.
 */
#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Edges count as inside.
    bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x <= xMax() && p.y >= yMin() && p.y <= yMax(); }
    // Corners (2, 3) and (10, 7) give size 8 by 4. They are not reordered: swapped ones give a
    // negative size, and Contains then finds no point.
    static Rect MinMax(const Vector2& lo, const Vector2& hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

}  // namespace engine
