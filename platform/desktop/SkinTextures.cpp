/*
 * Paints RGBA pictures from formulas instead of loading them. Generate turns a name into a
 * painter, a function from (u, v) to a colour, and Paint calls it once per pixel and packs the
 * results into bytes. The fur functions lay shapes over a base coat of value noise; the wing and
 * icon painters sample those same functions through the skin's table entry, so changing a fur
 * changes its body, wings and icon together. The only shared data are constant tables, so a
 * picture depends on its name alone.
 */
#include "platform/desktop/SkinTextures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/desktop/ValueNoise.h"

namespace platform {
namespace {

constexpr float kTau = 6.2831853f;

// Alpha defaults to 1, so colours written with three numbers are opaque.
struct Rgba {
    float r, g, b, a = 1;
};

// Clamping t lets painters pass weights beyond 0..1, which then give one of the two end colours.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Hair running along v: stretched noise.
float Fur(float u, float v, std::uint32_t seed) { return ValueNoise::Fractal(u, v * 0.25f, 16, seed); }

// Distance from (u, v) to a cell-repeated shape's centre, in cell units, and the cell.
float Cell(float x, float& fx, float cells) {
    // For x = 0.3 and 4 cells, scaled is 1.2: the position inside the cell is 0.2 and the cell
    // returned is 1.
    const float scaled = x * cells;
    fx = scaled - std::floor(scaled);
    return std::floor(scaled);
}

// Samples at pixel centres, so u and v stay strictly inside 0..1: at size 64 the first is 0.5 /
// 64, about 0.008. Row 0 holds the smallest v.
TextureImage Paint(int size, const std::function<Rgba(float, float)>& pixel) {
    TextureImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Rgba c = pixel((static_cast<float>(x) + 0.5f) / static_cast<float>(size),
                                 (static_cast<float>(y) + 0.5f) / static_cast<float>(size));
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // Clamping comes before the conversion, since a float outside a byte's range has no
            // defined result. Adding 0.5 rounds to nearest: 0.5 becomes 128 and 1.0 becomes 255.
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return image;
}

// ---- The nine furs (u, v in 0..1, tiling) -------------------------------------------

Rgba Simple(float u, float v) { return Mix({0.55f, 0.28f, 0.12f}, {0.78f, 0.45f, 0.22f}, Fur(u, v, 13)); }

Rgba Gray(float u, float v) {
    // The noise runs four times faster along u than along v, so the dark ticks come out as short
    // strokes along the hair.
    const float ticks = ValueNoise::At(u * 64, v * 16, 64, 7) > 0.8f ? 0.35f : 0.0f;
    return Mix(Mix({0.4f, 0.41f, 0.44f}, {0.7f, 0.71f, 0.74f}, Fur(u, v, 5)), {0.2f, 0.2f, 0.22f}, ticks);
}

Rgba Druid(float u, float v) {
    Rgba c = Mix({0.16f, 0.36f, 0.13f}, {0.32f, 0.56f, 0.22f}, Fur(u, v, 23));
    // Leaves: an ellipse leaning in each cell.
    float fu, fv;
    const float cu = Cell(u, fu, 4), cv = Cell(v, fv, 4);
    // The angle comes from the cell's indices, not from the pixel, so the whole leaf leans one
    // way.
    const float tilt = ValueNoise::At(cu, cv, 4, 3) * kTau;
    const float du = fu - 0.5f, dv = fv - 0.5f;
    const float a = du * std::cos(tilt) + dv * std::sin(tilt);
    const float b = -du * std::sin(tilt) + dv * std::cos(tilt);
    // The half-axes are 0.3 and about 0.14 of a cell. Both are below 0.5, so a leaf fits its cell
    // at whatever angle and is not cut at the border. The colour lightens away from the long axis,
    // where b is 0.
    if ((a * a) / 0.09f + (b * b) / 0.02f < 1) c = Mix({0.45f, 0.75f, 0.25f}, {0.6f, 0.85f, 0.35f}, std::abs(b) * 6);
    // A vine winding across.
    const float vine = std::abs(v - 0.5f - 0.2f * std::sin(u * kTau * 2));
    // The vine makes two full waves across u, so its ends meet when the picture repeats, and it
    // swings between v = 0.3 and 0.7, clear of the top and bottom edges.
    if (vine < 0.02f) c = {0.38f, 0.25f, 0.12f};
    return c;
}

Rgba Gold(float u, float v) {
    // Three whole bands fit in v, so the sine matches at the edges; the noise bends the bands.
    const float sheen = 0.5f + 0.5f * std::sin(v * kTau * 3 + ValueNoise::Fractal(u, v, 4, 41) * 4);
    return Mix({0.62f, 0.42f, 0.06f}, {1.0f, 0.88f, 0.45f}, sheen * 0.8f + Fur(u, v, 2) * 0.2f);
}

Rgba Pink(float u, float v) {
    Rgba c = Mix({0.93f, 0.5f, 0.67f}, {1.0f, 0.74f, 0.84f}, Fur(u, v, 31));
    float fu, fv;
    // Only the position inside the cell is needed here, so the returned indices are dropped.
    Cell(u, fu, 6);
    Cell(v, fv, 6);
    // A heart: two lobes over a point.
    const float x = (fu - 0.5f) * 2.6f, y = (fv - 0.45f) * 2.6f;
    // Negative inside the outline: at x = y = 0 it is -1. The base of the power is negative within
    // the unit circle, which pow accepts because the exponent is a whole number.
    const float heart = std::pow(x * x + y * y - 1, 3.0f) - x * x * y * y * y;
    if (heart < 0) c = {1.0f, 0.92f, 0.96f};
    return c;
}

Rgba Storm(float u, float v) {
    Rgba c = Mix({0.08f, 0.12f, 0.32f}, {0.2f, 0.3f, 0.58f}, ValueNoise::Fractal(u, v, 8, 17));
    // Lightning: a zigzag running down each of three columns.
    float fu, fv;
    Cell(u, fu, 3);
    Cell(v, fv, 4);
    // The bolt's centre goes from 0.65 at the cell's bottom to 0.35 in the middle and back to
    // 0.65, so it joins the cells above and below.
    const float zig = std::abs(fv * 2 - 1) * 0.3f + 0.35f;
    if (std::abs(fu - zig) < 0.045f) c = {1.0f, 0.9f, 0.3f};
    return c;
}

Rgba Terminator(float u, float v) {
    Rgba c = Mix({0.42f, 0.45f, 0.5f}, {0.72f, 0.74f, 0.78f},
                 0.6f * ValueNoise::Fractal(u, v, 4, 9) + 0.4f * (0.5f + 0.5f * std::sin(u * kTau * 8)));
    float fu, fv;
    Cell(u, fu, 4);
    Cell(v, fv, 4);
    // The seam lies on the low edges only; the next cell's seam closes the other sides. Rivets
    // begin about 0.105 from the edge and so stay clear of it.
    if (fu < 0.04f || fv < 0.04f)
        c = {0.18f, 0.19f, 0.22f};  // panel seams
    else if (std::hypot(fu - 0.15f, fv - 0.15f) < 0.045f)
        c = {0.85f, 0.86f, 0.9f};                             // rivets
    if (std::abs(v - 0.5f) < 0.03f) c = {0.9f, 0.1f, 0.08f};  // the red line
    return c;
}

Rgba Ice(float u, float v) {
    const Rgba c = Mix({0.84f, 0.88f, 0.94f}, {1, 1, 1}, Fur(u, v, 19));
    const float frost = ValueNoise::Fractal(u, v, 8, 61);
    // The blend starts from 0 at the threshold, so patches have no hard rim: frost of 0.72 gives a
    // weight of 0.4.
    return frost > 0.62f ? Mix(c, {0.62f, 0.82f, 1.0f}, (frost - 0.62f) * 4) : c;
}

Rgba Ace(float u, float v) {
    // Red with white diagonal stripes and a checkered band, as a display plane.
    Rgba c = Mix({0.78f, 0.08f, 0.06f}, {0.95f, 0.18f, 0.12f}, Fur(u, v, 37));
    // The period of 0.25 divides 1, so the stripes meet across both edges; the added 2 is eight
    // whole periods and does not move them.
    if (std::fmod(u + v + 2, 0.25f) < 0.06f) c = {0.97f, 0.97f, 0.95f};
    if (std::abs(v - 0.8f) < 0.06f) {
        // Sixteen squares per unit: u = 0.1 and v = 0.8 give 1 + 12 = 13, which is odd and
        // therefore black.
        const bool odd = (static_cast<int>(u * 16) + static_cast<int>(v * 16)) % 2 != 0;
        c = odd ? Rgba{0.05f, 0.05f, 0.05f} : Rgba{0.97f, 0.97f, 0.95f};
    }
    return c;
}

struct Skin {
    std::string_view name;
    Rgba (*fur)(float, float);
    Rgba ring;  // the badge's ring in the store picture
};

// The names are matched exactly against the middle part of a requested "skin_NAME_part".
const std::array<Skin, 9> kSkins{{
    {"ace", Ace, {0.95f, 0.95f, 0.95f}},
    {"gray", Gray, {0.75f, 0.75f, 0.78f}},
    {"druid", Druid, {0.45f, 0.75f, 0.25f}},
    {"gold", Gold, {1.0f, 0.85f, 0.3f}},
    {"pink", Pink, {1.0f, 0.7f, 0.82f}},
    {"storm", Storm, {1.0f, 0.9f, 0.3f}},
    {"terminator", Terminator, {0.9f, 0.12f, 0.1f}},
    {"simple", Simple, {0.8f, 0.5f, 0.25f}},
    {"ice", Ice, {0.65f, 0.85f, 1.0f}},
}};

// The membrane: the fur's pattern larger and lighter, thin at the edges.
Rgba Wings(const Skin& skin, float u, float v) {
    // The doubled coordinates wrap back into 0..1, so u = 0.7 reads the fur at 0.4.
    const Rgba c = skin.fur(std::fmod(u * 2, 1.0f), std::fmod(v * 2, 1.0f));
    return Mix(c, {1, 1, 1}, 0.2f);
}

// Signed distance to a squirrel sitting side-on (facing right), in picture units (v up).
float SquirrelDistance(float u, float v) {
    auto circle = [&](float cu, float cv, float r) { return std::hypot(u - cu, v - cv) - r; };
    auto ellipse = [&](float cu, float cv, float ru, float rv) {
        const float du = (u - cu) / ru, dv = (v - cv) / rv;
        // The sign is exact and the outline is at 0, but the size is only an approximation away
        // from it. That is enough for the thin outline Icon draws.
        return (std::sqrt(du * du + dv * dv) - 1) * std::min(ru, rv);
    };
    // Taking the minimum joins the shapes into one silhouette, without inner outlines where they
    // overlap.
    float d = ellipse(0.5f, 0.38f, 0.16f, 0.14f);           // body
    d = std::min(d, circle(0.64f, 0.56f, 0.095f));          // head
    d = std::min(d, ellipse(0.61f, 0.67f, 0.025f, 0.05f));  // ear
    d = std::min(d, ellipse(0.58f, 0.26f, 0.06f, 0.035f));  // paw
    for (int i = 0; i <= 12; ++i) {                         // the tail's curl
        const float t = static_cast<float>(i) / 12;
        // The 13 circles go from 0.62 of a turn, low behind the body, to 0.07 of a turn, up and to
        // the right, shrinking from 0.11 to 0.065 as they close in.
        const float angle = kTau * (0.62f - 0.55f * t);
        const float radius = 0.2f - 0.06f * t;
        d = std::min(d, circle(0.3f + radius * 0.8f * std::cos(angle) + 0.06f, 0.52f + radius * std::sin(angle),
                               0.11f - 0.045f * t));
    }
    return d;
}

// Pictures have v up: the first row is the bottom one.
Rgba Icon(const Skin& skin, float u, float v) {
    const float fromCentre = std::hypot(u - 0.5f, v - 0.5f);
    if (fromCentre > 0.49f) return {0, 0, 0, 0};
    Rgba c = fromCentre > 0.45f ? skin.ring : Mix({0.16f, 0.22f, 0.17f}, {0.24f, 0.32f, 0.25f}, v);
    const float d = SquirrelDistance(u, v);
    // Drawn over the badge, inside first and then the outline, which is about 3 pixels wide at
    // size 256 (0.012 * 256).
    if (d < 0)
        c = skin.fur(std::fmod(u * 1.5f, 1.0f), std::fmod(v * 1.5f, 1.0f));
    else if (d < 0.012f)
        c = {0.08f, 0.06f, 0.05f};
    if (std::hypot(u - 0.67f, v - 0.58f) < 0.015f) c = {0.05f, 0.04f, 0.04f};  // eye
    return c;
}

// An acorn standing upright: a nut under a scaly cap with a stalk.
Rgba Acorn(const Rgba& nut, const Rgba& cap, float u, float v) {
    const float du = (u - 0.5f) / 0.3f, dv = (v - 0.4f) / 0.36f;
    Rgba c{0, 0, 0, 0};
    // The highlight is strongest at (0.4, 0.45), about half way to white, and is gone 0.35 away
    // from there.
    if (du * du + dv * dv < 1) c = Mix(nut, {1, 1, 1}, std::max(0.0f, 0.35f - std::hypot(u - 0.4f, v - 0.45f)) * 1.5f);
    const float cu = (u - 0.5f) / 0.36f, cv = (v - 0.66f) / 0.16f;
    // Painted after the nut to cover its top. The cut at v = 0.58 gives the cap a straight lower
    // rim.
    if (cu * cu + cv * cv < 1 && v > 0.58f) c = Mix(cap, {0, 0, 0}, ValueNoise::At(u * 16, v * 16, 16, 5) * 0.35f);
    // The stalk starts at 0.78, below the cap's top at about 0.82, so no gap shows between them.
    if (std::abs(u - 0.52f) < 0.035f && v > 0.78f && v < 0.92f) c = cap;
    return c;
}

struct Collectible {
    std::string_view name;
    Rgba nut, cap;
};

const std::array<Collectible, 3> kCollectibles{{
    {"store_acorn", {0.72f, 0.48f, 0.2f}, {0.4f, 0.28f, 0.14f}},
    {"store_goldacorn", {1.0f, 0.8f, 0.2f}, {0.75f, 0.55f, 0.1f}},
    {"store_iceacorn", {0.7f, 0.88f, 1.0f}, {0.45f, 0.65f, 0.85f}},
}};

}  // namespace

// Paints afresh on each call and returns nullopt for a name it does not know.
std::optional<TextureImage> SkinTextures::Generate(std::string_view name) {
    for (const Collectible& item : kCollectibles) {
        if (item.name == name) return Paint(64, [&](float u, float v) { return Acorn(item.nut, item.cap, u, v); });
    }
    constexpr std::string_view prefix = "skin_";
    // substr shortens its count for names shorter than the prefix, so these fail the comparison
    // and do not throw.
    if (name.substr(0, prefix.size()) != prefix) return std::nullopt;
    name.remove_prefix(prefix.size());
    // Splits at the last underscore: "gold_icon" becomes "gold" and "icon". A bare "skin_body" has
    // none left and gives no picture.
    const std::size_t split = name.rfind('_');
    if (split == std::string_view::npos) return std::nullopt;
    const std::string_view skinName = name.substr(0, split), part = name.substr(split + 1);
    for (const Skin& skin : kSkins) {
        if (skin.name != skinName) continue;
        if (part == "body") return Paint(128, [&](float u, float v) { return skin.fur(u, v); });
        if (part == "wings") return Paint(128, [&](float u, float v) { return Wings(skin, u, v); });
        if (part == "icon") return Paint(256, [&](float u, float v) { return Icon(skin, u, v); });
    }
    // Also reached by a known skin with an unknown part.
    return std::nullopt;
}

}  // namespace platform
