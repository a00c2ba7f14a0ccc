/*
 * Gives each test world a temporary folder of its own and steps it by a fixed frame time.
 */
#include "tests/support/TestWorld.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace test {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "hollowtail-test-XXXXXX").string();
    // mkdtemp replaces the six X's in place, so it needs the string's writable buffer.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error-code form does not throw on a failed removal, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
}

namespace {

// The game's data folder inside `dir`: save files, named by appending to the folder's path,
// land beside it and so inside `dir` too.
std::string DataFolderIn(const TempDir& dir) {
    std::string folder = dir.path() + "/files";
    std::filesystem::create_directory(folder);
    return folder;
}

}  // namespace

// data_ is declared before world_, so the folder exists when the options are built and outlives
// the world.
TestWorld::TestWorld(std::string contentDir, std::uint32_t seed)
    : world_(engine::WorldOptions{seed, contentDir.empty() ? FixtureContentDir() : contentDir, DataFolderIn(data_)}) {}

void TestWorld::Step(int frames, double frameSeconds) {
    for (int i = 0; i < frames; ++i) world_.Step(frameSeconds);
}

void TestWorld::StepSeconds(double seconds, double frameSeconds) {
    // The small allowance absorbs rounding: a quotient of 12.0000000001 gives 12 frames and not
    // 13.
    auto frames = static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
    Step(frames, frameSeconds);
}

std::string FixturesDir() { return HT_TEST_FIXTURES_DIR; }
std::string FixtureContentDir() { return std::string(HT_TEST_FIXTURES_DIR) + "/content"; }
std::string GameContentDir() { return HT_TEST_CONTENT_DIR; }

}  // namespace test
