#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {

// The game's sounds made in code: 16-bit stereo at kRate. Each clip of SoundManager's
// built-in set has its own recipe under its name; other names fall back to a recipe named by
// a word in them, without regard to case ("click", "quest", "collect"/"corn", "attack",
// "die", "child", "dig", "ambience"/"loop"). Names with neither have no sound.
// One-shots fade in and out over a few milliseconds and peak at kOneShotPeak of full scale;
// loops are cross-faded over their seam so that the last sample runs on into the first.
class SoundSynth {
public:
    static constexpr int kRate = 44100;
    static constexpr float kOneShotPeak = 0.8f;
    static constexpr float kLoopPeak = 0.3f;

    static std::optional<std::vector<std::int16_t>> Synthesize(std::string_view clipName);
    // The same sound as mono samples in -1..1, and whether it loops.
    struct Mono {
        std::vector<float> samples;
        bool loop = false;
    };
    static std::optional<Mono> SynthesizeMono(std::string_view clipName);
    // The names with a recipe of their own.
    static std::vector<std::string_view> Names();
};

}  // namespace platform
