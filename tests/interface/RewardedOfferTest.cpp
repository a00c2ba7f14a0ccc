/*
 * Drives the rewarded advertisement in the pause menu through a complete game and checks what the
 * player sees and gains. The fixture walks from the title to the HUD and keeps pointers to the
 * script that times the offer and to the player that runs the advertisement. A test opens the menu
 * either during the rest period or after moving the clock past it, which decides whether the
 * button or the note shows. Watching to the end pays out and starts a new rest; skipping leaves
 * the stored corn and the offer as they were.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/interface/InterfaceText.h"
#include "game/services/AdScript.h"
#include "game/services/LocalAdPlayer.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

bool Shown(GameInterface& ui, const char* path) { return ui.game->Find(path) != nullptr; }

constexpr const char* kWatch = "Canvas/WindowMenu/RewardedOffer/Panel/WatchButton";
constexpr const char* kNote = "Canvas/WindowMenu/RewardedOffer/Note";

// In the forest with the pause menu open once the rest period is over.
struct RewardedOfferTest : ::testing::Test {
    void SetUp() override {
        ui.StartToTitle();
        ui.PlayToHud();
        ASSERT_TRUE(ui.hud().IsShown());
        ads = AdScript::Of(&ui.player());
        ASSERT_NE(ads, nullptr);
        player = ui.game->FindFirstOfType<LocalAdPlayer>(true);
        ASSERT_NE(player, nullptr);
    }
    void PauseAfterTheRest() {
        // The clock must move before the menu opens. An interval of 5 gives 5 * 60 + 60 = 360, so
        // the extra 60 carries it clear of the boundary.
        ui.game->clock().Advance(ads->rewardedInterval * 60 + 60);
        ui.Key("Cancel");
        ASSERT_TRUE(ui.menu().IsShown());
    }

    GameInterface ui;
    AdScript* ads = nullptr;
    LocalAdPlayer* player = nullptr;
};

TEST_F(RewardedOfferTest, DuringTheRestOnlyTheNoteShows) {
    ui.Key("Cancel");
    ASSERT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(Shown(ui, kWatch));
    ASSERT_TRUE(Shown(ui, kNote));
    EXPECT_EQ(ui.game->Find(kNote)->FindComponent<engine::Text>()->text,
              InterfaceText::Get(ui.game.world(), InterfaceText::Table::dynamicTexts, 12));
}

TEST_F(RewardedOfferTest, WatchedToTheEndFromThePauseMenuRewardsAndShowsTheNote) {
    PauseAfterTheRest();
    ASSERT_TRUE(Shown(ui, kWatch)) << "the offer once the rest is over " << ads->rewardedEnable << " "
                                   << ui.player().houses.size() << " " << ui.player().haveData << " " << ads->minsLeft;
    EXPECT_FALSE(Shown(ui, kNote));
    const auto stored = ui.player().totalCornForGame;
    const auto exp = ui.player().totalExp;

    ASSERT_TRUE(ui.Press(kWatch));
    ASSERT_TRUE(player->playing());
    EXPECT_TRUE(Shown(ui, "Canvas/AdPanel"));
    EXPECT_FALSE(ui.Press("PlayButton")) << "the advertisement covers the menu";
    // The 0.2 goes just past the end, so the check does not depend on the exact last frame.
    ui.game.StepSeconds(player->adSeconds + 0.2);

    EXPECT_FALSE(player->playing());
    EXPECT_FALSE(Shown(ui, "Canvas/AdPanel"));
    EXPECT_EQ(ui.player().totalCornForGame - stored, ui.player().acornForAdvertisement);
    // A lower bound, so other experience gained in the same stretch does not fail the test.
    EXPECT_GE(ui.player().totalExp - exp, ui.player().expForAdvertisement);
    EXPECT_FALSE(Shown(ui, kWatch)) << "the offer rests again";
    EXPECT_TRUE(Shown(ui, kNote));
    EXPECT_TRUE(ui.menu().IsShown());
    EXPECT_EQ(ui.timeScale(), 0) << "back to the paused menu";
}

TEST_F(RewardedOfferTest, EscapeSkipsTheAdvertisementWithNoRewardAndTheOfferStays) {
    PauseAfterTheRest();
    const auto stored = ui.player().totalCornForGame;
    ASSERT_TRUE(ui.Press(kWatch));
    ASSERT_TRUE(player->playing());
    // Escape has to arrive while the advertisement is still running, so one second is played
    // first.
    ui.game.StepSeconds(1);
    ui.Key("Cancel");
    EXPECT_FALSE(player->playing());
    EXPECT_EQ(ui.player().totalCornForGame, stored);
    EXPECT_TRUE(ads->rewardedEnable);
    EXPECT_TRUE(ui.menu().IsShown()) << "Esc ended the advertisement, not the menu";
    EXPECT_TRUE(Shown(ui, kWatch));
    EXPECT_EQ(ui.timeScale(), 0);
}

}  // namespace
}  // namespace interface_test
