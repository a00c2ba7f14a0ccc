// The quest help opened from the HUD of the real start-up layout: it explains the quest that
// is current, and it silences the forest while it pauses the game.

#include <gtest/gtest.h>

#include <string>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/InterfaceText.h"
#include "game/interface/SoundManager.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/player/House.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

QuestSpawner& Board(GameInterface& ui) { return *Managers::Of(ui.game.world()).questManager->questSpawner; }

// From the title into the forest, with the first quest drawn and shown.
void PlayToFirstQuest(GameInterface& ui) {
    ui.StartToTitle();
    ui.PlayToHud();
    ui.StepUntil([&ui] { return Board(ui).Current() != nullptr; }, 600);
}

// Cancels the current quest and lets the board draw only `kind`.
IQuest* DrawOnly(GameInterface& ui, int kind) {
    QuestSpawner& board = Board(ui);
    board.questSpawnChances.assign(board.questSpawnChances.size(), 0.0f);
    board.questSpawnChances.at(static_cast<std::size_t>(kind)) = 1.0f;
    board.QuestCompleted(-1, true);
    ui.StepUntil([&] { return board.Current() != nullptr; }, 600);
    return board.Current();
}

TEST(QuestHelpTest, TheHelpExplainsTheCurrentQuestNotTheFirst) {
    GameInterface ui;
    PlayToFirstQuest(ui);
    ASSERT_NE(Board(ui).Current(), nullptr);
    // With a home the first quest no longer fits; the next kind that does is drawn.
    PlayerManager& player = ui.player();
    ASSERT_FALSE(player.houses.empty());
    player.house = player.houses[0];
    int kind = -1;
    const QuestManager& quests = *Managers::Of(ui.game.world()).questManager;
    for (int k = 1; k < quests.count() && kind < 0; ++k) {
        if (quests.Helper(k) && quests.Helper(k)->IsSatisfies()) kind = k;
    }
    ASSERT_GT(kind, 0);
    const IQuest* quest = DrawOnly(ui, kind);
    ASSERT_NE(quest, nullptr);
    const int shown = quest->helpImageId();
    ASSERT_NE(shown, 0);

    ui.Key("QuestHelp");
    WindowQuestHelp& help = ui.questHelp();
    ASSERT_TRUE(help.IsShown());
    EXPECT_EQ(help.helpImageId, shown);
    EXPECT_EQ(help.questHelpDescription->text,
              InterfaceText::Get(ui.game.world(), InterfaceText::Table::questDescriptions, shown));
    EXPECT_EQ(help.helpImage1->sprite, help.questHelpSprites1.at(static_cast<std::size_t>(shown)));
    EXPECT_EQ(help.helpImage2->sprite, help.questHelpSprites2.at(static_cast<std::size_t>(shown)));
}

TEST(QuestHelpTest, OpeningTheHelpStopsTheAmbientLoopClicksOnceAndStopsTheHudsAnimations) {
    GameInterface ui;
    PlayToFirstQuest(ui);
    engine::HeadlessAudioBackend& out = ui.game->GetSystem<engine::AudioSystem>().headless();
    const SoundManager& sound = *Managers::Of(ui.game.world()).soundManager;
    const std::string loop = sound.seasonClips.at(0).name;
    const std::string click = sound.clips.at(static_cast<std::size_t>(SoundIndex::MENU_CLICK)).name;
    ASSERT_TRUE(out.IsPlaying(loop));
    engine::MotionClipPlayer& attention = *ui.hud().questHelpOpenAnimation;
    attention.Play();
    const std::size_t clicks = out.PlayCount(click);

    ASSERT_TRUE(ui.Press("QuestHelpButton"));
    ASSERT_TRUE(ui.questHelp().IsShown());
    EXPECT_FALSE(out.IsPlaying(loop)) << "the forest's loop plays on behind the quest help";
    EXPECT_EQ(out.PlayCount(click), clicks + 1);
    EXPECT_FALSE(attention.isPlaying());

    // Back on the HUD the loop starts again.
    ASSERT_TRUE(ui.Press("Canvas/WindowQuestHelp/Panel/BackButton"));
    EXPECT_TRUE(out.IsPlaying(loop));
}

}  // namespace
}  // namespace interface_test
