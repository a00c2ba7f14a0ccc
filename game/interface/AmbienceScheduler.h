#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/world/SeasonManager.h"

namespace engine {
class Random;
}

// The calls heard over the season's ambient bed: each voice (a bird, insects, a gust of wind,
// a creaking branch) calls again after a gap drawn from its own range, with one of its
// variants other than the one it last played, at a level drawn from its range. The voices
// run independently, so no stretch of the ambience comes round again.
class AmbienceScheduler {
public:
    struct Voice {
        std::string_view name;  // its clips are name1, name2, ... up to `variants`
        int variants;
        float length;  // seconds, of each variant
        float minGap, maxGap;
        float minVolume, maxVolume;
    };
    struct Call {
        double at = 0;  // game time
        engine::AudioClip clip;
        float volume = 0;
        int voice = 0;
        int variant = 0;
    };

    static std::span<const Voice> VoicesOf(SeasonManager::Season season);
    // Every clip any season's voices play, once each.
    static std::vector<engine::AudioClip> AllClips();

    // Each voice's first call falls somewhere in its first gap after `now`.
    AmbienceScheduler(SeasonManager::Season season, engine::Random& random, double now);

    // Game time of the next call; never earlier than the one before.
    double NextAt() const;
    // Takes the next call and schedules that voice's following one.
    Call Take();

private:
    std::size_t Earliest() const;

    std::span<const Voice> voices_;
    engine::Random& random_;
    std::vector<double> due_;
    std::vector<int> last_;
};
