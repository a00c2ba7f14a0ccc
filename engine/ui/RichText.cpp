/*
 * Splits marked-up text into runs of uniform style. Parse looks for angle brackets, ParseTag
 * decides whether the text between them is a tag, and Apply updates the current style or refuses
 * an unmatched end tag. Append then emits the text before the tag under the style that held until
 * there. Refused tags are never cut out, so they come through as ordinary text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

enum class Kind { Bold, Italic, Colour, Size };

// The colour and size matter only on opening tags; an end tag carries just its kind.
struct Tag {
    Kind kind;
    bool closing = false;
    Color color{};
    int size = 0;

    static Tag Open(Kind kind) { return {kind, false, {}, 0}; }
    static Tag Close(Kind kind) { return {kind, true, {}, 0}; }
};

// What is open at the current position. Bold and italic need only a nesting depth, while colours
// and sizes are stacks, so that an end tag brings back the enclosing value. The four are
// independent, so tags of different kinds may close in any order.
struct Style {
    int bold = 0;
    int italic = 0;
    std::vector<Color> colors;
    std::vector<int> sizes;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes the text between the brackets, without them. Matching is exact: capitals or extra spaces
// make it no tag.
std::optional<Tag> ParseTag(std::string_view body) {
    if (body == "b") return Tag::Open(Kind::Bold);
    if (body == "i") return Tag::Open(Kind::Italic);
    if (body == "/b") return Tag::Close(Kind::Bold);
    if (body == "/i") return Tag::Close(Kind::Italic);
    if (body == "/color") return Tag::Close(Kind::Colour);
    if (body == "/size") return Tag::Close(Kind::Size);
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    if (body.substr(0, kColor.size()) == kColor) {
        Tag tag = Tag::Open(Kind::Colour);
        if (!RichText::ParseColor(body.substr(kColor.size()), tag.color)) return std::nullopt;
        return tag;
    }
    if (body.substr(0, kSize.size()) == kSize) {
        std::string_view number = body.substr(kSize.size());
        Tag tag = Tag::Open(Kind::Size);
        auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), tag.size);
        // The number must fill the whole body and be positive, so "size=12px", "size=0" and a
        // value too large for int are all rejected.
        if (ec != std::errc() || end != number.data() + number.size() || tag.size <= 0) {
            return std::nullopt;
        }
        return tag;
    }
    return std::nullopt;
}

// Applies a tag to the style; false when it closes something that is not open.
bool Apply(const Tag& tag, Style& style) {
    switch (tag.kind) {
        case Kind::Bold:
            if (tag.closing && style.bold == 0) return false;
            style.bold += tag.closing ? -1 : 1;
            return true;
        case Kind::Italic:
            if (tag.closing && style.italic == 0) return false;
            style.italic += tag.closing ? -1 : 1;
            return true;
        case Kind::Colour:
            if (!tag.closing) {
                style.colors.push_back(tag.color);
            } else if (style.colors.empty()) {
                return false;
            } else {
                style.colors.pop_back();
            }
            return true;
        case Kind::Size:
            if (!tag.closing) {
                style.sizes.push_back(tag.size);
            } else if (style.sizes.empty()) {
                return false;
            } else {
                style.sizes.pop_back();
            }
            return true;
    }
    return false;
}

TextRun RunFor(const Style& style) {
    TextRun run;
    run.bold = style.bold > 0;
    run.italic = style.italic > 0;
    run.hasColor = !style.colors.empty();
    if (run.hasColor) run.color = style.colors.back();
    // A size of 0 means that no size tag is open.
    run.size = style.sizes.empty() ? 0 : style.sizes.back();
    return run;
}

void Append(std::vector<TextRun>& runs, const Style& style, std::string_view text) {
    if (text.empty()) return;
    TextRun run = RunFor(style);
    if (!runs.empty()) {
        TextRun& last = runs.back();
        // Borrowing the last run's text makes the comparison turn on style alone. Equal styles
        // extend that run, so an empty pair such as <b></b> does not split the text around it.
        run.text = last.text;
        if (run == last) {
            last.text.append(text);
            return;
        }
    }
    run.text = std::string(text);
    runs.push_back(std::move(run));
}

}  // namespace

bool RichText::ParseColor(std::string_view text, Color& out) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"white", {1, 1, 1, 1}},         {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},       {"yellow", {1, 0.92f, 0.016f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},
    };
    for (const auto& named : kNames) {
        if (text == named.name) {
            out = named.color;
            return true;
        }
    }
    // One '#' plus six or eight digits; the loop below relies on these lengths to read whole
    // pairs.
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]);
        int lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        // "#ff8000" gives 1, about 0.502 and 0; with no fourth pair, alpha stays 1.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written only once every digit has passed, so a failed parse leaves the caller's colour
    // untouched.
    out = Color{channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::vector<TextRun> RichText::Parse(std::string_view text) {
    std::vector<TextRun> runs;
    Style style;
    std::size_t pending = 0;  // start of text not yet appended
    std::size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::size_t close = text.find('>', pos + 1);
        // With no '>' left, no further tag can be complete, and the rest is literal.
        if (close == std::string_view::npos) break;
        std::optional<Tag> tag = ParseTag(text.substr(pos + 1, close - pos - 1));
        if (!tag) {
            // Moves past this '<' only, not past the '>', as a real tag may start in between: in
            // "a < b <b>x</b>" the first try sees " b <b" and fails, the second finds <b>. pending
            // stays put, so the skipped text is kept.
            ++pos;
            continue;
        }
        // Apply changes the style in place, but the text before the tag belongs to the old one.
        Style before = style;
        if (!Apply(*tag, style)) {
            style = before;
            ++pos;
            continue;
        }
        Append(runs, before, text.substr(pending, pos - pending));
        pos = pending = close + 1;
    }
    // The tail takes whatever style is still open, so an unclosed tag runs to the end of the text.
    Append(runs, style, text.substr(pending));
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    // Going through Parse keeps literal brackets exactly where the drawn text has them.
    for (const TextRun& run : Parse(text)) plain += run.text;
    return plain;
}

}  // namespace engine
