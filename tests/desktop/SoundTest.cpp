// The desktop's sound: synthesised clips and the mixer playing them (SDL's dummy driver).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <string>

#include <cmath>

#include "engine/audio/AudioPlayback.h"
#include "game/interface/AmbienceScheduler.h"
#include "game/interface/SoundManager.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/desktop/SoundSynth.h"

namespace {

using Setting = SoundManager::ClipSetting;

// peak is the largest absolute sample, rms the loudness, and stepRms the typical jump from one
// sample to the next.
struct Measure {
    float peak = 0, rms = 0, stepRms = 0;
};

// Needs at least two samples, as the mean step divides by one less than their number. For 0, 0.5,
// 0, -0.5 the peak is 0.5, rms is sqrt(0.5 / 4), about 0.35, and stepRms is 0.5. The sums are
// doubles, so that adding many small squares loses little.
Measure Measured(const std::vector<float>& s) {
    Measure m;
    double sum = 0, steps = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        m.peak = std::max(m.peak, std::abs(s[i]));
        sum += s[i] * s[i];
        if (i > 0) steps += (s[i] - s[i - 1]) * (s[i] - s[i - 1]);
    }
    m.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    m.stepRms = static_cast<float>(std::sqrt(steps / static_cast<double>(s.size() - 1)));
    return m;
}

// Holds for mono only, where one sample is one moment in time.
float Seconds(const std::vector<float>& s) { return static_cast<float>(s.size()) / platform::SoundSynth::kRate; }

TEST(SoundTest, EveryEffectIsAudibleUnclippedAsLongAsItsSettingAndSilentAtItsEnds) {
    for (const Setting& clip : SoundManager::BuiltInClips()) {
        // Adds the clip's name to every failure below, which would otherwise not tell which sound
        // it was.
        SCOPED_TRACE(std::string(clip.name));
        auto sound = platform::SoundSynth::SynthesizeMono(clip.name);
        ASSERT_TRUE(sound.has_value());
        EXPECT_FALSE(sound->loop);
        const Measure m = Measured(sound->samples);
        EXPECT_GT(m.rms, 0.02f);  // not silent
        EXPECT_LT(m.peak, 0.9f);  // headroom below full scale
        // A length rarely falls on a whole number of samples, so two samples of difference are
        // allowed.
        EXPECT_NEAR(Seconds(sound->samples), clip.length, 1.0f / platform::SoundSynth::kRate * 2);
        // Faded in and out: no click where the sound starts or stops.
        EXPECT_LT(std::abs(sound->samples.front()), 0.002f);
        EXPECT_LT(std::abs(sound->samples.back()), 0.002f);
        const std::size_t edge = platform::SoundSynth::kRate / 1000;  // the last millisecond
        // Looks at the whole last millisecond, because a single quiet last sample could still
        // follow a loud one. ASSERT stops at the first loud sample instead of reporting each.
        for (std::size_t i = sound->samples.size() - edge; i < sound->samples.size(); ++i)
            ASSERT_LT(std::abs(sound->samples[i]), 0.02f) << i;
    }
}

TEST(SoundTest, EveryAmbientCallAndFootstepIsAudibleUnclippedAndFadedAtItsEnds) {
    // Footstep settings are turned into AudioClips, so that one loop can check both lists.
    std::vector<engine::AudioClip> clips = AmbienceScheduler::AllClips();
    for (const Setting& step : SoundManager::BuiltInFootsteps()) clips.push_back({std::string(step.name), step.length});
    // 15 ambient calls and 9 footsteps; adding or removing a sound means changing these counts.
    ASSERT_EQ(clips.size(), 15u + 9u);
    for (const engine::AudioClip& clip : clips) {
        SCOPED_TRACE(clip.name);
        auto sound = platform::SoundSynth::SynthesizeMono(clip.name);
        ASSERT_TRUE(sound.has_value());
        EXPECT_FALSE(sound->loop);
        const Measure m = Measured(sound->samples);
        EXPECT_GT(m.rms, 0.02f);
        EXPECT_LT(m.peak, 0.9f);
        EXPECT_NEAR(Seconds(sound->samples), clip.length, 1.0f / platform::SoundSynth::kRate * 2);
        EXPECT_LT(std::abs(sound->samples.front()), 0.002f);
        EXPECT_LT(std::abs(sound->samples.back()), 0.002f);
    }
}

TEST(SoundTest, SeasonLoopsJoinTheirEndsWithoutAJump) {
    for (const Setting& clip : SoundManager::BuiltInSeasonLoops()) {
        SCOPED_TRACE(std::string(clip.name));
        auto sound = platform::SoundSynth::SynthesizeMono(clip.name);
        ASSERT_TRUE(sound.has_value());
        // The flag tells loops from the one-shot clips. A loop is not faded at its ends, since a
        // fade would be heard as a dip on every round.
        EXPECT_TRUE(sound->loop);
        const Measure m = Measured(sound->samples);
        EXPECT_GT(m.rms, 0.02f);
        EXPECT_LT(m.peak, 0.9f);
        EXPECT_NEAR(Seconds(sound->samples), clip.length, 1.0f / platform::SoundSynth::kRate * 2);
        // From the last sample to the first is a step like any other in the clip.
        const float seam = std::abs(sound->samples.back() - sound->samples.front());
        // Measured against the clip's own typical step, because a noisy loop has larger jumps
        // everywhere than a smooth one.
        EXPECT_LT(seam, 4 * m.stepRms);
        // The level runs on across the seam: the loudness of the last and first tenth of a
        // second agree.
        const std::size_t tenth = platform::SoundSynth::kRate / 10;
        const std::vector<float> head(sound->samples.begin(), sound->samples.begin() + tenth);
        const std::vector<float> tail(sound->samples.end() - tenth, sound->samples.end());
        // A ratio from 0.5 to 1.5 passes. Tenths of a second of a natural sound vary, so a closer
        // match is not asked for.
        EXPECT_NEAR(Measured(head).rms / Measured(tail).rms, 1.0f, 0.5f);
    }
}

// Where a sound's energy sits, from its zero crossings in 10 ms frames weighted by their
// energy: about its pitch for tones, higher for hiss.
float CrossingHz(const std::vector<float>& s) {
    // A hundredth of a second of samples; a remainder shorter than that at the end of the sound is
    // left out.
    const std::size_t frame = platform::SoundSynth::kRate / 100;
    double energy = 0, weighted = 0;
    for (std::size_t f = 0; f + frame <= s.size(); f += frame) {
        double e = 0, crossings = 0;
        for (std::size_t i = f + 1; i < f + frame; ++i) {
            e += s[i] * s[i];
            // Counts a change of sign, with zero taken as positive.
            crossings += (s[i] >= 0) != (s[i - 1] >= 0);
        }
        energy += e;
        // Loud frames decide the result, so a faint, hissing fade adds little even though it
        // crosses zero often.
        weighted += e * crossings;
    }
    // The division gives the mean crossings per frame; times 100 frames a second, and halved
    // because a wave crosses zero twice a cycle. A 440 Hz tone has about 8.8 crossings a frame,
    // and 8.8 * 100 / 2 = 440. Pure silence would divide zero by zero.
    return static_cast<float>(weighted / energy * 100 / 2);
}

TEST(SoundTest, GrowlsAreLowSqueaksHighAndHissHighest) {
    struct Case {
        SoundIndex index;
        float low, high;
    };
    const Case cases[] = {
        {SoundIndex::WOLF_ATTACK1, 80, 400},        {SoundIndex::WOLF_ATTACK2, 80, 400},
        {SoundIndex::BADGER_ATTACK1, 80, 400},      {SoundIndex::BADGER_DIE, 50, 400},
        {SoundIndex::WOLF_DIE, 500, 1500},          {SoundIndex::COLLECT_SINGLE, 80, 400},
        {SoundIndex::PLAYER_ATTACK1, 2400, 4000},   {SoundIndex::SQUIRREL_ATTACK1, 1800, 2800},
        {SoundIndex::MOUSE_ATTACK1, 4500, 6500},    {SoundIndex::SNAKE_ATTACK1, 6000, 10000},
        {SoundIndex::COLLECT_GOLDCORN, 2500, 5500}, {SoundIndex::CHILD_CALL, 2400, 4000},
    };
    for (const Case& c : cases) {
        // The enum value is used as the position in the table, so BuiltInClips has to keep the
        // order of SoundIndex.
        const Setting& clip = SoundManager::BuiltInClips()[static_cast<std::size_t>(c.index)];
        const float hz = CrossingHz(platform::SoundSynth::SynthesizeMono(clip.name)->samples);
        EXPECT_GT(hz, c.low) << clip.name;
        EXPECT_LT(hz, c.high) << clip.name;
    }
}

TEST(SoundTest, BirdsAndInsectsAreHighWindAndCreaksLowAndEachVariantSoundsItsOwn) {
    struct Band {
        const char* prefix;
        float low, high;
    };
    for (const Band& b : {Band{"amb_bird", 500, 7000}, Band{"amb_insect", 150, 8000}, Band{"amb_gust", 150, 1500},
                          Band{"amb_creak", 150, 1600}, Band{"step_snow", 300, 4000}, Band{"step_bark", 1500, 6000}}) {
        std::vector<float> pitches;
        for (const engine::AudioClip& clip : AmbienceScheduler::AllClips()) {
            // rfind with position 0 can match only at the very start, which makes it a test for
            // the prefix.
            if (clip.name.rfind(b.prefix, 0) != 0) continue;
            pitches.push_back(CrossingHz(platform::SoundSynth::SynthesizeMono(clip.name)->samples));
        }
        for (const Setting& step : SoundManager::BuiltInFootsteps()) {
            if (std::string_view(step.name).rfind(b.prefix, 0) != 0) continue;
            pitches.push_back(CrossingHz(platform::SoundSynth::SynthesizeMono(step.name)->samples));
        }
        // Fails when a prefix matches too few clips, so a renamed family cannot slip through with
        // nothing checked.
        ASSERT_GE(pitches.size(), 3u) << b.prefix;
        for (float hz : pitches) {
            EXPECT_GT(hz, b.low) << b.prefix;
            EXPECT_LT(hz, b.high) << b.prefix;
        }
    }
    // No two variants are the same sound.
    std::set<std::vector<float>> distinct;
    // The set compares whole sample vectors, so two variants with identical samples fold into one
    // and the count falls short.
    for (const engine::AudioClip& clip : AmbienceScheduler::AllClips())
        distinct.insert(platform::SoundSynth::SynthesizeMono(clip.name)->samples);
    EXPECT_EQ(distinct.size(), AmbienceScheduler::AllClips().size());
}

TEST(SoundTest, ClipsAreSynthesisedFromTheirNamesAndUnknownNamesAreNot) {
    for (const char* name : {"click", "quest_complete", "corn_collect", "attack", "ambience_loop"}) {
        auto pcm = platform::SoundSynth::Synthesize(name);
        ASSERT_TRUE(pcm.has_value()) << name;
        ASSERT_FALSE(pcm->empty()) << name;
        std::int32_t peak = 0;
        // The peak is kept in 32 bits because the absolute value of -32768 does not fit in 16.
        for (std::int16_t s : *pcm) peak = std::max<std::int32_t>(peak, std::abs(static_cast<int>(s)));
        // 1000 is about 3 percent of the 16-bit full scale of 32767.
        EXPECT_GT(peak, 1000) << name << " is silent";
    }
    EXPECT_FALSE(platform::SoundSynth::Synthesize("zzz").has_value());
}

TEST(SoundTest, TheMixerPlaysOneShotsAndLoopsAndStopsThem) {
    // Has to come before Open, which starts the audio: the dummy driver needs no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto mixer = platform::MixerAudioBackend::Open(HT_TEST_CONTENT_DIR, error);
    ASSERT_TRUE(mixer) << error;
    engine::AudioPlayback shot;
    shot.clip = "quest_complete";  // long enough to outlast making the loop
    shot.oneShot = true;
    engine::AudioPlayback loop;
    loop.clip = "ambience_loop";
    loop.loop = true;
    // The first argument is the caller's own id for the sound; Stop below finds the loop by the
    // same number.
    mixer->Play(1, shot);
    mixer->Play(2, loop);
    EXPECT_EQ(mixer->playingChannels(), 2);
    // The count drops at once, and the one-shot under id 1 plays on.
    mixer->Stop(2, 0, false);
    EXPECT_EQ(mixer->playingChannels(), 1);
    engine::AudioPlayback unknown;
    unknown.clip = "zzz";
    mixer->Play(3, unknown);  // logged once and skipped
    // A clip that cannot be made takes no channel, and the sound already playing is left alone.
    EXPECT_EQ(mixer->playingChannels(), 1);
}

}  // namespace
