// ht_appicons OUTDIR NAME SIZE...: draws the game's icon from its vector shapes into
// OUTDIR/SIZExSIZE/apps/NAME.png for each size (the hicolor theme's layout). The same
// shapes give the same bytes on every run.

#include <stb/stb_image_write.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/desktop/UiIconPainter.h"

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: ht_appicons OUTDIR NAME SIZE...\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const auto image = platform::UiIconPainter::PaintSquare("icon_app", size);
        if (!image) {
            std::fprintf(stderr, "ht_appicons: bad size %s\n", argv[i]);
            return 2;
        }
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path dir = out / folder / "apps";
        std::filesystem::create_directories(dir);
        const std::string file = (dir / (name + ".png")).string();
        // The painter's rows run bottom to top; PNG rows top to bottom.
        const int stride = size * 4;
        const unsigned char* top = image->rgba.data() + static_cast<std::ptrdiff_t>(stride) * (size - 1);
        if (!stbi_write_png(file.c_str(), size, size, 4, top, -stride)) {
            std::fprintf(stderr, "ht_appicons: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    return 0;
}
