#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The game's effect sounds made in code: 16-bit stereo at kRate. The recipe comes from a
// word in the clip's name, without regard to case: "click", "quest", "collect"/"corn",
// "attack", "die", "child", "dig", and "ambience"/"loop" for seamless looping beds. Names
// without such a word have no sound.
class SoundSynth {
public:
    static constexpr int kRate = 44100;

    static std::optional<std::vector<std::int16_t>> Synthesize(std::string_view clipName);
};

}  // namespace platform
