#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRun.h"
#include "platform/desktop/FontAtlas.h"

namespace platform {

// Places the glyphs of styled runs in a screen rectangle (pixels, y up): words wrap at the
// rectangle's width, "\n" breaks lines, and the block is aligned as the label asks. Bold
// runs use the bold face, italic ones lean, sized runs scale.
class TextLayout {
public:
    struct Quad {
        engine::Vector2 min{0}, max{0};  // screen pixels
        engine::Vector2 uvMin{0}, uvMax{0};
        float lean = 0;  // horizontal shift of the top edge, pixels
        engine::Vector4 color{1};
    };
    struct Style {
        float fontSize = 14;  // canvas units, as are the runs' sizes
        float scale = 1;      // screen pixels per canvas unit
        engine::Vector4 color{1};
        engine::Text::Alignment alignment = engine::Text::Alignment::UpperLeft;
    };

    static std::vector<Quad> Layout(const FontAtlas& font, const std::vector<engine::TextRun>& runs, const Style& style,
                                    const engine::Rect& rect);
    static std::u32string DecodeUtf8(std::string_view text);
};

}  // namespace platform
