/*
 * Makes small square RGBA8 pictures by evaluating a colour formula at each pixel. Generate picks
 * the formula by name and hands it to Paint, which runs it over the grid and turns the float
 * colours into bytes. Mix blends two colours, usually by a noise value, so a recipe is mainly a
 * choice of two colours and of how the noise is stretched. The coordinates u and v run over 0..1,
 * with v growing from the first row to the last.
 */
#include "platform/desktop/TextureImage.h"

#include "platform/desktop/SkinTextures.h"
#include "platform/desktop/ValueNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace platform {
namespace {

// Straight colour, not multiplied by alpha. Three-value colours come out opaque because of the
// default.
struct Rgba {
    float r, g, b, a = 1;
};

// t is not clamped: outside 0..1 the result runs past a or b, and the clamp in Paint catches it.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

TextureImage Paint(int size, const std::function<Rgba(float, float)>& pixel) {
    TextureImage image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size * 4))};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Sampled at pixel centres, so u and v stay strictly inside 0..1: at size 4 they are
            // 0.125, 0.375, 0.625 and 0.875.
            Rgba c = pixel((x + 0.5f) / size, (y + 0.5f) / size);
            std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * size + x) * 4)];
            const float channels[4] = {c.r, c.g, c.b, c.a};
            // Clamped before the cast, as a float outside a byte's range has no defined result.
            // The added 0.5 rounds: 0.5 becomes 128, and 1 stays 255.
            for (int i = 0; i < 4; ++i)
                p[i] = static_cast<std::uint8_t>(std::clamp(channels[i], 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    }
    return image;
}

}  // namespace

std::optional<TextureImage> TextureImage::Generate(std::string_view name) {
    // Skins come first, so a name SkinTextures knows hides the same name below.
    if (auto skin = SkinTextures::Generate(name)) return skin;
    if (name == "white") return Paint(4, [](float, float) { return Rgba{1, 1, 1}; });
    if (name == "grass")
        return Paint(128, [](float u, float v) {
            float n = ValueNoise::Fractal(u, v, 8, 11);
            return Mix({0.2f, 0.38f, 0.12f}, {0.42f, 0.6f, 0.22f}, n);
        });
    if (name == "ground")
        return Paint(128, [](float u, float v) {
            float n = ValueNoise::Fractal(u, v, 8, 5);
            return Mix({0.3f, 0.22f, 0.14f}, {0.46f, 0.36f, 0.22f}, n);
        });
    if (name == "snow")
        return Paint(128, [](float u, float v) {
            float n = ValueNoise::Fractal(u, v, 8, 21);
            return Mix({0.82f, 0.86f, 0.94f}, {1, 1, 1}, n);
        });
    if (name == "bark")
        return Paint(128, [](float u, float v) {
            // The noise moves only a quarter as fast along v, which draws the ridges out
            // lengthwise.
            float ridges = ValueNoise::Fractal(u * 1, v * 0.25f, 16, 3);
            // Ten whole waves across u, so the sine itself has the same phase at both edges. The
            // noise bends the lines by shifting that phase.
            float n = 0.5f + 0.5f * std::sin(u * 6.2831853f * 10 + ridges * 8);
            return Mix({0.22f, 0.15f, 0.09f}, {0.42f, 0.31f, 0.2f}, n * 0.7f + ridges * 0.3f);
        });
    if (name == "leaves")
        return Paint(128, [](float u, float v) {
            float clumps = ValueNoise::Fractal(u, v, 8, 9);
            Rgba c = Mix({0.12f, 0.3f, 0.08f}, {0.32f, 0.55f, 0.16f}, ValueNoise::Fractal(u, v, 16, 2));
            // Noise of 0.2 or less is fully transparent, 0.5 gives 0.51, and about 0.79 or more is
            // opaque.
            c.a = std::clamp((clumps - 0.2f) * 1.7f, 0.0f, 1.0f);
            return c;
        });
    if (name == "fur")
        return Paint(64, [](float u, float v) {
            float n = ValueNoise::Fractal(u * 0.3f, v, 16, 13);
            return Mix({0.55f, 0.28f, 0.12f}, {0.75f, 0.42f, 0.2f}, n);
        });
    // The animals' coat: colourless hair, tinted by each model's own colours.
    if (name == "pelt")
        return Paint(64, [](float u, float v) {
            const float g = 0.8f + 0.2f * ValueNoise::Fractal(u * 0.3f, v, 16, 17);
            return Rgba{g, g, g};
        });
    if (name == "acorn")
        return Paint(64, [](float u, float v) {
            float n = ValueNoise::Fractal(u, v, 8, 17);
            bool cap = v > 0.72f;  // the top of a lathed shape
            return cap ? Mix({0.3f, 0.22f, 0.12f}, {0.4f, 0.3f, 0.17f}, n)
                       : Mix({0.62f, 0.42f, 0.16f}, {0.75f, 0.52f, 0.22f}, n);
        });
    if (name == "rock")
        return Paint(64, [](float u, float v) {
            float n = ValueNoise::Fractal(u, v, 8, 31);
            return Mix({0.38f, 0.38f, 0.36f}, {0.6f, 0.6f, 0.58f}, n);
        });
    if (name == "mushroom")
        return Paint(64, [](float u, float v) {
            float spots = ValueNoise::At(u * 8, v * 8, 8, 41);
            Rgba cap = spots > 0.75f ? Rgba{0.95f, 0.92f, 0.85f} : Rgba{0.75f, 0.15f, 0.1f};
            return v > 0.5f ? cap : Rgba{0.9f, 0.87f, 0.78f};
        });
    if (name == "frost")
        return Paint(128, [](float u, float v) {
            float crystals = ValueNoise::Fractal(u, v, 16, 77);
            // Clear up to 0.45, then rising to the cap at about 0.73, so even the thickest frost
            // lets some of the surface through.
            float a = std::clamp((crystals - 0.45f) * 3.0f, 0.0f, 0.85f);
            return Rgba{0.85f, 0.93f, 1.0f, a};
        });
    if (name == "water")
        return Paint(128, [](float u, float v) {
            float ripples = ValueNoise::Fractal(u * 2, v * 0.5f, 16, 53);
            // Squaring favours the dark colour: noise of 0.5 mixes in only 0.25 of the light one.
            return Mix({0.16f, 0.34f, 0.46f}, {0.42f, 0.62f, 0.74f}, ripples * ripples);
        });
    if (name == "hollow_wall")
        return Paint(256, [](float u, float v) {
            // Pale inner wood with its fibres running up, lit by the entrance (u 0.75, low on
            // the wall) and, more faintly, where that light falls on the far side's foot.
            float fibres = ValueNoise::Fractal(u * 4, v * 0.5f, 16, 61);
            float n = 0.5f + 0.5f * std::sin(u * 6.2831853f * 36 + fibres * 6);
            Rgba c = Mix({0.36f, 0.24f, 0.13f}, {0.6f, 0.43f, 0.26f}, n * 0.6f + fibres * 0.4f);
            const float du = u - 0.75f, dv = v - 0.72f;
            // Falls to 1/e at 0.1 along u but 0.2 along v, so the glow is an oval drawn out along
            // v.
            const float entrance = std::exp(-(du * du / 0.01f + dv * dv / 0.04f));
            const float across = u - 0.25f;
            const float far = std::exp(-across * across / 0.02f) * v * v;
            const float light = 0.3f + 0.22f * v + 1.1f * entrance + 0.3f * far;
            return Rgba{std::min(c.r * light * 1.15f, 1.0f), std::min(c.g * light, 1.0f),
                        std::min(c.b * light * 0.85f, 1.0f)};
        });
    if (name == "hollow_floor")
        return Paint(128, [](float u, float v) {
            // Wood dust and dry leaves, brightest in the patch of light inside the entrance (v 0).
            float litter = ValueNoise::Fractal(u, v, 16, 67);
            Rgba c = Mix({0.3f, 0.2f, 0.1f}, {0.55f, 0.4f, 0.22f}, litter);
            const float du = u - 0.5f, dv = v - 0.1f;
            // Runs from 0.4 far from the patch to 1.4 at its centre.
            const float light = 0.4f + 1.0f * std::exp(-(du * du + dv * dv) / 0.05f);
            return Rgba{std::min(c.r * light * 1.1f, 1.0f), std::min(c.g * light, 1.0f),
                        std::min(c.b * light * 0.85f, 1.0f)};
        });
    if (name == "checker")
        return Paint(64, [](float u, float v) {
            bool odd = (static_cast<int>(u * 8) + static_cast<int>(v * 8)) % 2 != 0;
            return odd ? Rgba{0.9f, 0.9f, 0.9f} : Rgba{0.3f, 0.3f, 0.3f};
        });
    if (name == "sun")
        return Paint(64, [](float u, float v) {
            float d = std::hypot(u - 0.5f, v - 0.5f) * 2;
            // Opaque out to two thirds of the radius, then fading to nothing where the disc
            // touches the picture's sides; the corners lie beyond that and are clamped to 0.
            float core = std::clamp((1 - d) * 3, 0.0f, 1.0f);
            return Rgba{1, 0.97f, 0.85f, core};
        });
    return std::nullopt;
}

}  // namespace platform
