// A player's first start on a fresh data folder: the title menu, the defaults, the first
// quest and its help, then the game.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/LanguageScript.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/world/ItemManager.h"
#include "tests/scenarios/GameRun.h"

namespace scenario_test {
namespace {

using Table = LanguageScript::Table;

// A missing label turns into a readable string, so the comparison fails with it in the message
// instead of dereferencing null.
std::string TextOf(const engine::Ref<engine::Text>& label) { return label ? label->text : "<no label>"; }

// Every static label shows its window text in `language`; the count of labels compared.
int ExpectWindowTexts(WindowManager& windows, int language) {
    int compared = 0;
    for (std::size_t i = 0; i < windows.windowsText.size(); ++i) {
        const engine::Ref<engine::Text>& label = windows.windowsText[i];
        const std::string_view expected = LanguageScript::Entry(Table::windowTexts, language, static_cast<int>(i));
        // A label's position in windowsText is also its index in the text table. Slots without a
        // label or an entry are skipped uncounted, so callers must check the returned count: if
        // every slot were skipped, nothing would be compared and nothing would fail.
        if (!label || expected.empty()) continue;
        EXPECT_EQ(label->text, expected) << "window text " << i << ", language " << language;
        ++compared;
    }
    return compared;
}

TEST(FirstRunTest, TheTitleOfAFreshDataFolderShowsABeginnerInTheSystemLanguage) {
    struct Case {
        engine::DeviceLanguage system;
        int language;
    };
    // Russian and Ukrainian both select language 1; German, like English, selects 0. Each case
    // builds its own folder and game, so no save or setting carries over from the case before.
    for (const Case c : {Case{engine::DeviceLanguage::English, 0}, Case{engine::DeviceLanguage::Russian, 1},
                         Case{engine::DeviceLanguage::Ukrainian, 1}, Case{engine::DeviceLanguage::German, 0}}) {
        SCOPED_TRACE("language " + std::to_string(static_cast<int>(c.system)));
        DataFolder data;
        GameRun game(data);
        // Constructing GameRun only builds the world, and StartToTitle boots the game, so the
        // device language is set between the two for the first start to find it.
        game->application().SetDeviceLanguage(c.system);
        ASSERT_TRUE(game.StartToTitle());
        EXPECT_EQ(game.levelName(), "Menu");
        EXPECT_FALSE(game.hud().IsShown());
        EXPECT_FALSE(game.player().haveData) << "a fresh folder holds no save";

        WindowMenu& menu = game.menu();
        EXPECT_EQ(TextOf(menu.levelText), "1");
        EXPECT_EQ(TextOf(menu.cornAmountText), " x 0");
        EXPECT_EQ(TextOf(menu.goldCornAmountText), " 0/30");
        // The ice corn maximum is read from the running ItemManager, while the 30 gold corns above
        // are fixed in the expectation.
        EXPECT_EQ(TextOf(menu.iceCornAmountText),
                  " 0/" + std::to_string(Managers::Of(game.world()).itemManager->maxIceCorns));
        ASSERT_TRUE(menu.seasonProgressBar);
        EXPECT_FLOAT_EQ(menu.seasonProgressBar->fillFraction(), 0) << "the first summer has just begun";
        EXPECT_EQ(game.seasons().curSeason, SeasonManager::Season::SUMMER);

        WindowSettings& settings = game.settings();
        EXPECT_EQ(settings.curLanguage, c.language);
        EXPECT_FLOAT_EQ(settings.curVeiwDistance, 0.5f);
        EXPECT_FLOAT_EQ(settings.curUIScale, 0.5f);
        EXPECT_FLOAT_EQ(settings.curSound, 1);
        EXPECT_EQ(settings.curGraphic, 0);
        EXPECT_GE(ExpectWindowTexts(game.windows(), c.language), 10);
    }
}

TEST(FirstRunTest, PlayEntersTheSummerForestWhereTheFirstQuestAndItsHelpWait) {
    DataFolder data;
    GameRun game(data);
    ASSERT_TRUE(game.StartToTitle());
    ASSERT_TRUE(game.PlayToHud());
    EXPECT_EQ(game.levelName(), "Main");
    EXPECT_FALSE(game.menu().IsShown());
    PlayerManager& player = game.player();
    ASSERT_TRUE(player.playerScript);
    // The check allows 2 units of drift because frames have already run in the forest when
    // PlayToHud returns.
    EXPECT_LT(glm::distance(player.playerScript->transform().position(), player.playerStartPos), 2.0f)
        << "a beginner starts at the forest's start point";
    EXPECT_FALSE(player.house) << "no home yet";
    EXPECT_EQ(TextOf(game.hud().levelText), "1");

    // The quest board draws the first quest a few seconds in.
    QuestSpawner& board = *Managers::Of(game.world()).questManager->questSpawner;
    // At most 600 frames, ten seconds at 60 frames a second. The wait also guarantees that the
    // dereference of Current() below has a quest.
    ASSERT_TRUE(game.StepUntil([&] { return board.Current() != nullptr; }, 60 * 10));
    IQuest& quest = *board.Current();
    // helpImageId picks the row in both the name table and, further down, the description table;
    // the 0 is the language.
    EXPECT_EQ(TextOf(game.hud().questName), LanguageScript::Entry(Table::questNames, 0, quest.helpImageId()));
    EXPECT_EQ(TextOf(game.hud().questProgress),
              std::to_string(quest.curQuestProgress()) + "/" + std::to_string(quest.neededQuestProgress()));

    ASSERT_TRUE(game.Press("QuestHelpButton"));
    EXPECT_TRUE(game.questHelp().IsShown());
    EXPECT_EQ(game.timeScale(), 0) << "the help pauses the game";
    EXPECT_EQ(TextOf(game.questHelp().questHelpDescription),
              LanguageScript::Entry(Table::questDescriptions, 0, quest.helpImageId()));
    // The full path names this window's button, since the settings window has a BackButton of its
    // own.
    ASSERT_TRUE(game.Press("Canvas/WindowQuestHelp/Panel/BackButton"));
    EXPECT_FALSE(game.questHelp().IsShown());
    EXPECT_EQ(game.timeScale(), 1);

    // Entering the game saved the beginner's record from the title: level 1 and no homes.
    const PlayerLoadResult saved = PlayerSaveFiles().Load(data.path(), true);
    ASSERT_EQ(saved.outcome, PlayerLoadOutcome::Loaded) << saved.detail;
    EXPECT_EQ(saved.record->level, 1);
    EXPECT_FALSE(saved.record->houses);
    // The board has already drawn a quest, yet the record holds -1 because it was written on Play,
    // before the draw.
    EXPECT_EQ(saved.record->curQuestId, -1);
}

}  // namespace
}  // namespace scenario_test
