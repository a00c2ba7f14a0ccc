/*
 * Checks the timetable of ambient calls by drawing from AmbienceScheduler directly, with no world
 * and no audio. Calls seeds a random source, drains the scheduler over a stretch of time and
 * returns what it took; the tests hold that list against the voice table of the season. Because
 * the seeds are fixed, a run can be repeated with the same result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/interface/AmbienceScheduler.h"

namespace {

using Season = SeasonManager::Season;

constexpr double kTwentyMinutes = 20 * 60;

// The clock starts at 100, not 0, so the returned times are absolute: 300 seconds gives calls
// before 400. NextAt is looked at before Take, which keeps the first call past the end out of the
// list.
std::vector<AmbienceScheduler::Call> Calls(Season season, std::uint32_t seed, double seconds) {
    engine::Random random(seed);
    AmbienceScheduler schedule(season, random, 100);
    std::vector<AmbienceScheduler::Call> calls;
    while (schedule.NextAt() < 100 + seconds) calls.push_back(schedule.Take());
    return calls;
}

std::set<std::string> VoiceNames(Season season) {
    std::set<std::string> names;
    for (const auto& v : AmbienceScheduler::VoicesOf(season)) names.emplace(v.name);
    return names;
}

TEST(AmbienceScheduler, SummerHasBirdsInsectsAndWindWinterWindAndCreakingBranches) {
    EXPECT_EQ(VoiceNames(Season::SUMMER), (std::set<std::string>{"amb_bird", "amb_insect", "amb_gust"}));
    EXPECT_EQ(VoiceNames(Season::WINTER), (std::set<std::string>{"amb_gust", "amb_creak"}));
    for (Season season : {Season::SUMMER, Season::WINTER}) {
        std::map<std::string, int> heard;
        for (const auto& call : Calls(season, 7, kTwentyMinutes)) {
            const auto& voice = AmbienceScheduler::VoicesOf(season)[static_cast<std::size_t>(call.voice)];
            // Variants count from 0 but clip names from 1: variant 0 of amb_bird is the clip
            // amb_bird1.
            EXPECT_EQ(call.clip.name, std::string(voice.name) + std::to_string(call.variant + 1));
            EXPECT_FLOAT_EQ(call.clip.length, voice.length);
            EXPECT_GE(call.volume, voice.minVolume);
            EXPECT_LE(call.volume, voice.maxVolume);
            ++heard[call.clip.name];
        }
        // Every variant of every voice is heard in twenty minutes.
        std::size_t variants = 0;
        for (const auto& v : AmbienceScheduler::VoicesOf(season)) variants += static_cast<std::size_t>(v.variants);
        // The names were checked against the table above, so an equal count means that no variant
        // is lacking.
        EXPECT_EQ(heard.size(), variants);
    }
}

TEST(AmbienceScheduler, EachVoiceCallsAfterAGapFromItsRangeAndNeverRepeatsItsLastVariant) {
    for (Season season : {Season::SUMMER, Season::WINTER}) {
        const auto voices = AmbienceScheduler::VoicesOf(season);
        // Points into `calls`, which is const and no longer grows, so the pointers stay good.
        std::map<int, const AmbienceScheduler::Call*> last;
        const auto calls = Calls(season, 11, kTwentyMinutes);
        double before = 0;
        std::set<long> gaps;
        for (const auto& call : calls) {
            EXPECT_GE(call.at, before) << "calls come in time order";
            before = call.at;
            const auto& v = voices[static_cast<std::size_t>(call.voice)];
            // The lookup inserts null for a voice not met before, so its first call has no gap to
            // check.
            if (const auto* previous = last[call.voice]) {
                const double gap = call.at - previous->at;
                // The small margin takes up rounding in the times and their difference.
                EXPECT_GE(gap, v.minGap - 1e-4);
                EXPECT_LE(gap, v.maxGap + 1e-4);
                EXPECT_NE(call.variant, previous->variant) << call.clip.name << " answered itself";
                // Kept in tenths of a second, so gaps of 3.26 and 3.31 s both count as 33.
                gaps.insert(std::lround(gap * 10));
            }
            last[call.voice] = &call;
        }
        EXPECT_GT(gaps.size(), calls.size() / 3) << "the gaps vary";
    }
}

TEST(AmbienceScheduler, NoStretchOfCallsComesRoundAgain) {
    for (Season season : {Season::SUMMER, Season::WINTER}) {
        const auto calls = Calls(season, 3, kTwentyMinutes);
        ASSERT_GT(calls.size(), 100u);
        // Four calls in a row with the gaps between them, to a tenth of a second: what an ear
        // would recognise as the same passage.
        std::set<std::string> passages;
        // Written as i + 4 <= size because size - 4 would wrap around for a list shorter than
        // four.
        for (std::size_t i = 0; i + 4 <= calls.size(); ++i) {
            std::string passage;
            for (std::size_t k = i; k < i + 4; ++k) {
                passage += calls[k].clip.name + "@";
                // The first call of a passage gets no gap, since the wait before it is not part of
                // the passage: "amb_bird1@;amb_gust1@31;" is a bird, then a gust 3.1 s later.
                if (k > i) passage += std::to_string(std::lround((calls[k].at - calls[k - 1].at) * 10));
                passage += ";";
            }
            EXPECT_TRUE(passages.insert(passage).second) << "heard again at call " << i << ": " << passage;
        }
        // Never silent for long: the longest wait for the next call stays under 12 s.
        for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_LT(calls[i].at - calls[i - 1].at, 12.0) << i;
    }
}

TEST(AmbienceScheduler, TheSameSeedGivesTheSameAmbienceAndAnotherSeedAnother) {
    const auto a = Calls(Season::SUMMER, 5, 300), b = Calls(Season::SUMMER, 5, 300), c = Calls(Season::SUMMER, 6, 300);
    // Asserted, not expected: the loop indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].clip.name, b[i].clip.name);
        EXPECT_DOUBLE_EQ(a[i].at, b[i].at);
    }
    ASSERT_FALSE(c.empty());
    EXPECT_NE(a.front().at, c.front().at);
}

}  // namespace
