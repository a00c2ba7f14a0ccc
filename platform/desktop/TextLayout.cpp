/*
 * Turns styled runs of text into textured quads, in three steps over one shared list. Letters
 * flattens the runs into single characters with size, colour and advance in screen pixels;
 * BreakLines cuts that list into index ranges; Layout places the ranges in the rectangle from the
 * top down. The ranges refer to letters by index, so the list must stay unchanged between the
 * steps.
 */
#include "platform/desktop/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

struct Letter {
    char32_t code;
    bool bold, italic;
    float size;
    engine::Vector4 color;
    float advance;
};

struct Line {
    std::size_t begin = 0, end = 0;  // letters
    float width = 0;
    float size = 0;  // largest letter size
};

std::vector<Letter> Letters(const FontAtlas& font, const std::vector<engine::TextRun>& runs,
                            const TextLayout::Style& style) {
    std::vector<Letter> out;
    for (const engine::TextRun& run : runs) {
        float size = (run.size > 0 ? static_cast<float>(run.size) : style.fontSize) * style.scale;
        engine::Vector4 color = style.color;
        // The run's alpha is multiplied by the style's, so fading the label fades its coloured
        // runs too.
        if (run.hasColor) color = {run.color.r, run.color.g, run.color.b, run.color.a * style.color.w};
        for (char32_t c : TextLayout::DecodeUtf8(run.text)) {
            const FontAtlas::Glyph* g = font.Find(c, run.bold);
            float advance = c == U'\n' || !g ? 0 : g->advance * size / FontAtlas::kBakeSize;
            out.push_back({c, run.bold, run.italic, size, color, advance});
        }
    }
    return out;
}

std::vector<Line> BreakLines(const std::vector<Letter>& letters, float width, float defaultSize) {
    std::vector<Line> lines;
    Line line;
    std::size_t lastSpace = 0;
    bool haveSpace = false;
    auto finish = [&](std::size_t end, std::size_t next) {
        line.end = end;
        line.width = 0;
        line.size = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            line.width += letters[i].advance;
            line.size = std::max(line.size, letters[i].size);
        }
        // A blank line has no letters to take a size from, yet must still take up height.
        if (line.size == 0) line.size = defaultSize;
        lines.push_back(line);
        line = Line{next, next};
        haveSpace = false;
    };
    float x = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const Letter& l = letters[i];
        if (l.code == U'\n') {
            finish(i, i + 1);
            x = 0;
            continue;
        }
        if (l.code == U' ') {
            lastSpace = i;
            haveSpace = true;
        }
        x += l.advance;
        // A space may run past the edge without a break; the next other letter triggers it. With
        // width 50 and 12 per character, "ab cd" reaches 60 at d, breaks at the space, and x
        // restarts at 24 for "cd". A word with no space before it on its line overflows.
        if (x > width && haveSpace && l.code != U' ') {
            finish(lastSpace, lastSpace + 1);
            x = 0;
            for (std::size_t j = line.begin; j <= i; ++j) x += letters[j].advance;
        }
    }
    finish(letters.size(), letters.size());
    return lines;
}

}  // namespace

std::u32string TextLayout::DecodeUtf8(std::string_view text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto byte = static_cast<unsigned char>(text[i]);
        int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            // A bad lead byte, or a sequence cut off by the end of the text, gives one ? and skips
            // a single byte, so decoding can pick up at the next character.
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: for C3 A9 it leaves 3, and 3 * 64 + 0x29
        // gives 0xE9.
        char32_t c = length == 1 ? byte : byte & (0x7f >> length);
        for (int k = 1; k < length; ++k) c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::vector<TextLayout::Quad> TextLayout::Layout(const FontAtlas& font, const std::vector<engine::TextRun>& runs,
                                                 const Style& style, const engine::Rect& rect) {
    std::vector<Letter> letters = Letters(font, runs, style);
    std::vector<Line> lines = BreakLines(letters, rect.width, style.fontSize * style.scale);
    const float lineFactor = font.lineHeight() / FontAtlas::kBakeSize;
    float blockHeight = 0;
    for (const Line& l : lines) blockHeight += l.size * lineFactor;

    const int a = static_cast<int>(style.alignment);
    // Relies on the alignment values running across each row first: 5 gives column 2 and row 1.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    // With 60 to spare, row 1 moves the block down by 30. Text taller than the rectangle makes the
    // spare height negative, and a middle block then sticks out equally above and below.
    float top = rect.yMax() - (rect.height - blockHeight) * 0.5f * static_cast<float>(row);

    std::vector<Quad> quads;
    for (const Line& line : lines) {
        float x = rect.x + (rect.width - line.width) * 0.5f * static_cast<float>(column);
        // Taken from the line's largest letter, so mixed sizes stand on one baseline.
        float baseline = top - font.ascent() * line.size / FontAtlas::kBakeSize;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Letter& l = letters[i];
            const FontAtlas::Glyph* g = font.Find(l.code, l.bold);
            if (!g) continue;
            float s = l.size / FontAtlas::kBakeSize;
            if (g->x1 > g->x0) {
                Quad q;
                q.min = {x + g->x0 * s, baseline - g->y1 * s};
                q.max = {x + g->x1 * s, baseline - g->y0 * s};
                q.uvMin = {g->u0, g->v1};
                q.uvMax = {g->u1, g->v0};
                q.lean = l.italic ? (q.max.y - q.min.y) * 0.2f : 0;
                q.color = l.color;
                quads.push_back(q);
            }
            x += l.advance;
        }
        top -= line.size * lineFactor;
    }
    return quads;
}

}  // namespace platform
