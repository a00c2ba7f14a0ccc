#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// An RGBA8 picture generated in code. Named textures: "white", "grass", "ground", "snow",
// "bark", "leaves" (alpha graded for cut-out crowns), "fur", "pelt", "acorn", "rock", "mushroom",
// "frost" (a decal: transparent with ice crystals), "water", "checker", "sun".
struct TextureImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    static std::optional<TextureImage> Generate(std::string_view name);
};

}  // namespace platform
