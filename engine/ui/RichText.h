#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// Simple rich text markup: <b>, <i>, <color=#rrggbb>, <color=#rrggbbaa>, <color=name> and
// <size=n>, each closed by its own end tag (</b>, </i>, </color>, </size>). Tags nest; a tag
// that is malformed, unknown or closes something that is not open stays as literal text.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view text);
    // The text without its markup, as it would be drawn.
    static std::string StripTags(std::string_view text);
    // "#rrggbb", "#rrggbbaa" or one of a few colour names; false when not a colour.
    //   [out] out  the colour; unchanged when false
    static bool ParseColor(std::string_view text, Color& out);
};

}  // namespace engine
