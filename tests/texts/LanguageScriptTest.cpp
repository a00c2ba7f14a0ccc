/*
 * Checks the game's text tables in English and Russian: their sizes, their gaps, the exact wording
 * of chosen entries, and how a lookup picks its language. The fixture registers a window manager
 * with settings in a test world, and lookups that take the world follow `curLanguage` there, while
 * lookups that take a language bypass it. Bad indexes throw during these tests, so a wrong lookup
 * stops the test instead of passing as text. The last tests cover choosing a language at first
 * run, repairing an unknown one and switching while labels are on screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/creatures/AIid.h"
#include "game/interface/LanguageScript.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/quests/QuestTexts.h"
#include "game/services/RewardTexts.h"
#include "tests/support/ScopedListener.h"
#include "tests/support/TestWorld.h"

namespace {

using Table = LanguageScript::Table;
constexpr int EN = WindowSettings::ENGLISH;
constexpr int RU = WindowSettings::RUSSIAN;

struct LanguageScriptTest : ::testing::Test {
    LanguageScriptTest() {
        // This switch is static and outlasts the fixture, so the destructor turns it off again for
        // later tests.
        LanguageScript::SetThrowOnBadIndex(true);
        windows = &world->CreateObject("WindowManager").Attach<WindowManager>();
        // Lookups by world reach the settings through this registration; without it the world
        // counts as one without a screen and answers in English.
        Managers::Of(world.world()).windowManager = windows;
        settings = &world->CreateObject("WindowSettings").Attach<WindowSettings>();
        windows->windowSettings = settings;
    }
    ~LanguageScriptTest() override { LanguageScript::SetThrowOnBadIndex(false); }

    test::TestWorld world;
    WindowManager* windows = nullptr;
    WindowSettings* settings = nullptr;
};

// The entries the game has no text for.
bool Unused(Table table, int index) {
    // Entries 1, 2 and 13 to 15 leave 31 of the 36 window texts in use. Tests below use this
    // function both to expect empty entries and to skip them.
    if (table == Table::windowTexts) return index == 1 || index == 2 || (index >= 13 && index <= 15);
    return table == Table::adviceTexts && index == 1;
}

// The loops below cover only the tables listed here, so a new table has to be added to be checked.
constexpr Table kTables[] = {Table::windowTexts,       Table::dynamicTexts, Table::questNames,
                             Table::questDescriptions, Table::adviceTexts,  Table::skinDescriptions};

TEST_F(LanguageScriptTest, TablesHaveTheirSizes) {
    EXPECT_EQ(LanguageScript::Size(Table::windowTexts), 36);
    EXPECT_EQ(LanguageScript::Size(Table::dynamicTexts), 19);
    EXPECT_EQ(LanguageScript::Size(Table::questNames), 23);
    EXPECT_EQ(LanguageScript::Size(Table::questDescriptions), 23);
    EXPECT_EQ(LanguageScript::Size(Table::adviceTexts), 17);
    EXPECT_EQ(LanguageScript::Size(Table::skinDescriptions), 9);
}

TEST_F(LanguageScriptTest, EveryUsedEntryHasTextInBothLanguagesAndUnusedOnesNone) {
    for (Table table : kTables) {
        for (int i = 0; i < LanguageScript::Size(table); ++i) {
            for (int language : {EN, RU}) {
                const bool empty = LanguageScript::Entry(table, language, i).empty();
                // Compared for equality, so the check works both ways: a missing text fails, and
                // so does a text that turns up in an entry listed as unused.
                EXPECT_EQ(empty, Unused(table, i))
                    << LanguageScript::Name(table) << "[" << language << ", " << i << "]";
            }
        }
    }
}

TEST_F(LanguageScriptTest, RowsAreInTheirLanguage) {
    auto cyrillic = [](std::string_view s) {
        // In UTF-8 the letters of the Russian alphabet start with byte D0 or D1, so one such byte
        // shows that a text holds Cyrillic. The letter Ж, for example, is D0 96.
        return s.find("\xD0") != std::string_view::npos || s.find("\xD1") != std::string_view::npos;
    };
    for (Table table : kTables) {
        for (int i = 0; i < LanguageScript::Size(table); ++i) {
            if (Unused(table, i)) continue;
            EXPECT_FALSE(cyrillic(LanguageScript::Entry(table, EN, i))) << LanguageScript::Name(table) << " " << i;
            // "+20" and "+100" read the same in both languages.
            if (table == Table::windowTexts && (i == 5 || i == 6)) continue;
            EXPECT_TRUE(cyrillic(LanguageScript::Entry(table, RU, i))) << LanguageScript::Name(table) << " " << i;
        }
    }
}

TEST_F(LanguageScriptTest, EntriesWithQuirksKeepThem) {
    // A Latin capital C opens the Siberian squirrel's name.
    EXPECT_NE(LanguageScript::Entry(Table::skinDescriptions, RU, 8).find("суровая Cибирская"), std::string_view::npos);
    // D0 A1 is the Cyrillic С, which looks just like the Latin C; the escapes keep the two apart
    // in this source.
    EXPECT_EQ(LanguageScript::Entry(Table::skinDescriptions, RU, 8).find("суровая \xD0\xA1"), std::string_view::npos);
    EXPECT_EQ(LanguageScript::Entry(Table::dynamicTexts, EN, 11),
              "You have reached Level {0}!\n(Health and damage increased)");
    EXPECT_EQ(LanguageScript::Entry(Table::dynamicTexts, RU, 11),
              "Вы достигли {0} Уровня!\n(здоровье и урон увеличены)");
    // Trailing spaces, quotes inside texts, the joined halves of skin description 0.
    EXPECT_EQ(LanguageScript::Entry(Table::windowTexts, EN, 8), "To continue playing wait ");
    EXPECT_EQ(LanguageScript::Entry(Table::windowTexts, RU, 8), "Для продолжения игры ждите");
    // These comparisons are exact, so spelling, inner quotes and trailing spaces are all fixed by
    // them. A text edited in the table must be edited here too.
    EXPECT_EQ(LanguageScript::Entry(Table::windowTexts, EN, 12), "Advertisment (full veiw) ");
    EXPECT_EQ(LanguageScript::Entry(Table::windowTexts, EN, 28), "\"Burrow Days\" Download");
    EXPECT_EQ(LanguageScript::Entry(Table::windowTexts, RU, 29), "\"Тропа Камешка\" Скачать");
    EXPECT_EQ(LanguageScript::Entry(Table::skinDescriptions, EN, 0),
              "Always dreamed of becoming a great master of aerobatics? Then the skin for you! "
              "*It increases jump height.");
    EXPECT_EQ(LanguageScript::Entry(Table::skinDescriptions, RU, 2).back(), ' ');
    // Takes the last two bytes of the text, which must be at least two long for the subtraction to
    // hold.
    EXPECT_EQ(LanguageScript::Entry(Table::questDescriptions, RU, 20)
                  .substr(LanguageScript::Entry(Table::questDescriptions, RU, 20).size() - 2),
              "..");
    EXPECT_NE(LanguageScript::Entry(Table::questDescriptions, RU, 0).find("«Найти дупло»"), std::string_view::npos);
}

TEST_F(LanguageScriptTest, LookupsFollowTheCurrentLanguage) {
    // The same entry is read twice with only the setting changed between, so a lookup that kept
    // its first answer would fail. Entry 22 is the last of the 23.
    settings->curLanguage = RU;
    EXPECT_EQ(LanguageScript::Text(world.world(), Table::questNames, 22), "Ледяной желудь");
    settings->curLanguage = EN;
    EXPECT_EQ(LanguageScript::Text(world.world(), Table::questNames, 22), "Ice acorn");
}

// The quests and the services write their texts without the interface: in the settings'
// language while the world has a screen, in English in a world without one.
TEST_F(LanguageScriptTest, TheQuestsAndServicesTextsFollowTheSettingsLanguage) {
    struct Case {
        const char* what;
        int setting;
        bool withScreen;
        int expected;
    };
    const Case cases[] = {
        {"English", EN, true, EN},
        {"Russian", RU, true, RU},
        {"no screen", RU, false, EN},
    };
    for (const Case& c : cases) {
        // This world has no window manager, so it stands for a game without a screen.
        test::TestWorld bare;
        engine::World& w = c.withScreen ? world.world() : bare.world();
        // Set even for the case without a screen: Russian in the fixture's settings must not reach
        // the other world, which still answers in English.
        settings->curLanguage = c.setting;
        for (int quest : {0, 5, 17}) {
            EXPECT_EQ(QuestTexts::Name(w, quest), LanguageScript::Text(Table::questNames, c.expected, quest))
                << c.what << " " << quest;
        }
        EXPECT_EQ(RewardTexts::RewardedNote(w),
                  LanguageScript::Text(Table::dynamicTexts, c.expected, LanguageScript::AD_NOT_AVAILABLE))
            << c.what;
    }
    // If both languages gave the same name, the comparisons above could not tell which one was
    // used.
    EXPECT_NE(LanguageScript::Text(Table::questNames, EN, 5), LanguageScript::Text(Table::questNames, RU, 5));
}

TEST_F(LanguageScriptTest, LevelUpTextPutsTheLevelInAndKeepsTwoLines) {
    // No language is set before this, so the check also expects new settings to start in English.
    EXPECT_EQ(LanguageScript::LevelUpText(world.world(), 7),
              "You have reached Level 7!\n(Health and damage increased)");
    settings->curLanguage = RU;
    EXPECT_EQ(LanguageScript::LevelUpText(world.world(), 12), "Вы достигли 12 Уровня!\n(здоровье и урон увеличены)");
    // Only a number with a matching argument is replaced: {1} gives b and {0} gives a. {2} has no
    // argument, {x} and {} hold no number, and the twenty-digit one is too large for a 64-bit
    // integer, so these stay as written.
    EXPECT_EQ(LanguageScript::Format("{1}-{0}-{2}-{x}-{}-{99999999999999999999}", {"a", "b"}),
              "b-a-{2}-{x}-{}-{99999999999999999999}");
}

TEST_F(LanguageScriptTest, CreatureNamesAreDynamicTextsFromSix) {
    // With creature names starting at entry 6, the badger's entry 10 is the fifth of them.
    EXPECT_EQ(LanguageScript::CreatureName(world.world(), AIid::BADGER),
              LanguageScript::Text(world.world(), Table::dynamicTexts, 10));
    EXPECT_EQ(LanguageScript::CreatureName(world.world(), AIid::BADGER), "Badger");
    EXPECT_EQ(LanguageScript::CreatureName(world.world(), AIid::MOUSE), "Mouse");
    settings->curLanguage = RU;
    EXPECT_EQ(LanguageScript::CreatureName(world.world(), AIid::WOLF), "Волк");
}

TEST_F(LanguageScriptTest, ABadIndexThrowsInTestsAndLogsOneLineInTheGame) {
    // With 23 quest names the last index is 22, so 23 is the first one past the end.
    EXPECT_THROW(LanguageScript::Text(world.world(), Table::questNames, 23), LanguageScript::BadIndex);
    EXPECT_THROW(LanguageScript::Text(world.world(), Table::dynamicTexts, -1), LanguageScript::BadIndex);
    // Index 13 lies inside the table of 36 but has no text, and that counts as a bad index too.
    EXPECT_THROW(LanguageScript::Text(world.world(), Table::windowTexts, 13), LanguageScript::BadIndex);
    LanguageScript::SetThrowOnBadIndex(false);
    engine::LogCapture log;
    EXPECT_EQ(LanguageScript::Text(world.world(), Table::adviceTexts, 40), "adviceTexts[40]");
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("adviceTexts[40]"), std::string::npos);
}

TEST_F(LanguageScriptTest, FirstRunLanguageComesFromTheSystem) {
    struct Case {
        const char* locale;
        int language;
    };
    for (const Case c : {Case{"ru_RU.UTF-8", RU}, Case{"uk_UA", RU}, Case{"be_BY", RU}, Case{"en_GB", EN},
                         Case{"de_DE", EN}, Case{"", EN}}) {
        world->application().SetDeviceLanguage(engine::LanguageFromLocale(c.locale));
        // Starts from the other language, so a DetectLanguage that changed nothing would fail.
        // This works because EN and RU are 0 and 1.
        settings->curLanguage = 1 - c.language;
        settings->DetectLanguage();
        EXPECT_EQ(settings->curLanguage, c.language) << c.locale;
    }
}

TEST_F(LanguageScriptTest, ASavedLanguageOtherThanTheTwoFallsBackToTheSystemsWithALogLine) {
    world->application().SetDeviceLanguage(engine::DeviceLanguage::Ukrainian);
    // 5 is neither language. The first lookup has to replace it, here with Russian, which a
    // Ukrainian device gets.
    settings->curLanguage = 5;
    engine::LogCapture log;
    EXPECT_EQ(LanguageScript::Text(world.world(), Table::dynamicTexts, 0), "Ест");
    EXPECT_EQ(settings->curLanguage, RU);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(LanguageScript::Text(world.world(), Table::dynamicTexts, 1), "Пьет");
    // Still one line: the first lookup stored the repaired language, so the second found nothing
    // to report.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(LanguageScriptTest, SwitchingRewritesEveryLabelAfterTellingTheListener) {
    std::vector<engine::Ref<engine::Text>> labels(30);
    for (int i = 0; i < 30; ++i) {
        // Unused entries leave their refs null, so the 30 places hold 25 labels, and rewriting has
        // to pass over the empty ones.
        if (!Unused(Table::windowTexts, i))
            labels[i] = &world->CreateObject("Label" + std::to_string(i)).Attach<engine::Text>();
    }
    auto& caption = world->CreateObject("Caption").Attach<engine::Text>();
    // The caption shows a text but is not in `labels`, so it shows whether switching touches
    // anything outside the list.
    caption.text = "Ест";
    LanguageScript::RewriteWindowTexts(world.world(), labels);
    EXPECT_EQ(labels[18]->text, "Settings");

    int heard = 0;
    auto listener = [&] {
        ++heard;
        // The event must come between the two changes: the setting is already Russian while the
        // labels are still English.
        EXPECT_EQ(settings->curLanguage, RU);
        EXPECT_EQ(labels[18]->text, "Settings");  // the labels follow the event
    };
    // Declared after what the listener refers to, so it is removed from the messenger before
    // `heard` and `labels` go.
    test::ScopedListener listening(GameEvent::LANGUAGE_CHANGE, listener);
    LanguageScript::SwitchLanguage(*settings, RU, labels);
    EXPECT_EQ(heard, 1);
    for (int i = 0; i < 30; ++i) {
        if (labels[i]) {
            EXPECT_EQ(labels[i]->text, LanguageScript::Entry(Table::windowTexts, RU, i)) << i;
        }
    }
    EXPECT_EQ(caption.text, "Ест");  // captions keep their language until written again
}

}  // namespace
