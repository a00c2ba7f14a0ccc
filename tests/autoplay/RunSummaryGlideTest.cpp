// The run summary tells a "glider" counted from a glide that a death cut off: the death hides
// the wings without ending the glide, and the game's glide timer runs on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/autoplay/RunSummary.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/services/AchievementNews.h"
#include "game/services/GPGSIds.h"
#include "game/services/LocalGamesService.h"
#include "tests/support/TestWorld.h"

namespace {

// What can happen to the squirrel between two looks of the summary.
enum class Step { OPEN_WINGS, LAND, DIE_GLIDING, RESPAWN, UNLOCK_GLIDER };

// The steps to play, one frame each, and what the summary must report after the last of them.
struct GlideCase {
    const char* name;
    std::vector<Step> steps;
    int cutByDeath;
    bool gliderAfterDeath;
};

// Builds just the objects a glide shows in: a player manager, its PlayerMove and the wings. The
// world is never stepped; the steps change these objects by hand.
class RunSummaryGlide : public ::testing::TestWithParam<GlideCase> {
protected:
    RunSummaryGlide() {
        auto& manager = world().CreateObject("PlayerManager");
        player_ = &manager.Attach<PlayerManager>();
        Managers::Of(world()).playerManager = player_;
        auto& squirrel = world().CreateObject("Squirrel");
        wings_ = &world().CreateObject("wings", &squirrel.transform());
        // The wings start hidden, so the first look of the summary finds no glide under way.
        wings_->Activate(false);
        auto& move = squirrel.Attach<PlayerMove>();
        move.wingsObj = wings_;
        player_->playerMove = &move;
    }
    engine::World& world() { return game_.world(); }

    // One frame of the game's own doing, then the summary's look after it.
    void Play(Step step, RunSummary& summary) {
        switch (step) {
            case Step::OPEN_WINGS: wings_->Activate(true); break;
            case Step::LAND: wings_->Activate(false); break;
            case Step::DIE_GLIDING:
                // Both changes fall before the same look, so the summary finds the wings gone and
                // the player dead at once. After LAND it finds them gone with the player alive,
                // which is an ordinary end of a glide.
                wings_->Activate(false);  // as the death does, without the glide's end
                player_->isDead = true;
                break;
            case Step::RESPAWN: player_->isDead = false; break;
            // The unlock is raised as news only; this world has no games service that could be
            // asked about it.
            case Step::UNLOCK_GLIDER: {
                AchievementDefinition glider;
                glider.id = GPGSIds::achievement_glider;
                AchievementNews::Of(world()).AchievementUnlocked.Raise(glider);
                break;
            }
        }
        // One look after each step, so that no two steps merge into one frame.
        summary.Observe();
    }

    // Owns the objects that the two raw pointers below refer to.
    test::TestWorld game_;
    PlayerManager* player_ = nullptr;
    engine::SceneObject* wings_ = nullptr;
};

TEST_P(RunSummaryGlide, TellsAGliderCountedAfterADeathCutTheGlideOff) {
    RunSummary summary(world());
    // A look before the first step gives the summary a starting state to compare with; otherwise
    // OPEN_WINGS would be the first thing it ever saw.
    summary.Observe();
    for (Step step : GetParam().steps) Play(step, summary);
    EXPECT_EQ(summary.glidesCutByDeath(), GetParam().cutByDeath);
    EXPECT_EQ(summary.gliderAfterDeath(), GetParam().gliderAfterDeath);
    // The same two results are checked again in both reports, so the JSON and the text cannot
    // drift from the accessors.
    const nlohmann::json json = summary.ToJson({});
    EXPECT_EQ(json["glidesCutByDeath"], GetParam().cutByDeath);
    EXPECT_EQ(json["gliderAfterDeath"], GetParam().gliderAfterDeath);
    const bool told = summary.ToText({}).find("counted from a glide cut off by a death") != std::string::npos;
    EXPECT_EQ(told, GetParam().gliderAfterDeath);
}

// In the first case the death hides open wings and the unlock follows with no new glide, so 1 cut
// and true. In the second the wings were already hidden when the death came, so 0 and false. In
// the third the cut still counts, but the wings opened again before the unlock, so the glider is
// credited to the new glide.
INSTANTIATE_TEST_SUITE_P(
    Autoplay, RunSummaryGlide,
    ::testing::Values(
        GlideCase{
            "DeathWhileGliding", {Step::OPEN_WINGS, Step::DIE_GLIDING, Step::RESPAWN, Step::UNLOCK_GLIDER}, 1, true},
        GlideCase{"LandedThenDied", {Step::OPEN_WINGS, Step::LAND, Step::DIE_GLIDING, Step::UNLOCK_GLIDER}, 0, false},
        GlideCase{"DiedGlidingThenGlidedAgain",
                  {Step::OPEN_WINGS, Step::DIE_GLIDING, Step::RESPAWN, Step::OPEN_WINGS, Step::UNLOCK_GLIDER},
                  1,
                  false}),
    [](const auto& info) { return std::string(info.param.name); });

// A reason text marks an achievement as out of reach, and an empty one means there is nothing to
// explain, as for the ace.
TEST(RunSummaryOutOfReach, GliderAndLordOfTheForestTellWhyOthersDoNot) {
    EXPECT_NE(RunSummary::UnreachableWhy(std::string(GPGSIds::achievement_glider)).find("terminalVelocity"),
              std::string::npos);
    EXPECT_FALSE(RunSummary::UnreachableWhy(std::string(GPGSIds::achievement_lord_of_the_forest)).empty());
    EXPECT_TRUE(RunSummary::UnreachableWhy(std::string(GPGSIds::achievement_ace)).empty());
}

}  // namespace
