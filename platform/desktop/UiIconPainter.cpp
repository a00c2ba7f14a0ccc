/*
 * Draws the interface's icons and illustrated pictures from geometric shapes. An icon is an
 * ordered list of shapes in the unit square; PaintInto walks the pixels, asks Distance how far
 * each lies from every shape's edge, and blends the shapes in list order. Paint looks the name up
 * in the kIcons table first, then tries the numbered advice and quest names, whose scenes Picture
 * builds by laying table icons over a landscape. Row 0 of an image is its bottom, matching the
 * shapes' upward y.
 */
#include "platform/desktop/UiIconPainter.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

// Straight alpha: PaintInto divides by the resulting alpha to keep colours in this form.
struct Rgba {
    float r, g, b, a = 1;
};

// One filled shape in the unit square (y up), drawn with an anti-aliased edge. `cut` shapes
// erase what lies below them.
struct Shape {
    // Distance and Placed both switch over the kinds, so a new kind needs a case in each. Without
    // one, Distance reports 1, which draws nothing, and Placed leaves the shape unmoved.
    enum class Kind { Disc, Ring, Box, Segment, Polygon, Ellipse };
    Kind kind;
    // Read by position. Disc: x, y, radius. Ring: x, y, radius of the middle line, width. Box: two
    // corners, corner radius. Segment: two ends, width. Ellipse: centre, two radii. Distance and
    // Placed both depend on this order.
    std::vector<float> p;  // centre and radius, corners, ends, or x/y pairs
    Rgba color;
    // Only the coverage of a cut shape counts; its colour is ignored. Shapes later in the list are
    // not affected by it.
    bool cut = false;
};

using Icon = std::vector<Shape>;

Shape Disc(float x, float y, float r, Rgba c) { return {Shape::Kind::Disc, {x, y, r}, c}; }
// r is the middle of the band and w its full width: 0.46 and 0.05 cover the radii 0.435 to 0.485.
Shape Ring(float x, float y, float r, float w, Rgba c) { return {Shape::Kind::Ring, {x, y, r, w}, c}; }
// (x0, y0) is the lower-left corner. The radius has to be at most half the shorter side, or the
// inner extents in Distance turn negative.
Shape Box(float x0, float y0, float x1, float y1, float radius, Rgba c) {
    return {Shape::Kind::Box, {x0, y0, x1, y1, radius}, c};
}
// The ends are round and reach w / 2 beyond the two points, because the distance is measured to
// the nearest point of the segment.
Shape Line(float x0, float y0, float x1, float y1, float w, Rgba c) {
    return {Shape::Kind::Segment, {x0, y0, x1, y1, w}, c};
}
// Points go round the outline in order, and the last one joins the first by itself.
Shape Poly(std::vector<float> xy, Rgba c) { return {Shape::Kind::Polygon, std::move(xy), c}; }
Shape Oval(float x, float y, float rx, float ry, Rgba c) { return {Shape::Kind::Ellipse, {x, y, rx, ry}, c}; }
Shape Cut(Shape s) {
    s.cut = true;
    return s;
}

// Projects the point on the line and holds the foot between the ends. For (1.3, 0.4) and the
// segment (0, 0)..(1, 0), t is cut from 1.3 to 1 and the result is 0.5. A segment of no length
// counts as its first point, which avoids dividing by zero.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    const float dx = bx - ax, dy = by - ay;
    const float len2 = dx * dx + dy * dy;
    const float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0;
    return std::hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Signed distance (negative inside), in unit-square units.
float Distance(const Shape& s, float x, float y) {
    const auto& p = s.p;
    switch (s.kind) {
        case Shape::Kind::Disc: return std::hypot(x - p[0], y - p[1]) - p[2];
        // Distance from the middle line, less half the width, so the hole counts as outside.
        case Shape::Kind::Ring: return std::fabs(std::hypot(x - p[0], y - p[1]) - p[2]) - p[3] / 2;
        case Shape::Kind::Box: {
            // Measures to a box shrunk by the corner radius, then subtracts the radius, which
            // rounds the corners. Box (0.2, 0.1)..(0.8, 0.26) with radius 0.05 has inner half
            // extents 0.25 and 0.03; its centre gives -0.03 - 0.05 = -0.08, half the box's height.
            const float cx = (p[0] + p[2]) / 2, cy = (p[1] + p[3]) / 2;
            const float hx = (p[2] - p[0]) / 2 - p[4], hy = (p[3] - p[1]) / 2 - p[4];
            const float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - p[4];
        }
        case Shape::Kind::Segment: return SegmentDistance(x, y, p[0], p[1], p[2], p[3]) - p[4] / 2;
        case Shape::Kind::Ellipse: {
            // Scales space so that the ellipse becomes a unit circle, then scales back by the
            // smaller radius. The outline is exact, but off it the value is too small along the
            // long axis: with radii 0.32 and 0.16 the soft edge at the long ends is twice as wide.
            // Neither radius may be zero.
            const float nx = (x - p[0]) / p[2], ny = (y - p[1]) / p[3];
            return (std::hypot(nx, ny) - 1) * std::min(p[2], p[3]);
        }
        case Shape::Kind::Polygon: {
            const std::size_t n = p.size() / 2;
            float d = 1e9f;
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge is included.
            for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
                const float xi = p[2 * i], yi = p[2 * i + 1], xj = p[2 * j], yj = p[2 * j + 1];
                d = std::min(d, SegmentDistance(x, y, xi, yi, xj, yj));
                // Each edge crossed by a ray going right flips the state, which works for concave
                // outlines such as Star and Bolt. An edge with both ends on the same side of y is
                // skipped, so horizontal edges never reach the division.
                if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
            }
            return inside ? -d : d;
        }
    }
    return 1;
}

// Paints `icon` into the part (x0, y0)..(x1, y1) of the picture, in pixels.
void PaintInto(TextureImage& image, const Icon& icon, float x0, float y0, float x1, float y1) {
    const float w = x1 - x0, h = y1 - y0;
    // One pixel of the shorter side, in unit-square terms. On a 256x32 bar this is 1/32, so the
    // soft edge is one pixel high at the top and bottom but eight pixels wide at the left and
    // right.
    const float pixel = 1.0f / std::min(w, h);
    // The range is clipped to the picture, so a target area may hang over its border. The extra 1
    // keeps the last, partly covered row when y1 is not whole.
    for (int py = std::max(0, static_cast<int>(y0)); py < std::min(image.height, static_cast<int>(y1) + 1); ++py) {
        for (int px = std::max(0, static_cast<int>(x0)); px < std::min(image.width, static_cast<int>(x1) + 1); ++px) {
            const float u = (static_cast<float>(px) + 0.5f - x0) / w;
            const float v = (static_cast<float>(py) + 0.5f - y0) / h;
            std::uint8_t* out = &image.rgba[static_cast<std::size_t>((py * image.width + px) * 4)];
            Rgba dst{out[0] / 255.0f, out[1] / 255.0f, out[2] / 255.0f, out[3] / 255.0f};
            for (const Shape& s : icon) {
                // Half covered on the edge itself, full from half a pixel inside, none from half a
                // pixel outside. A point a quarter of a pixel inside gives 0.75.
                const float cover = std::clamp(0.5f - Distance(s, u, v) / pixel, 0.0f, 1.0f);
                if (cover <= 0) continue;
                if (s.cut) {
                    // Lowers the alpha of everything painted so far, including what the picture
                    // held before this call.
                    dst.a *= 1 - cover;
                    continue;
                }
                const float a = s.color.a * cover;
                // The usual "over" blend for straight alpha. Dividing by outA keeps soft edges
                // from darkening over an empty background: white at 0.5 on transparent black gives
                // 0.5 / 0.5 = 1, still white, with alpha 0.5.
                const float outA = a + dst.a * (1 - a);
                // Zero when a fully transparent colour meets an empty pixel; the old colour then
                // stays.
                if (outA > 0) {
                    dst.r = (s.color.r * a + dst.r * dst.a * (1 - a)) / outA;
                    dst.g = (s.color.g * a + dst.g * dst.a * (1 - a)) / outA;
                    dst.b = (s.color.b * a + dst.b * dst.a * (1 - a)) / outA;
                }
                dst.a = outA;
            }
            out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(dst.r, 0.0f, 1.0f) * 255));
            out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(dst.g, 0.0f, 1.0f) * 255));
            out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(dst.b, 0.0f, 1.0f) * 255));
            out[3] = static_cast<std::uint8_t>(std::lround(std::clamp(dst.a, 0.0f, 1.0f) * 255));
        }
    }
}

// Starts fully transparent, so whatever no shape touches stays see-through.
TextureImage Blank(int width, int height) {
    TextureImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width * height * 4), 0);
    return image;
}

const Rgba kWhite{1, 1, 1};
const Rgba kBrown{0.55f, 0.33f, 0.15f};
const Rgba kDark{0.25f, 0.15f, 0.07f};
const Rgba kGold{1, 0.8f, 0.2f};
const Rgba kIce{0.6f, 0.9f, 1};
const Rgba kRed{0.9f, 0.2f, 0.18f};
const Rgba kGreen{0.45f, 0.8f, 0.3f};
const Rgba kBlue{0.35f, 0.65f, 1};
const Rgba kYellow{1, 0.9f, 0.35f};
const Rgba kPink{1, 0.7f, 0.8f};
const Rgba kFur{0.85f, 0.5f, 0.22f};

// The body spans y 0.1 to 0.7 and the cap 0.5 to 0.82, so the cap must come second to cover the
// body's top. The faint white oval is a highlight and goes last.
Icon AcornOf(Rgba body, Rgba cap) {
    return {Oval(0.5f, 0.4f, 0.26f, 0.3f, body), Oval(0.5f, 0.66f, 0.32f, 0.16f, cap),
            Line(0.5f, 0.78f, 0.56f, 0.92f, 0.06f, cap), Oval(0.42f, 0.38f, 0.06f, 0.12f, {1, 1, 1, 0.35f})};
}

// The three parts overlap, which stays invisible only while c is opaque; a translucent colour
// would show the overlaps as stronger patches.
Icon Heart(Rgba c) {
    return {Disc(0.34f, 0.62f, 0.2f, c), Disc(0.66f, 0.62f, 0.2f, c),
            Poly({0.16f, 0.55f, 0.84f, 0.55f, 0.5f, 0.12f}, c)};
}

// Ten points 36 degrees apart, alternating between the radii 0.46 and 0.2 and starting straight
// up: the first is (0.5, 0.96), the second about (0.38, 0.66).
Icon Star(Rgba c) {
    std::vector<float> xy;
    for (int i = 0; i < 10; ++i) {
        const float angle = 3.14159265f / 2 + static_cast<float>(i) * 3.14159265f / 5;
        const float r = i % 2 == 0 ? 0.46f : 0.2f;
        xy.push_back(0.5f + r * std::cos(angle));
        xy.push_back(0.5f + r * std::sin(angle));
    }
    return {Poly(xy, c)};
}

// The triangle's base lies just inside the disc, which is about 0.25 wide on each side at that
// height against the triangle's 0.23, so no corners stick out.
Icon Drop(Rgba c) {
    return {Disc(0.5f, 0.38f, 0.26f, c), Poly({0.27f, 0.45f, 0.73f, 0.45f, 0.5f, 0.92f}, c),
            Oval(0.42f, 0.36f, 0.06f, 0.1f, {1, 1, 1, 0.5f})};
}

// A second disc, up and to the right, bites the crescent out of the first. The cut has to follow
// the disc it bites.
Icon Moon(Rgba c) { return {Disc(0.48f, 0.5f, 0.38f, c), Cut(Disc(0.66f, 0.62f, 0.32f, c))}; }

Icon ChildHead(Rgba c) {
    return {Disc(0.5f, 0.45f, 0.26f, c),
            Poly({0.28f, 0.58f, 0.4f, 0.68f, 0.3f, 0.88f}, c),
            Poly({0.72f, 0.58f, 0.6f, 0.68f, 0.7f, 0.88f}, c),
            Disc(0.41f, 0.5f, 0.04f, kDark),
            Disc(0.59f, 0.5f, 0.04f, kDark),
            Disc(0.5f, 0.4f, 0.035f, kDark)};
}

// The wall reaches up to 0.54, past the roof's base at 0.5. If the edges only met, each would
// cover about half of the shared pixels, and 0.5 over 0.5 gives just 0.75: a faint seam.
Icon HouseShape(Rgba c) {
    return {Poly({0.12f, 0.5f, 0.5f, 0.88f, 0.88f, 0.5f}, c), Box(0.22f, 0.12f, 0.78f, 0.54f, 0.02f, c),
            Box(0.42f, 0.12f, 0.58f, 0.36f, 0.02f, kDark)};
}

// The opening is centred at height 0.56, the height at which icon_enter_home and icon_exit_home
// put their arrows; move them together.
Icon Hollow() {
    return {Box(0.22f, 0.04f, 0.78f, 0.96f, 0.08f, kBrown), Oval(0.5f, 0.56f, 0.17f, 0.22f, kDark),
            Line(0.3f, 0.2f, 0.34f, 0.4f, 0.03f, kDark), Line(0.68f, 0.7f, 0.7f, 0.88f, 0.03f, kDark)};
}

// The two ends must differ, as the direction is divided by the length. The shaft stops 0.12 short
// of the tip so that its round end hides in the head. From (0.5, 0.14) to (0.5, 0.9) the shaft
// ends at 0.78 and the head's back corners are (0.36, 0.68) and (0.64, 0.68).
Icon Arrow(float x0, float y0, float x1, float y1, Rgba c) {
    const float dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    const float ux = dx / len, uy = dy / len;
    return {Line(x0, y0, x1 - ux * 0.12f, y1 - uy * 0.12f, 0.1f, c),
            Poly({x1, y1, x1 - ux * 0.22f - uy * 0.14f, y1 - uy * 0.22f + ux * 0.14f, x1 - ux * 0.22f + uy * 0.14f,
                  y1 - uy * 0.22f - ux * 0.14f},
                 c)};
}

// Later parts are painted over earlier ones, and a cut in a later part erases the earlier parts
// too. icon_eat relies on this for its bite.
Icon Join(std::initializer_list<Icon> parts) {
    Icon all;
    for (const Icon& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// `icon` shrunk into the part (x0, y0)..(x1, y1) of the unit square.
Icon Placed(const Icon& icon, float x0, float y0, float x1, float y1) {
    // Positions stretch with each axis, but disc radii and line widths follow the smaller scale,
    // so discs stay round in an uneven area. Heart placed in (0.05, 0.2)..(0.6, 0.8) has scales
    // 0.55 and 0.6: the disc at (0.34, 0.62) with radius 0.2 moves to (0.237, 0.572) with radius
    // 0.11.
    const float sx = x1 - x0, sy = y1 - y0, s = std::min(sx, sy);
    Icon placed = icon;
    for (Shape& shape : placed) {
        auto& p = shape.p;
        auto X = [&](float& v) { v = x0 + v * sx; };
        auto Y = [&](float& v) { v = y0 + v * sy; };
        switch (shape.kind) {
            case Shape::Kind::Disc:
                X(p[0]);
                Y(p[1]);
                p[2] *= s;
                break;
            case Shape::Kind::Ring:
                X(p[0]);
                Y(p[1]);
                p[2] *= s;
                p[3] *= s;
                break;
            // Both kinds hold two points followed by one length, so they share the code.
            case Shape::Kind::Box:
            case Shape::Kind::Segment:
                X(p[0]);
                Y(p[1]);
                X(p[2]);
                Y(p[3]);
                p[4] *= s;
                break;
            // Radii follow their own axes, so an oval may change its proportions where a disc
            // would not.
            case Shape::Kind::Ellipse:
                X(p[0]);
                Y(p[1]);
                p[2] *= sx;
                p[3] *= sy;
                break;
            case Shape::Kind::Polygon:
                for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
                    X(p[i]);
                    Y(p[i + 1]);
                }
                break;
        }
    }
    return placed;
}

// The ring covers the radii 0.17 to 0.33 and the teeth start at 0.28, inside it, so no gap shows
// between them.
Icon Gear(Rgba c) {
    Icon gear{Ring(0.5f, 0.5f, 0.25f, 0.16f, c)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        gear.push_back(Line(0.5f + 0.28f * std::cos(a), 0.5f + 0.28f * std::sin(a), 0.5f + 0.42f * std::cos(a),
                            0.5f + 0.42f * std::sin(a), 0.12f, c));
    }
    return gear;
}

// The rays start at 0.3, well outside the disc's 0.22, which leaves a gap even after their round
// ends.
Icon Sun() {
    Icon sun{Disc(0.5f, 0.5f, 0.22f, kYellow)};
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 4;
        sun.push_back(Line(0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a), 0.5f + 0.44f * std::cos(a),
                           0.5f + 0.44f * std::sin(a), 0.07f, kYellow));
    }
    return sun;
}

Icon Snowflake(Rgba c) {
    Icon flake;
    // Three lines through the centre make six arms, the first pair vertical.
    for (int i = 0; i < 3; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3 + 3.14159265f / 2;
        const float cx = std::cos(a) * 0.42f, cy = std::sin(a) * 0.42f;
        flake.push_back(Line(0.5f - cx, 0.5f - cy, 0.5f + cx, 0.5f + cy, 0.07f, c));
        for (float side : {-1.0f, 1.0f}) {
            // Barbs leave each arm at 60% of its length. On the upper arm that is (0.5, 0.752),
            // and the pair ends at (0.4, 0.857) and (0.6, 0.857).
            const float bx = 0.5f + side * cx * 0.6f, by = 0.5f + side * cy * 0.6f;
            const float ox = -std::sin(a) * 0.1f, oy = std::cos(a) * 0.1f;
            flake.push_back(Line(bx, by, bx + ox + side * cx * 0.25f, by + oy + side * cy * 0.25f, 0.05f, c));
            flake.push_back(Line(bx, by, bx - ox + side * cx * 0.25f, by - oy + side * cy * 0.25f, 0.05f, c));
        }
    }
    return flake;
}

// The cut flattens the cap's underside at 0.5 by erasing everything from 0.28 to 0.5, the stem
// included, so the stem is drawn again afterwards. The spots come last to lie on the cap.
Icon Mushroom(Rgba cap) {
    return {Box(0.4f, 0.12f, 0.6f, 0.55f, 0.06f, {0.95f, 0.9f, 0.8f}),
            Oval(0.5f, 0.55f, 0.38f, 0.28f, cap),
            Cut(Box(0, 0.28f, 1, 0.5f, 0, cap)),
            Box(0.4f, 0.12f, 0.6f, 0.5f, 0.06f, {0.95f, 0.9f, 0.8f}),
            Disc(0.38f, 0.66f, 0.06f, kWhite),
            Disc(0.6f, 0.72f, 0.05f, kWhite)};
}

// Slightly different reds keep the overlapping discs apart to the eye.
Icon Berry() {
    return {Disc(0.36f, 0.42f, 0.18f, {0.75f, 0.1f, 0.3f}), Disc(0.64f, 0.42f, 0.18f, {0.7f, 0.08f, 0.28f}),
            Disc(0.5f, 0.62f, 0.18f, {0.85f, 0.15f, 0.35f}), Line(0.5f, 0.78f, 0.6f, 0.94f, 0.05f, kGreen)};
}

Icon Claws(Rgba c) {
    return {Line(0.22f, 0.2f, 0.46f, 0.84f, 0.1f, c), Line(0.42f, 0.16f, 0.64f, 0.8f, 0.1f, c),
            Line(0.62f, 0.14f, 0.82f, 0.72f, 0.1f, c)};
}

Icon Bolt(Rgba c) {
    return {Poly({0.58f, 0.94f, 0.24f, 0.46f, 0.48f, 0.46f, 0.38f, 0.06f, 0.78f, 0.56f, 0.52f, 0.56f}, c)};
}

// The blade comes last and covers the lower end of the handle.
Icon Shovel() {
    return {Line(0.5f, 0.92f, 0.5f, 0.42f, 0.08f, kBrown), Line(0.38f, 0.92f, 0.62f, 0.92f, 0.08f, kBrown),
            Poly({0.3f, 0.44f, 0.7f, 0.44f, 0.66f, 0.18f, 0.5f, 0.06f, 0.34f, 0.18f}, {0.75f, 0.78f, 0.82f})};
}

Icon Cross(Rgba c) { return {Line(0.24f, 0.24f, 0.76f, 0.76f, 0.13f, c), Line(0.24f, 0.76f, 0.76f, 0.24f, 0.13f, c)}; }

// Draws three rising bars, with `count` of them solid: for 1, the shortest is solid and the other
// two are outlines.
Icon QualityBars(int count) {
    Icon bars;
    for (int i = 0; i < 3; ++i) {
        const float x = 0.2f + static_cast<float>(i) * 0.22f;
        const float top = 0.35f + static_cast<float>(i) * 0.22f;
        bars.push_back(Box(x, 0.15f, x + 0.16f, top, 0.03f, Rgba{0.15f, 0.15f, 0.15f}));
        // An unlit bar is an outline filled white: it reads on the plain and the marked
        // button alike.
        if (i >= count) bars.push_back(Box(x + 0.035f, 0.185f, x + 0.125f, top - 0.035f, 0.01f, Rgba{1, 1, 1}));
    }
    return bars;
}

// The recipe is a plain function pointer, so a lambda here cannot capture anything. It builds its
// shapes on each call; the table itself holds none.
struct Named {
    std::string_view name;
    Icon (*make)();
    int width = 128, height = 128;
};

// Searched from the top by FindIcon, so of two entries with one name the first wins. Entries
// without a size are 128x128.
const Named kIcons[] = {
    {"ui_round", [] { return Icon{Disc(0.5f, 0.5f, 0.49f, kWhite)}; }},
    {"ui_ring",
     [] {
         return Icon{Disc(0.5f, 0.5f, 0.47f, {1, 1, 1, 0.18f}), Ring(0.5f, 0.5f, 0.46f, 0.05f, kWhite)};
     }},
    {"ui_panel", [] { return Icon{Box(0.005f, 0.005f, 0.995f, 0.995f, 0.1f, kWhite)}; }},
    {"ui_bar", [] { return Icon{Box(0.005f, 0.03f, 0.995f, 0.97f, 0.03f, kWhite)}; }, 256, 32},
    {"ui_bar_border",
     [] {
         // The frame is uneven in unit terms to look even in pixels: 0.03 of 256 is 7.7 at the
         // sides, 0.2 of 40 is 8 above and below.
         return Icon{Box(0, 0, 1, 1, 0.08f, kWhite), Cut(Box(0.03f, 0.2f, 0.97f, 0.8f, 0.03f, kWhite))};
     },
     256, 40},
    {"icon_health", [] { return Heart(kRed); }},
    {"icon_hunger", [] { return AcornOf(kFur, kDark); }},
    {"icon_energy", [] { return Bolt(kYellow); }},
    {"icon_freeze", [] { return Snowflake(kIce); }},
    {"icon_exp",
     [] {
         return Star({0.75f, 0.9f, 0.25f});
     }},
    {"icon_level", [] { return Star(kGold); }},
    {"icon_attack", [] { return Claws(kWhite); }},
    {"icon_jump", [] { return Arrow(0.5f, 0.14f, 0.5f, 0.9f, kWhite); }},
    {"icon_pick",
     [] {
         return Join({Arrow(0.5f, 0.92f, 0.5f, 0.42f, kWhite), {Box(0.2f, 0.1f, 0.8f, 0.26f, 0.05f, kWhite)}});
     }},
    {"icon_drop",
     [] {
         return Join({Arrow(0.5f, 0.42f, 0.5f, 0.92f, kWhite), {Box(0.2f, 0.1f, 0.8f, 0.26f, 0.05f, kWhite)}});
     }},
    {"icon_eat",
     [] {
         // The disc reaches in to x 0.64 while the body ends at 0.76, so it bites into the right
         // side.
         return Join({AcornOf(kFur, kDark), {Cut(Disc(0.78f, 0.36f, 0.14f, kWhite))}});
     }},
    {"icon_menu",
     [] {
         return Icon{Box(0.26f, 0.2f, 0.42f, 0.8f, 0.04f, kWhite), Box(0.58f, 0.2f, 0.74f, 0.8f, 0.04f, kWhite)};
     }},
    {"icon_quest_help",
     [] {
         return Icon{Box(0.2f, 0.1f, 0.8f, 0.9f, 0.06f, {0.95f, 0.88f, 0.7f}),
                     Line(0.32f, 0.7f, 0.68f, 0.7f, 0.06f, kDark), Line(0.32f, 0.52f, 0.68f, 0.52f, 0.06f, kDark),
                     Line(0.32f, 0.34f, 0.56f, 0.34f, 0.06f, kDark)};
     }},
    {"icon_cancel", [] { return Cross(kWhite); }},
    {"icon_enter_home",
     [] {
         return Join({Hollow(), Arrow(0.02f, 0.56f, 0.46f, 0.56f, kWhite)});
     }},
    {"icon_exit_home",
     [] {
         return Join({Hollow(), Arrow(0.5f, 0.56f, 0.98f, 0.56f, kWhite)});
     }},
    {"icon_sleep", [] { return Moon(kYellow); }},
    {"icon_family",
     [] {
         return Join({Placed(Heart(kPink), 0.05f, 0.2f, 0.6f, 0.8f), Placed(Heart(kRed), 0.4f, 0.2f, 0.95f, 0.8f)});
     }},
    {"icon_drink", [] { return Drop(kBlue); }},
    {"icon_child", [] { return ChildHead(kFur); }},
    {"icon_feed_child",
     [] {
         return Join({Placed(ChildHead(kFur), 0, 0.2f, 0.7f, 0.95f), Placed(AcornOf(kFur, kDark), 0.5f, 0, 1, 0.5f)});
     }},
    {"icon_dig", [] { return Shovel(); }},
    {"icon_child_call",
     [] {
         return Join({Placed(ChildHead(kFur), 0.3f, 0.1f, 1, 0.8f), Arrow(0.36f, 0.5f, 0.02f, 0.5f, kWhite)});
     }},
    {"icon_child_uncall",
     [] {
         return Join({Placed(ChildHead(kFur), 0.1f, 0.1f, 0.8f, 0.8f), Placed(Cross(kRed), 0.55f, 0.55f, 1, 1)});
     }},
    {"icon_child_eat",
     [] {
         return Join(
             {Placed(ChildHead(kFur), 0, 0.3f, 0.65f, 0.95f), Placed(AcornOf(kFur, kDark), 0.45f, 0, 1, 0.55f)});
     }},
    {"icon_child_drink",
     [] {
         return Join({Placed(ChildHead(kFur), 0, 0.3f, 0.65f, 0.95f), Placed(Drop(kBlue), 0.45f, 0, 1, 0.55f)});
     }},
    {"icon_home",
     [] {
         return HouseShape({0.95f, 0.85f, 0.55f});
     }},
    {"icon_play",
     [] {
         return Icon{Poly({0.3f, 0.16f, 0.3f, 0.84f, 0.84f, 0.5f}, kWhite)};
     }},
    {"icon_back", [] { return Arrow(0.86f, 0.5f, 0.12f, 0.5f, kWhite); }},
    {"icon_settings", [] { return Gear(kWhite); }},
    {"icon_skins",
     [] {
         return Icon{Poly({0.3f,  0.1f,  0.7f,  0.1f,  0.7f,  0.56f, 0.84f, 0.5f, 0.94f, 0.7f,
                           0.64f, 0.88f, 0.36f, 0.88f, 0.06f, 0.7f,  0.16f, 0.5f, 0.3f,  0.56f},
                          {0.95f, 0.6f, 0.75f})};
     }},
    {"icon_trophy",
     [] {
         // The rings are centred just outside the cup, so their inner parts merge with it and the
         // rest reads as handles.
         return Icon{Box(0.28f, 0.46f, 0.72f, 0.88f, 0.04f, kGold), Oval(0.5f, 0.46f, 0.22f, 0.18f, kGold),
                     Ring(0.24f, 0.66f, 0.12f, 0.06f, kGold),       Ring(0.76f, 0.66f, 0.12f, 0.06f, kGold),
                     Box(0.44f, 0.18f, 0.56f, 0.32f, 0, kGold),     Box(0.3f, 0.08f, 0.7f, 0.2f, 0.03f, kGold)};
     }},
    {"icon_leaderboard",
     [] {
         return Icon{Box(0.1f, 0.1f, 0.36f, 0.55f, 0.03f, kWhite), Box(0.38f, 0.1f, 0.62f, 0.8f, 0.03f, kGold),
                     Box(0.64f, 0.1f, 0.9f, 0.42f, 0.03f, kWhite)};
     }},
    {"icon_quit",
     [] {
         return Join({{Box(0.12f, 0.08f, 0.52f, 0.92f, 0.03f, kBrown), Disc(0.44f, 0.5f, 0.04f, kGold)},
                      Arrow(0.5f, 0.5f, 0.96f, 0.5f, kWhite)});
     }},
    {"icon_acorn", [] { return AcornOf(kFur, kDark); }},
    {"icon_gold_acorn",
     [] {
         return AcornOf(kGold, {0.75f, 0.55f, 0.1f});
     }},
    {"icon_ice_acorn",
     [] {
         return AcornOf(kIce, {0.3f, 0.55f, 0.85f});
     }},
    {"icon_summer", [] { return Sun(); }},
    {"icon_winter", [] { return Snowflake(kIce); }},
    {"icon_berry", [] { return Berry(); }},
    {"icon_mushroom",
     [] {
         return Mushroom({0.85f, 0.2f, 0.15f});
     }},
    {"icon_view",
     [] {
         return Icon{Oval(0.5f, 0.5f, 0.44f, 0.26f, kWhite), Disc(0.5f, 0.5f, 0.16f, kBlue),
                     Disc(0.5f, 0.5f, 0.07f, kDark)};
     }},
    {"icon_quality_high", [] { return QualityBars(3); }},
    {"icon_quality_medium", [] { return QualityBars(2); }},
    {"icon_quality_low", [] { return QualityBars(1); }},
    // The game's own icon (menus, the window): an acorn on a tree's crown, on a green tile.
    {"icon_app",
     [] {
         return Join({{Box(0.02f, 0.02f, 0.98f, 0.98f, 0.22f, {0.16f, 0.36f, 0.16f}),
                       Disc(0.5f, 0.6f, 0.34f, {0.28f, 0.56f, 0.24f}), Disc(0.3f, 0.5f, 0.2f, {0.24f, 0.5f, 0.2f}),
                       Disc(0.7f, 0.5f, 0.2f, {0.22f, 0.46f, 0.18f})},
                      Placed(AcornOf(kFur, kDark), 0.14f, 0.04f, 0.86f, 0.76f)});
     }},
    {"icon_spinner",
     [] {
         // The triangle removes the eighth of the ring from 0 to 45 degrees. Its corners lie
         // beyond the ring's outer radius of 0.44, so the band is cut right through.
         return Icon{Ring(0.5f, 0.5f, 0.38f, 0.12f, kWhite), Cut(Poly({0.5f, 0.5f, 1, 1, 1, 0.5f}, kWhite))};
     }},
};

// The result points into the static table, so callers must not free it. Picture relies on nullptr
// to leave out an icon it cannot find.
const Named* FindIcon(std::string_view name) {
    for (const Named& icon : kIcons) {
        if (icon.name == name) return &icon;
    }
    return nullptr;
}

// The icon each advice and quest picture shows.
constexpr std::array<std::string_view, 17> kAdviceIcons = {
    "icon_trophy",     "icon_play",   "icon_acorn",  "icon_jump",     "icon_gold_acorn", "icon_home",
    "icon_enter_home", "icon_hunger", "icon_attack", "icon_mushroom", "icon_sleep",      "icon_quest_help",
    "icon_settings",   "icon_jump",   "icon_family", "icon_attack",   "icon_dig"};
// The position is the number in the picture's name: questhelp_19 shows icon_winter. Inserting an
// entry renumbers those after it, and the winter indices in Paint would have to move too.
constexpr std::array<std::string_view, 23> kQuestIcons = {
    "icon_enter_home", "icon_sleep",  "icon_sleep",      "icon_hunger",   "icon_attack",   "icon_acorn",
    "icon_family",     "icon_child",  "icon_gold_acorn", "icon_view",     "icon_settings", "icon_attack",
    "icon_attack",     "icon_berry",  "icon_acorn",      "icon_mushroom", "icon_drink",    "icon_child",
    "icon_child",      "icon_winter", "icon_summer",     "icon_attack",   "icon_ice_acorn"};

// Paints `icon` on a layer of its own (so that its cut-outs stay inside it) and lays the
// layer over `image` with its lower-left corner at (x, y).
void Composite(TextureImage& image, const Icon& icon, int x, int y, int size) {
    TextureImage layer = Blank(size, size);
    PaintInto(layer, icon, 0, 0, static_cast<float>(size), static_cast<float>(size));
    for (int ly = 0; ly < size; ++ly) {
        for (int lx = 0; lx < size; ++lx) {
            const int px = x + lx, py = y + ly;
            // Parts of the layer outside the picture are dropped, so (x, y) may be negative.
            if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
            const std::uint8_t* src = &layer.rgba[static_cast<std::size_t>((ly * size + lx) * 4)];
            std::uint8_t* dst = &image.rgba[static_cast<std::size_t>((py * image.width + px) * 4)];
            const float a = src[3] / 255.0f;
            // The target's alpha is neither used nor changed, so this suits only an opaque picture
            // such as the one Picture paints.
            for (int c = 0; c < 3; ++c) dst[c] = static_cast<std::uint8_t>(std::lround(src[c] * a + dst[c] * (1 - a)));
        }
    }
}

// A forest picture: sky, ground, a tree, and the subject large in front.
TextureImage Picture(std::string_view subject, std::string_view second, bool winter) {
    TextureImage image = Blank(512, 288);
    for (int y = 0; y < image.height; ++y) {
        const float v = static_cast<float>(y) / static_cast<float>(image.height);
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
            // A gently waving horizon between 0.27 and 0.33 of the height, with one wave about 314
            // pixels long.
            const bool ground = v < 0.3f + 0.03f * std::sin(static_cast<float>(x) * 0.02f);
            const Rgba sky{0.45f + 0.3f * v, 0.65f + 0.2f * v, 0.95f};
            const Rgba land = winter ? Rgba{0.92f, 0.95f, 1} : Rgba{0.3f, 0.55f, 0.22f};
            const Rgba c = ground ? land : sky;
            // No clamp is needed, since the sky and land colours stay within 0..1 for these values
            // of v.
            p[0] = static_cast<std::uint8_t>(c.r * 255);
            p[1] = static_cast<std::uint8_t>(c.g * 255);
            p[2] = static_cast<std::uint8_t>(c.b * 255);
            p[3] = 255;
        }
    }
    const Icon tree{Box(0.44f, 0, 0.56f, 0.6f, 0.02f, kBrown), Disc(0.5f, 0.68f, 0.28f, {0.18f, 0.45f, 0.18f}),
                    Disc(0.34f, 0.56f, 0.18f, {0.2f, 0.5f, 0.2f}), Disc(0.66f, 0.56f, 0.18f, {0.16f, 0.42f, 0.16f})};
    // The tree has no cuts, so it can go straight on the picture. Its foot at row 60 is below the
    // lowest point of the horizon, near row 78, so it stands on the ground.
    PaintInto(image, tree, 20, 60, 200, 280);
    // Covers columns 190 to 389. The second icon is smaller, higher and painted later, so it lies
    // on top where the two areas overlap.
    if (const Named* icon = FindIcon(subject)) Composite(image, icon->make(), 190, 40, 200);
    if (const Named* icon = FindIcon(second)) Composite(image, icon->make(), 380, 150, 110);
    return image;
}

// The number after `prefix`, and after it the rest of the name.
bool NumberAfter(std::string_view name, std::string_view prefix, int& number, std::string_view& rest) {
    // A name shorter than the prefix gives a shorter substr and fails here, so the pointer below
    // never passes the end.
    if (name.substr(0, prefix.size()) != prefix) return false;
    const char* begin = name.data() + prefix.size();
    const char* end = name.data() + name.size();
    // "questhelp_12_2" gives 12 and leaves "_2". A minus sign is accepted, hence the callers'
    // check for negative numbers; a number too large for int is an error.
    auto [next, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || next == begin) return false;
    // A view into `name`, valid only as long as its characters are.
    rest = std::string_view(next, static_cast<std::size_t>(end - next));
    return true;
}

}  // namespace

// Tied to the ui_panel recipe: its inset of 0.005 plus its corner radius of 0.1 end at 0.105, so a
// border of 0.125 holds the whole rounded corner.
float UiIconPainter::SliceBorder(std::string_view name) { return name == "ui_panel" ? 0.125f : 0.0f; }

// True for table entries only; the advice and quest names that Paint also accepts give false.
bool UiIconPainter::KnowsIcon(std::string_view name) { return FindIcon(name) != nullptr; }

// Paints the shapes afresh at the wanted size instead of scaling a picture, so edges stay one
// pixel soft. Icons that are not square, such as ui_bar, are refused because they would be
// distorted.
std::optional<TextureImage> UiIconPainter::PaintSquare(std::string_view name, int size) {
    const Named* icon = FindIcon(name);
    if (!icon || icon->width != icon->height || size <= 0) return std::nullopt;
    TextureImage image = Blank(size, size);
    PaintInto(image, icon->make(), 0, 0, static_cast<float>(size), static_cast<float>(size));
    return image;
}

std::optional<TextureImage> UiIconPainter::Paint(std::string_view name) {
    if (const Named* icon = FindIcon(name)) {
        TextureImage image = Blank(icon->width, icon->height);
        PaintInto(image, icon->make(), 0, 0, static_cast<float>(icon->width), static_cast<float>(icon->height));
        return image;
    }
    int index = 0;
    std::string_view rest;
    // Nothing may follow the number, so "advice_3x" is refused. Index 16 is the one advice picture
    // with winter ground.
    if (NumberAfter(name, "advice_", index, rest) && rest.empty() && index >= 0 &&
        index < static_cast<int>(kAdviceIcons.size()))
        return Picture(kAdviceIcons[static_cast<std::size_t>(index)], "", index == 16);
    // The suffix chooses between two pictures per quest: "_1" shows the subject large, "_2" shows
    // icon_home large with the subject small at the upper right.
    if (NumberAfter(name, "questhelp_", index, rest) && index >= 0 && index < static_cast<int>(kQuestIcons.size()) &&
        (rest == "_1" || rest == "_2")) {
        const auto subject = kQuestIcons[static_cast<std::size_t>(index)];
        const bool winter = index == 19 || index == 20 || index == 22;
        return rest == "_1" ? Picture(subject, "", winter) : Picture("icon_home", subject, winter);
    }
    return std::nullopt;
}

}  // namespace platform
