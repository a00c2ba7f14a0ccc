#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Regular and bold glyphs of a TrueType family rasterised once into one 8-bit atlas:
// Latin (ASCII and Latin-1) and Cyrillic. Glyph boxes are in pixels at kBakeSize relative
// to the pen on the baseline, y down; the drawer scales them to the wanted size.
class FontAtlas {
public:
    static constexpr float kBakeSize = 32;
    static constexpr int kAtlasSize = 1024;
    static constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    struct Glyph {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float advance = 0;
    };

    // False with a reason in [out] `error` when a font file is missing or the atlas is too
    // small.
    bool Load(const std::string& regularPath, const std::string& boldPath, std::string& error);

    // The glyph for a code point, '?' for one the atlas lacks; null before Load. Owned by the
    // atlas, valid until the next Load or its end.
    const Glyph* Find(char32_t codepoint, bool bold) const;
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    // One byte of coverage per texel; owned by the atlas, valid until the next Load.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }

private:
    struct Range {
        char32_t first;
        int count;
    };
    static constexpr Range kRanges[] = {{32, 95}, {160, 96}, {0x400, 96}, {0x2013, 20}};
    static constexpr int kGlyphsPerFont = 95 + 96 + 96 + 20;

    std::vector<std::uint8_t> pixels_;
    std::vector<Glyph> glyphs_[2];
    float ascent_ = 0;
    float lineHeight_ = 0;
};

}  // namespace platform
