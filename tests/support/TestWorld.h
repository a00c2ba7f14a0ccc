#pragma once

#include <string>

#include "engine/core/World.h"

namespace test {

// A fresh data folder under the system's temporary folder, removed when it goes away.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A world for tests: fixed seed, its own data folder, steps of a fixed frame time.
class TestWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    explicit TestWorld(std::string contentDir = {}, std::uint32_t seed = 1);

    engine::World& world() { return world_; }
    engine::World* operator->() { return &world_; }
    // A scratch folder of its own; the world's data folder is its "files" inside.
    const std::string& dataDir() const { return data_.path(); }

    void Step(int frames = 1, double frameSeconds = kFrame);
    // Steps whole frames until at least `seconds` of unscaled time have passed.
    void StepSeconds(double seconds, double frameSeconds = kFrame);

private:
    TempDir data_;
    engine::World world_;
};

// The test content folder (tests/fixtures/content) and the game's own content folder.
std::string FixtureContentDir();
std::string GameContentDir();
std::string FixturesDir();

}  // namespace test
