// The squirrel starving in the summer forest or freezing in the winter one: the death block
// screen, then the respawn where the game puts it, with the stats the game gives, kept by the
// next save.

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/ManagersSaveFile.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/LanguageScript.h"
#include "game/creatures/AIScript.h"
#include "game/player/PlayerScript.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

TEST(DeathTest, ASquirrelDeadOfHungerOrColdSeesTheDeathScreenAndRespawnsAtHomeOrAtTheStart) {
    struct Case {
        const char* what;
        bool withHome;
        bool winter;  // dies of cold in the winter forest, else of hunger in the summer one
    };
    for (const Case c : {Case{"starved, with a home", true, false}, Case{"starved, without a home", false, false},
                         Case{"frozen, without a home", false, true}}) {
        SCOPED_TRACE(c.what);
        const bool withHome = c.withHome;
        DataFolder data;
        if (c.winter) {
            // A game already in winter, as the game itself saves it at a season change.
            SaveManagerSaveDataClass managers;
            managers.seasonManagerData = {SeasonManagerSeason::WINTER, SeasonManagerSeason::SUMMER, 1};
            ASSERT_TRUE(ManagersSaveFile().Save(data.path(), managers));
        }
        GameRun game(data);
        ASSERT_TRUE(game.StartAndPlay());
        ASSERT_EQ(game.levelName(), c.winter ? "Winter" : "Main");
        PlayerManager& player = game.player();
        PlayerScript& squirrel = *player.playerScript;
        House* home = withHome ? player.houses[1].get() : nullptr;
        if (home) {
            ASSERT_TRUE(game.WalkIntoHome(*home));
            squirrel.ExitHouseButton();  // what the special button does at the way out
            ASSERT_FALSE(player.insideHouse);
        }
        // Off into the forest for a few seconds, far from where the game will put it back.
        game.input->SetAxis("Vertical", 1);
        game.input->SetAxis("Horizontal", 0.3f);
        game.StepSeconds(3);
        game.input->SetAxis("Vertical", 0);
        game.input->SetAxis("Horizontal", 0);
        const engine::Vector3 diedAt = squirrel.transform().position();
        const engine::Vector3 respawnPoint = home ? home->houseEnter->transform().position() : player.playerStartPos;
        ASSERT_GT(glm::distance(diedAt, respawnPoint), 3.0f);

        // Almost no health, and nothing left to eat or no warmth left: the body takes the rest.
        if (c.winter) {
            player.freezeStats.curFreeze = 0;
        } else {
            player.curHungry = 0;
        }
        player.curHealth = 2;
        ASSERT_TRUE(game.StepUntil([&] { return player.isDead; }, 60 * 10)) << "the squirrel never died";
        game.Step();
        EXPECT_TRUE(game.hud().blockScreenOn);
        EXPECT_TRUE(player.sleeping) << "the dead hold the world still";
        EXPECT_EQ(player.curHealth, 0);
        ASSERT_TRUE(game.hud().blockScreenText);
        EXPECT_EQ(game.hud().blockScreenText->text,
                  LanguageScript::Entry(LanguageScript::Table::dynamicTexts, 0, LanguageScript::DIE_CAPTION));
        ASSERT_TRUE(game.windows().blockScreen);
        EXPECT_TRUE(game.windows().blockScreen->sceneObject().activeInTree()) << "the screen goes dark";

        ASSERT_TRUE(game.StepUntil([&] { return !game.hud().blockScreenOn; }, 60 * 15));
        EXPECT_FALSE(player.isDead);
        EXPECT_FALSE(player.sleeping);
        EXPECT_EQ(player.curHealth, player.maxHealth / 2);
        EXPECT_EQ(player.curHungry, player.maxHungry / 3);
        EXPECT_GE(player.curSleep, 100);
        EXPECT_EQ(player.insideHouse, withHome);
        EXPECT_LT(glm::distance(squirrel.transform().position(), respawnPoint), 1.0f);
        EXPECT_FALSE(game.windows().blockScreen->sceneObject().activeInTree());

        // A minute later the squirrel is still alive, and the next save holds the respawn.
        game.StepSeconds(5);
        EXPECT_FALSE(player.isDead);
        game.Quit();
        const PlayerLoadResult saved = PlayerSaveFiles().Load(data.path(), true);
        ASSERT_EQ(saved.outcome, PlayerLoadOutcome::Loaded) << saved.detail;
        EXPECT_FALSE(saved.record->isDead);
        EXPECT_GE(saved.record->curHealth, 40);
        EXPECT_EQ(saved.record->lastHouseId, home ? home->houseId : -1);
    }
}

TEST(DeathTest, AWolfHuntsDownAWeakSquirrelThatComesNear) {
    DataFolder data;
    GameRun game(data);
    ASSERT_TRUE(game.StartAndPlay());
    PlayerManager& player = game.player();
    PlayerScript& squirrel = *player.playerScript;
    AIScript* wolf = nullptr;
    for (AIScript* creature : game->FindAllOfType<AIScript>(true)) {
        if (creature->AIid == AIid::WOLF) wolf = creature;
    }
    ASSERT_TRUE(wolf) << "the summer forest has wolves";
    // Off to the wolf's part of the forest, where it shows once the squirrel is near.
    const engine::Vector3 den = wolf->transform().position();
    squirrel.transform().SetPosition(engine::Vector3(den.x + 6, game.GroundAt(den.x + 6, den.z) + 0.6f, den.z));
    ASSERT_TRUE(game.StepUntil([&] { return wolf->sceneObject().activeInTree(); }, 60 * 3)) << "the wolf never showed";

    // A weak squirrel that walks up to a wolf instead of fleeing: the wolf turns on it and
    // bites it to death. Hunger and cold are nowhere near.
    player.curHealth = 3;
    bool hunted = false;
    auto wolfAt = [&] { return wolf->transform().position(); };
    ASSERT_TRUE(game.RunAfter(
        wolfAt,
        [&] {
            hunted =
                hunted || wolf->state() == AIScript::AIState::PURSUIT || wolf->state() == AIScript::AIState::ATTACK;
            return player.isDead;
        },
        10))
        << "the wolf never killed the squirrel";
    EXPECT_TRUE(hunted) << "something other than the wolf killed the squirrel";
    EXPECT_GT(player.curHungry, 0);
    game.Step();
    EXPECT_TRUE(game.hud().blockScreenOn);
    EXPECT_EQ(game.hud().blockScreenText->text,
              LanguageScript::Entry(LanguageScript::Table::dynamicTexts, 0, LanguageScript::DIE_CAPTION));

    ASSERT_TRUE(game.StepUntil([&] { return !game.hud().blockScreenOn; }, 60 * 15));
    EXPECT_FALSE(player.isDead);
    EXPECT_EQ(player.curHealth, player.maxHealth / 2);
    EXPECT_LT(glm::distance(squirrel.transform().position(), player.playerStartPos), 1.0f)
        << "without a home the squirrel comes back at the start";
}

}  // namespace
}  // namespace scenario_test
