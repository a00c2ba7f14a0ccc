// The desktop's sound: synthesised clips and the mixer playing them (SDL's dummy driver).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioPlayback.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/desktop/SoundSynth.h"

namespace {

TEST(SoundTest, ClipsAreSynthesisedFromTheirNamesAndUnknownNamesAreNot) {
    for (const char* name :
         {"click", "quest_complete", "corn_collect", "attack", "ambience_loop"}) {
        auto pcm = platform::SoundSynth::Synthesize(name);
        ASSERT_TRUE(pcm.has_value()) << name;
        ASSERT_FALSE(pcm->empty()) << name;
        std::int32_t peak = 0;
        for (std::int16_t s : *pcm)
            peak = std::max<std::int32_t>(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 1000) << name << " is silent";
    }
    EXPECT_FALSE(platform::SoundSynth::Synthesize("zzz").has_value());
}

TEST(SoundTest, TheMixerPlaysOneShotsAndLoopsAndStopsThem) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = platform::MixerAudioBackend::Open(HT_TEST_CONTENT_DIR, error);
    ASSERT_TRUE(mixer) << error;
    engine::AudioPlayback shot;
    shot.clip = "click";
    shot.oneShot = true;
    engine::AudioPlayback loop;
    loop.clip = "ambience_loop";
    loop.loop = true;
    mixer->Play(1, shot);
    mixer->Play(2, loop);
    EXPECT_EQ(mixer->playingChannels(), 2);
    mixer->Stop(2, 0, false);
    EXPECT_EQ(mixer->playingChannels(), 1);
    engine::AudioPlayback unknown;
    unknown.clip = "zzz";
    mixer->Play(3, unknown);  // logged once and skipped
    EXPECT_EQ(mixer->playingChannels(), 1);
}

}  // namespace
