#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/TextureImage.h"

namespace platform {

// The interface's pictures, drawn from vector shapes: the panels and bar shapes ("ui_panel",
// "ui_bar", "ui_bar_border", "ui_round", "ui_ring"), the icons ("icon_*": bars, controls,
// the special button's eight states, the child's buttons, menu, seasons, acorns) and the
// pictures of the loading screen ("advice_N") and the quest help ("questhelp_N_1", "_2").
// Rows run bottom to top, as the interface's texture coordinates do.
class UiIconPainter {
public:
    static std::optional<TextureImage> Paint(std::string_view name);
    // A square icon drawn at `size` pixels a side ("icon_app", the game's own icon, for the
    // desktop's menus); none for unknown names and the pictures that are not square.
    static std::optional<TextureImage> PaintSquare(std::string_view name, int size);
    // Every icon name the painter knows (the pictures' numbered names excluded).
    static bool KnowsIcon(std::string_view name);
    // For pictures drawn in nine slices (the panels): the width of their fixed border as a
    // fraction of the picture's size; 0 for the others.
    static float SliceBorder(std::string_view name);
};

}  // namespace platform
