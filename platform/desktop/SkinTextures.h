#pragma once

#include <optional>
#include <string_view>

#include "platform/desktop/TextureImage.h"

namespace platform {

// The squirrel skins' pictures made in code: "skin_NAME_body" (fur), "skin_NAME_wings" (the
// gliding membrane) and "skin_NAME_icon" (the store's picture: the squirrel in that fur on
// a round badge), for NAME one of ace, gray, druid, gold, pink, storm, terminator, simple,
// ice. Other names have no picture.
class SkinTextures {
public:
    static std::optional<TextureImage> Generate(std::string_view name);
};

}  // namespace platform
