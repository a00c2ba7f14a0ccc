#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/wiring/GameComponents.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace forest_test {

// A whole game started in a fresh data folder and taken from the title scene into the test
// forest, stepped at 60 frames a second.
class TestForestGame : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Call first in a fixture's SetUp; fails the test when the forest does not load.
    void StartInForest() {
        game = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), dir.path() + "/files"});
        StartGame(*game);
        game->Step(kFrame);
        ASSERT_TRUE(test::EnterScene(*game, "TestForest", 600, kFrame));
    }
    void TearDown() override { game.reset(); }
    bool InForest() const { return test::InScene(*game, "TestForest"); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) game->Step(kFrame);
    }

    test::TempDir dir;
    std::unique_ptr<engine::World> game;
};

}  // namespace forest_test
