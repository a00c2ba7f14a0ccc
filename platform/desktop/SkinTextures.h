#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/TextureImage.h"

namespace platform {

// The squirrel skins' pictures made in code: "skin_NAME_body" (fur), "skin_NAME_wings" (the
// gliding membrane) and "skin_NAME_icon" (the store's picture: the squirrel in that fur on
// a round badge), for NAME one of ace, gray, druid, gold, pink, storm, terminator, simple,
// ice; and the store's counters' acorns "store_acorn", "store_goldacorn", "store_iceacorn".
// Other names have no picture. Pictures have v up: their first row is the bottom one.
class SkinTextures {
public:
    static std::optional<TextureImage> Generate(std::string_view name);
};

}  // namespace platform
