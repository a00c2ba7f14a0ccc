/*
 * Covers the services around the game loop: stored preferences, opening web addresses, the device
 * language, the data folder, and the headless runner with its quit and pause notifications. The
 * preference tests write a file in a temporary folder, build a world on that folder and read
 * through its application, then often build another world to prove that the value reached the
 * disk. Log captures check that damaged content is reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/DeviceLanguage.h"
#include "engine/app/UrlOpener.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/AsideName.h"
#include "engine/io/DurableFiles.h"
#include "platform/headless/HeadlessRunner.h"
#include "tests/support/TestWorld.h"

namespace {

// Searches for a part of a line, so the tests depend on the key or path a warning names and not on
// its wording.
bool Mentions(const engine::LogCapture& log, std::string_view text) {
    for (const auto& line : log.lines()) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

TEST(ApplicationTest, PreferencesPersistAndACorruptFileReadsAsEmpty) {
    test::TempDir dir;
    {
        engine::World world({0, {}, dir.path()});
        auto& prefs = world.application().prefs();
        EXPECT_FALSE(prefs.HasKey("curAdvice"));
        EXPECT_EQ(prefs.GetInt("curAdvice", 7), 7);
        prefs.SetInt("curAdvice", 3);
    }
    {
        // The first world is gone by now, so the value can only come from the file.
        engine::World world({0, {}, dir.path()});
        EXPECT_EQ(world.application().prefs().GetInt("curAdvice"), 3);
    }
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before a world reads it.
    std::ofstream(dir.path() + "/prefs.json") << "{\"curAdvice\": 3,,,";
    engine::LogCapture log;
    engine::World world({0, {}, dir.path()});
    EXPECT_FALSE(world.application().prefs().HasKey("curAdvice"));
    EXPECT_EQ(log.lines().size(), 1u);
    world.application().prefs().SetInt("curAdvice", 1);  // replaces the broken file
    // The earlier world is still alive, so the value must have been saved by SetInt itself and not
    // when the world is destroyed.
    engine::World again({0, {}, dir.path()});
    EXPECT_EQ(again.application().prefs().GetInt("curAdvice"), 1);
}

TEST(ApplicationTest, AnUnreadablePreferencesFileIsKeptAsideNotOverwritten) {
    test::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    const std::string broken = "{\"curAdvice\": 3, \"localProfileSignIn\": 0,,,";
    std::ofstream(path) << broken;
    engine::LogCapture log;
    engine::World world({0, {}, dir.path()});
    // The name of the kept file contains the time, so the clock is fixed to make it predictable.
    // The world has already loaded the preferences by now: the broken file is moved at the first
    // write, not when it is read.
    world.clock().SetFixed(1'798'000'000);
    world.application().prefs().SetInt("curAdvice", 1);
    const std::string aside = engine::AsideName::Of(path, "unreadable", world.clock().Now());
    EXPECT_EQ(engine::DurableFiles::Durable().ReadText(aside, 1000), broken);
    EXPECT_TRUE(Mentions(log, aside)) << "the warning says where it went";
    engine::World again({0, {}, dir.path()});
    EXPECT_EQ(again.application().prefs().GetInt("curAdvice"), 1);
}

TEST(ApplicationTest, APreferenceOutsideTheIntRangeReadsAsItsDefault) {
    // Several of these would look valid if cut to 32 bits: 4294967297 is 2^32 + 1 and would become
    // 1. 2147483648 and -2147483649 lie one step outside the int range. A fraction, a bool and a
    // string are refused, not converted.
    const char* const cases[] = {"-9223372036854775808",
                                 "9223372036854775807",
                                 "18446744073709551615",
                                 "4294967297",
                                 "2147483648",
                                 "-2147483649",
                                 "1.5",
                                 "true",
                                 "\"1\""};
    for (const char* value : cases) {
        test::TempDir dir;
        std::ofstream(dir.path() + "/prefs.json")
            << "{\"localProfileSignIn\": " << value << ", \"curAdvice\": 2147483647}";
        engine::LogCapture log;
        engine::World world({0, {}, dir.path()});
        auto& prefs = world.application().prefs();
        // The fallback of 7 matches none of the values a cut or conversion would give, so a 7
        // proves that the default was used.
        EXPECT_EQ(prefs.GetInt("localProfileSignIn", 7), 7) << value;
        EXPECT_FALSE(prefs.HasKey("localProfileSignIn")) << value;
        EXPECT_EQ(prefs.GetInt("curAdvice"), 2147483647) << value << ": a value that fits is kept";
        EXPECT_TRUE(Mentions(log, "localProfileSignIn")) << value << ": a warning names the key";
    }
}

TEST(ApplicationTest, OnlyWebAddressesAreOpened) {
    test::TestWorld world;
    auto opener = std::make_unique<engine::RecordingUrlOpener>();
    // The application takes ownership on the next line; this pointer stays usable because the
    // application keeps the opener alive.
    auto* recorded = opener.get();
    world->application().SetUrlOpener(std::move(opener));
    struct Case {
        const char* url;
        bool opens;
    };
    // The scheme may be in either case, but something must follow it, and a space, a line break or
    // a leading dash refuses the address.
    const Case cases[] = {
        {"https://example.org/page?a=1", true}, {"HTTP://example.org", true}, {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},         {"https://", false},          {"https://a b", false},
        {"https://x\n--flag", false},           {"-https://x", false}};
    engine::LogCapture log;
    for (const auto& c : cases) EXPECT_EQ(world->application().OpenWebAddress(c.url), c.opens) << c.url;
    // Only the two accepted addresses reached the opener; refused ones are stopped before it.
    EXPECT_EQ(recorded->opened.size(), 2u);
}

TEST(ApplicationTest, LanguageComesFromTheLocale) {
    struct Case {
        const char* locale;
        engine::DeviceLanguage language;
    };
    // The language part decides: encoding and "@" suffixes are ignored, "C" counts as English, and
    // a language not known gives Unknown.
    const Case cases[] = {{"ru_RU.UTF-8", engine::DeviceLanguage::Russian},
                          {"en_GB", engine::DeviceLanguage::English},
                          {"C", engine::DeviceLanguage::English},
                          {"de_DE@euro", engine::DeviceLanguage::German},
                          {"uk_UA.UTF-8", engine::DeviceLanguage::Ukrainian},
                          {"be_BY", engine::DeviceLanguage::Belarusian},
                          {"xx_YY", engine::DeviceLanguage::Unknown}};
    for (const auto& c : cases) EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
}

TEST(ApplicationTest, DataFolderFollowsXdg) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the text that getenv returned. Afterwards the old
    // pointer serves only to tell an unset variable from one set to empty.
    std::string restore = saved ? saved : "";
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(engine::Application::DefaultDataPath(), "/srv/data/hollowtail/files");
    // A relative path is not accepted here, so the folder falls back to the one under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(engine::Application::DefaultDataPath(),
              std::string(std::getenv("HOME")) + "/.local/share/hollowtail/files");
    if (saved) {
        setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

class QuitListener : public engine::Component {
public:
    int quits = 0;
    int pauses = 0;
    void OnAppQuit() override { ++quits; }
    // Counts pauses only; a resume arrives here with false and adds nothing.
    void OnAppPause(bool paused) override { pauses += paused ? 1 : 0; }
};

TEST(ApplicationTest, HeadlessRunnerStopsAtItsLimitOrAQuitAndDeliversTheQuitNotification) {
    test::TestWorld world;
    auto& listener = world->CreateObject("L").Attach<QuitListener>();
    int quittingEvents = 0;
    world->application().SubscribeQuitting([&] { ++quittingEvents; });
    platform::HeadlessRunner runner(world.world());
    // With no frame limit, 1 second in steps of 1/60 gives 60 frames. The quit notification comes
    // once, even though the time limit ended the run and nobody called Quit.
    EXPECT_EQ(runner.Run({std::nullopt, 1.0, 1.0 / 60}), 60);
    EXPECT_EQ(listener.quits, 1);
    EXPECT_EQ(quittingEvents, 1);

    test::TestWorld other;
    struct Quitter : engine::Component {
        void OnFrame() override {
            if (time().frameCount() == 5) world().application().Quit();
        }
    };
    other->CreateObject("Q").Attach<Quitter>();
    // The frame that calls Quit is finished and counted, so the result is 5, far below the limit
    // of 1000.
    EXPECT_EQ(platform::HeadlessRunner(other.world()).Run({1000, std::nullopt, 1.0 / 60}), 5);
    world->application().NotifyPause(true);
    EXPECT_EQ(listener.pauses, 1);
}

}  // namespace
