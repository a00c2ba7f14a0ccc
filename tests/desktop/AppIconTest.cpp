#include <gtest/gtest.h>

#include "platform/desktop/UiIconPainter.h"

using platform::UiIconPainter;

namespace {

int Alpha(const platform::TextureImage& image, int x, int y) {
    return image.rgba[static_cast<std::size_t>((y * image.width + x) * 4 + 3)];
}

}  // namespace

// The menu icon is drawn from the shapes at every hicolor size: square, opaque in the middle,
// its rounded corners clear, and the same bytes each time.
TEST(AppIcon, IsDrawnAtEveryMenuSize) {
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
        const auto icon = UiIconPainter::PaintSquare("icon_app", size);
        ASSERT_TRUE(icon) << size;
        EXPECT_EQ(icon->width, size);
        EXPECT_EQ(icon->height, size);
        EXPECT_EQ(Alpha(*icon, size / 2, size / 2), 255) << size;
        EXPECT_EQ(Alpha(*icon, 0, 0), 0) << size;
        EXPECT_EQ(Alpha(*icon, size - 1, size - 1), 0) << size;
        EXPECT_EQ(UiIconPainter::PaintSquare("icon_app", size)->rgba, icon->rgba) << size;
    }
}

TEST(AppIcon, OnlyKnownSquareIconsArePaintedToSize) {
    EXPECT_FALSE(UiIconPainter::PaintSquare("icon_none", 64));
    EXPECT_FALSE(UiIconPainter::PaintSquare("ui_bar", 64)) << "a bar is not square";
    EXPECT_FALSE(UiIconPainter::PaintSquare("icon_app", 0));
    // The in-game icons draw at their own size as before.
    EXPECT_EQ(UiIconPainter::Paint("icon_acorn")->rgba, UiIconPainter::PaintSquare("icon_acorn", 128)->rgba);
}
