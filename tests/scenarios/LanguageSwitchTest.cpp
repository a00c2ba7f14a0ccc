// The language switched in the middle of a game through the pause menu's settings: every
// label changes at once, the quest on the HUD too, and the next run speaks the new language.

#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/LanguageScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

using Table = LanguageScript::Table;

// Labels of the window texts that read differently in the two languages, and how many of
// them show `language`'s text.
struct LabelCount {
    int labels = 0;
    int inLanguage = 0;
};

LabelCount CountLabels(WindowManager& windows, int language) {
    LabelCount count;
    for (std::size_t i = 0; i < windows.windowsText.size(); ++i) {
        const engine::Ref<engine::Text>& label = windows.windowsText[i];
        const auto index = static_cast<int>(i);
        const std::string_view en = LanguageScript::Entry(Table::windowTexts, 0, index);
        const std::string_view ru = LanguageScript::Entry(Table::windowTexts, 1, index);
        if (!label || en.empty() || en == ru) continue;
        ++count.labels;
        if (label->text == (language == 0 ? en : ru)) ++count.inLanguage;
    }
    return count;
}

TEST(LanguageSwitchTest, SwitchingToRussianMidGameRewritesEveryLabelAtOnceAndIsSaved) {
    DataFolder data;
    int questId = -1;
    {
        GameRun game(data);
        game->application().SetDeviceLanguage(engine::DeviceLanguage::English);
        ASSERT_TRUE(game.StartAndPlay());
        QuestSpawner& board = *Managers::Of(game.world()).questManager->questSpawner;
        ASSERT_TRUE(game.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
        IQuest& quest = *board.Current();
        questId = quest.helpImageId();
        const LabelCount english = CountLabels(game.windows(), 0);
        ASSERT_GE(english.labels, 10);
        ASSERT_EQ(english.inLanguage, english.labels);
        const std::string progress = game.hud().questProgress->text;
        ASSERT_EQ(game.hud().questName->text, LanguageScript::Entry(Table::questNames, 0, questId));

        ASSERT_TRUE(game.Press("MenuButton"));
        ASSERT_TRUE(game.Press("SettingsButton"));
        ASSERT_TRUE(game.settings().IsShown());
        ASSERT_TRUE(game.Press("LanguageRU"));
        EXPECT_EQ(game.settings().curLanguage, 1);
        // One frame after the press, nothing is left in English.
        const LabelCount russian = CountLabels(game.windows(), 1);
        EXPECT_EQ(russian.labels, english.labels);
        EXPECT_EQ(russian.inLanguage, russian.labels);
        EXPECT_EQ(game.hud().questName->text, LanguageScript::Entry(Table::questNames, 1, questId));
        EXPECT_EQ(game.hud().questProgress->text, progress);

        ASSERT_TRUE(game.Press("Canvas/WindowSettings/Panel/BackButton"));
        ASSERT_TRUE(game.Press("PlayButton"));
        EXPECT_TRUE(game.hud().IsShown());
        EXPECT_EQ(game.timeScale(), 1);
        game.Quit();
    }
    const PlayerLoadResult saved = PlayerSaveFiles().Load(data.path(), true);
    ASSERT_EQ(saved.outcome, PlayerLoadOutcome::Loaded) << saved.detail;
    EXPECT_EQ(saved.record->curLanguage, 1);

    // An English device does not undo the player's choice.
    GameRun next(data);
    next->application().SetDeviceLanguage(engine::DeviceLanguage::English);
    ASSERT_TRUE(next.StartToTitle());
    const LabelCount title = CountLabels(next.windows(), 1);
    EXPECT_GE(title.labels, 10);
    EXPECT_EQ(title.inLanguage, title.labels);
    ASSERT_TRUE(next.PlayToHud());
    QuestSpawner& board = *Managers::Of(next.world()).questManager->questSpawner;
    ASSERT_TRUE(next.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
    EXPECT_EQ(next.hud().questName->text, LanguageScript::Entry(Table::questNames, 1, board.Current()->helpImageId()));
}

}  // namespace
}  // namespace scenario_test
