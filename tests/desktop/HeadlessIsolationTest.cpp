/*
 * Checks from outside the process that the game program can do without a display: one test reads
 * the dynamic loader's trace of a real headless run, the other reads the libraries named in the
 * executable itself. The trace also shows libraries opened while running, which the second test
 * cannot see.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/desktop/CommandRunner.h"

namespace {

// The headless path must not load the desktop module nor anything it pulls in.
TEST(HeadlessIsolationTest, HeadlessRunLoadsNoWindowSoundOrGraphicsLibrary) {
    ASSERT_TRUE(std::filesystem::exists(HT_DESKTOP_MODULE)) << "the module exists, so its absence proves nothing";
    auto data = std::filesystem::temp_directory_path() / ("ht_headless_" + std::to_string(getpid()));
    auto run = CommandRunner::Run("env LD_DEBUG=libs DISPLAY= " + std::string(HT_HOLLOWTAIL_EXE) +
                                  " --headless --frames 5 --data-dir " + data.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // An empty trace would pass the absence checks below, so the loader must first prove that it
    // wrote something.
    ASSERT_NE(run.output.find("calling init"), std::string::npos) << "LD_DEBUG gave no trace";
    for (const char* library : {"libht_desktop", "libSDL2", "libGL", "libEGL", "libepoxy"})
        EXPECT_EQ(run.output.find(library), std::string::npos) << library << " was loaded";
}

TEST(HeadlessIsolationTest, GameProgramDoesNotLinkTheDesktopLibraries) {
    auto run = CommandRunner::Run("readelf -d " + std::string(HT_HOLLOWTAIL_EXE));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Likewise, an empty listing would pass the loop below.
    ASSERT_NE(run.output.find("NEEDED"), std::string::npos);
    for (const char* library : {"SDL2", "libGL", "epoxy"}) EXPECT_EQ(run.output.find(library), std::string::npos);
}

}  // namespace
