/*
 * Plans when each ambient voice calls next, with which clip and how loud. The constructor gives
 * each voice a due time; NextAt reports the earliest, and Take turns it into a Call and moves that
 * voice on by a new gap. due_ and last_ share their indexes with voices_. The random source is
 * held by reference and must outlive the scheduler.
 */
#include "game/interface/AmbienceScheduler.h"

#include <algorithm>
#include <array>

#include "engine/core/Random.h"

namespace {

using Voice = AmbienceScheduler::Voice;

// Summer: birds near and far, insects in the grass, wind in the leaves.
constexpr std::array<Voice, 3> kSummer{{
    {"amb_bird", 5, 1.6f, 2.5f, 9.0f, 0.25f, 0.6f},
    {"amb_insect", 3, 2.5f, 6.0f, 17.0f, 0.15f, 0.3f},
    {"amb_gust", 3, 4.0f, 9.0f, 21.0f, 0.25f, 0.45f},
}};
// Winter: stronger wind and the branches it bends.
constexpr std::array<Voice, 2> kWinter{{
    {"amb_gust", 3, 4.0f, 4.5f, 12.0f, 0.4f, 0.7f},
    {"amb_creak", 4, 1.5f, 5.0f, 15.0f, 0.25f, 0.5f},
}};

// Variants count from 0 and clip names from 1: variant 0 of amb_bird is amb_bird1.
std::string ClipName(const Voice& v, int variant) { return std::string(v.name) + std::to_string(variant + 1); }

}  // namespace

std::span<const Voice> AmbienceScheduler::VoicesOf(SeasonManager::Season season) {
    if (season == SeasonManager::Season::WINTER) return kWinter;
    return kSummer;
}

std::vector<engine::AudioClip> AmbienceScheduler::AllClips() {
    std::vector<engine::AudioClip> clips;
    for (auto season : {SeasonManager::Season::SUMMER, SeasonManager::Season::WINTER}) {
        for (const Voice& v : VoicesOf(season)) {
            for (int i = 0; i < v.variants; ++i) {
                engine::AudioClip clip{ClipName(v, i), v.length};
                // Both seasons use amb_gust, so its clips come up twice; the name alone decides
                // what is a repeat.
                if (std::none_of(clips.begin(), clips.end(), [&](const auto& c) { return c.name == clip.name; }))
                    clips.push_back(std::move(clip));
            }
        }
    }
    return clips;
}

AmbienceScheduler::AmbienceScheduler(SeasonManager::Season season, engine::Random& random, double now)
    : voices_(VoicesOf(season)), random_(random), due_(voices_.size()), last_(voices_.size(), -1) {
    // The lower bound is 0.5 rather than minGap, so the first bird can call after 0.5 to 9
    // seconds.
    for (std::size_t i = 0; i < voices_.size(); ++i) due_[i] = now + random_.Range(0.5f, voices_[i].maxGap);
}

std::size_t AmbienceScheduler::Earliest() const {
    return static_cast<std::size_t>(std::min_element(due_.begin(), due_.end()) - due_.begin());
}

double AmbienceScheduler::NextAt() const { return due_.empty() ? 1e300 : due_[Earliest()]; }

AmbienceScheduler::Call AmbienceScheduler::Take() {
    const std::size_t i = Earliest();
    const Voice& v = voices_[i];
    // Another variant than the last: a call never answers itself.
    int variant = random_.Range(0, v.variants - (last_[i] >= 0 ? 1 : 0));
    // After the first call the draw has one value fewer, and this step skips the last variant.
    // With 5 variants and last 2, draws 0 and 1 stay while 2 and 3 become 3 and 4. A voice
    // therefore needs at least two variants.
    if (last_[i] >= 0 && variant >= last_[i]) ++variant;
    last_[i] = variant;
    Call call{due_[i],
              {ClipName(v, variant), v.length},
              random_.Range(v.minVolume, v.maxVolume),
              static_cast<int>(i),
              variant};
    // Counted from the due time, not from when Take runs, so a late caller does not shift the
    // schedule.
    due_[i] += random_.Range(v.minGap, v.maxGap);
    return call;
}
