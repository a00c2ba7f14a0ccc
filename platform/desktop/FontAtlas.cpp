/*
 * Bakes both fonts into one pixel sheet and looks glyphs up in it by code point. Load must succeed
 * first; it lays the glyphs of the kRanges blocks end to end in one array per font, and Find walks
 * the same ranges to get back to the index. The counts in kRanges must therefore add up to
 * kGlyphsPerFont.
 */
#include "platform/desktop/FontAtlas.h"

#include <fstream>
#include <iterator>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace platform {
namespace {

// An empty file counts as a failure too.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

bool FontAtlas::Load(const std::string& regularPath, const std::string& boldPath, std::string& error) {
    std::vector<unsigned char> files[2];
    const std::string paths[2] = {regularPath, boldPath};
    for (int f = 0; f < 2; ++f) {
        if (!ReadFile(paths[f], files[f])) {
            error = "cannot read font " + paths[f];
            return false;
        }
    }
    pixels_.assign(static_cast<std::size_t>(kAtlasSize * kAtlasSize), 0);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, pixels_.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) {
        error = "cannot start the glyph atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    bool packed = true;
    for (int f = 0; f < 2 && packed; ++f) {
        std::vector<stbtt_packedchar> chars(kGlyphsPerFont);
        std::vector<stbtt_pack_range> ranges;
        int offset = 0;
        for (const Range& r : kRanges) {
            stbtt_pack_range range{};
            range.font_size = kBakeSize;
            range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
            range.num_chars = r.count;
            range.chardata_for_range = chars.data() + offset;
            offset += r.count;
            ranges.push_back(range);
        }
        packed = stbtt_PackFontRanges(&pack, files[f].data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
        glyphs_[f].clear();
        for (const stbtt_packedchar& c : chars) {
            // Turns atlas pixels into 0..1 texture coordinates; the box offsets and the advance
            // stay in pixels.
            const float inv = 1.0f / kAtlasSize;
            glyphs_[f].push_back(
                {c.xoff, c.yoff, c.xoff2, c.yoff2, c.x0 * inv, c.y0 * inv, c.x1 * inv, c.y1 * inv, c.xadvance});
        }
    }
    stbtt_PackEnd(&pack);
    if (!packed) {
        error = "the glyph atlas is too small";
        return false;
    }
    // Line metrics come from the regular font alone, and bold text shares them.
    stbtt_fontinfo info;
    stbtt_InitFont(&info, files[0].data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakeSize);
    ascent_ = ascent * scale;
    // descent is negative below the baseline, so subtracting it adds to the height.
    lineHeight_ = (ascent - descent + gap) * scale;
    return true;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint, bool bold) const {
    const std::vector<Glyph>& glyphs = glyphs_[bold ? 1 : 0];
    if (glyphs.empty()) return nullptr;
    int offset = 0;
    for (const Range& r : kRanges) {
        // U+0410 lies 16 into the third range, after 95 + 96 glyphs, so its index is 207.
        if (codepoint >= r.first && codepoint < r.first + static_cast<char32_t>(r.count))
            return &glyphs[static_cast<std::size_t>(offset) + (codepoint - r.first)];
        offset += r.count;
    }
    // Falls back to '?' of the same weight; the test keeps that lookup from calling itself without
    // end.
    return codepoint == U'?' ? nullptr : Find(U'?', bold);
}

}  // namespace platform
