#pragma once

#include <span>
#include <string_view>

namespace engine {

// The pictures an interface image may name: the plain "white", the painted panels and icons,
// and the numbered pictures "advice_0" .. "advice_16" and "questhelp_0_1" .. "questhelp_22_2".
// A layout naming anything else is a content error when it is read.
class SpriteCatalog {
public:
    static constexpr int kAdvicePictures = 17;
    static constexpr int kQuestHelpPictures = 23;

    static bool IsKnown(std::string_view sprite);
    // The named sprites, the numbered pictures aside; static storage, valid for the program's
    // life.
    static std::span<const std::string_view> Named();
};

}  // namespace engine
