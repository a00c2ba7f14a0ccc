// The autoplayer acts only through input: the input it gave, replayed into a fresh game with
// no autoplayer at all, plays the same game to the same state.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/IInputSource.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "tests/autoplay/AutoplayRun.h"

namespace autoplay_test {
namespace {

// Passes another source's frames through and keeps a copy of each.
class Recorder : public engine::IInputSource {
public:
    Recorder(std::unique_ptr<engine::IInputSource> inner, std::vector<engine::InputFrame>& frames)
        : inner_(std::move(inner)), frames_(frames) {}
    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override {
        inner_->Poll(frameCount, frame);
        frames_.push_back(frame);
    }

private:
    std::unique_ptr<engine::IInputSource> inner_;
    std::vector<engine::InputFrame>& frames_;
};

// Gives recorded frames back in order, then nothing.
class Player : public engine::IInputSource {
public:
    explicit Player(const std::vector<engine::InputFrame>& frames) : frames_(frames) {}
    void Poll(std::int64_t, engine::InputFrame& frame) override {
        if (next_ < frames_.size()) frame = frames_[next_++];
    }

private:
    const std::vector<engine::InputFrame>& frames_;
    std::size_t next_ = 0;
};

struct EndState {
    engine::Vector3 position{0};
    int houseId = -1, curFood = 0, curNest = 0, curHungry = 0, level = 0, totalCorn = 0;
    bool insideHouse = false;
    long long totalExp = 0;

    static EndState Now(engine::World& world) {
        EndState s;
        const PlayerManager& p = *Managers::Of(world).playerManager;
        s.position = p.playerScript->transform().position();
        if (const House* h = p.house.get()) {
            s.houseId = h->houseId;
            s.curFood = h->curFood;
            s.curNest = h->curNest;
        }
        s.curHungry = p.curHungry;
        s.level = p.level;
        s.totalCorn = p.totalCornForGame;
        s.insideHouse = p.insideHouse;
        s.totalExp = p.totalExp;
        return s;
    }
};

constexpr int kFrames = 60 * 60 * 3;  // three game minutes: a home, branches and food stored

TEST(AutoplayerInputOnly, ItsRecordedInputReplayedWithoutItReachesTheSameState) {
    std::vector<engine::InputFrame> frames;
    EndState played;
    {
        AutoplayRun run(7, [&](std::unique_ptr<Autoplayer> autoplayer) {
            return std::make_unique<Recorder>(std::move(autoplayer), frames);
        });
        run.Step(kFrames);
        ASSERT_NE(Managers::Of(run.world()).playerManager->house.get(), nullptr)
            << "the autoplayer found no home to compare";
        played = EndState::Now(run.world());
    }
    ASSERT_EQ(frames.size(), static_cast<std::size_t>(kFrames));
    // No autoplayer in this game: only the frames it gave.
    AutoplayRun replay(7, [&](std::unique_ptr<Autoplayer>) { return std::make_unique<Player>(frames); });
    ASSERT_EQ(replay.autoplayer(), nullptr);
    replay.Step(kFrames);
    const EndState again = EndState::Now(replay.world());
    EXPECT_LT(glm::distance(again.position, played.position), 1e-3f);
    EXPECT_EQ(again.houseId, played.houseId);
    EXPECT_EQ(again.insideHouse, played.insideHouse);
    EXPECT_EQ(again.curFood, played.curFood);
    EXPECT_EQ(again.curNest, played.curNest);
    EXPECT_EQ(again.curHungry, played.curHungry);
    EXPECT_EQ(again.level, played.level);
    EXPECT_EQ(again.totalCorn, played.totalCorn);
    EXPECT_EQ(again.totalExp, played.totalExp);
    // And it did play: something was stored on the way.
    EXPECT_GT(played.totalCorn + played.curNest, 0);
}

// Two runs with one seed give the same input frame by frame: the autoplayer reads no clock
// and keeps no state outside the world it watches and its own seeded generator.
TEST(AutoplayerInputOnly, TheSameSeedGivesTheSameInput) {
    std::vector<engine::InputFrame> first, second;
    for (auto* frames : {&first, &second}) {
        AutoplayRun run(11, [&](std::unique_ptr<Autoplayer> autoplayer) {
            return std::make_unique<Recorder>(std::move(autoplayer), *frames);
        });
        run.Step(60 * 60);
    }
    ASSERT_EQ(first.size(), second.size());
    std::size_t moving = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ASSERT_EQ(first[i].axes, second[i].axes);
        ASSERT_EQ(first[i].wentDown, second[i].wentDown);
        if (first[i].axes.count("Vertical") && first[i].axes.at("Vertical") != 0) ++moving;
    }
    EXPECT_GT(moving, first.size() / 4) << "it hardly moved";
}

}  // namespace
}  // namespace autoplay_test
