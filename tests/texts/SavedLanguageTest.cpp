/*
 * Checks which language the texts come out in once the menu opens, for a saved choice, for no save
 * and for a saved number that names no language. Each test sets the device language, writes a save
 * where it needs one, then calls EnterMenu, which has to come last because the choice is made from
 * both.
 */
#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/WindowSettings.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using Table = LanguageScript::Table;

// The player's load choosing the language the texts are written in.
struct SavedLanguageTest : ::testing::Test {
    SavedLanguageTest() {
        LanguageScript::SetThrowOnBadIndex(true);
        settings = &game.world->CreateObject("WindowSettings").Attach<WindowSettings>();
        game.windows->windowSettings = settings;
    }
    // The switch belongs to the class and not to the fixture, so left on it would carry over into
    // tests that run later in the same process.
    ~SavedLanguageTest() override { LanguageScript::SetThrowOnBadIndex(false); }

    void SaveLanguage(int language) {
        PlayerManager::SaveData record;
        record.level = 1;
        record.curLanguage = language;
        game.WriteSave(record);
    }

    test::PlayerTestWorld game;
    WindowSettings* settings = nullptr;
};

TEST_F(SavedLanguageTest, TheSavedLanguageWinsOverTheSystems) {
    struct Case {
        engine::DeviceLanguage system;
        int saved;
        const char* sleeping;
    };
    // Device and save disagree in both rows: an English device with saved 1 must give Russian, a
    // Russian device with saved 0 English. A choice that ignored the save would fail both.
    for (const Case c :
         {Case{engine::DeviceLanguage::English, 1, "Спит"}, Case{engine::DeviceLanguage::Russian, 0, "Sleeping"}}) {
        game.world->application().SetDeviceLanguage(c.system);
        SaveLanguage(c.saved);
        game.EnterMenu();
        ASSERT_TRUE(game.player->haveData);
        EXPECT_EQ(LanguageScript::Text(game.world.world(), Table::dynamicTexts, LanguageScript::SLEEP_CAPTION),
                  c.sleeping);
    }
}

TEST_F(SavedLanguageTest, WithoutASaveTheSystemsLanguageIsUsed) {
    game.world->application().SetDeviceLanguage(engine::DeviceLanguage::Belarusian);
    game.EnterMenu();
    ASSERT_FALSE(game.player->haveData);
    EXPECT_EQ(LanguageScript::Text(game.world.world(), Table::questNames, 0), "Найти дупло");
}

TEST_F(SavedLanguageTest, ASavedLanguageOutsideTheTwoFallsBackToTheSystemsWithALogLine) {
    game.world->application().SetDeviceLanguage(engine::DeviceLanguage::German);
    SaveLanguage(7);
    engine::LogCapture log;
    game.EnterMenu();
    EXPECT_EQ(LanguageScript::Text(game.world.world(), Table::questNames, 0), "Find Home");
    EXPECT_EQ(settings->curLanguage, WindowSettings::ENGLISH);
    // Counting, rather than looking for one match, also fails the test when the same line is
    // logged twice.
    std::size_t lines = 0;
    for (const engine::LogLine& line : log.lines()) lines += line.text.find("language 7") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

}  // namespace
