// Every parameter the game sets on an animator is one the animator declares, and every
// state's clip is in its model: a headless autoplay run logs no animator warning.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "tests/autoplay/AutoplayRun.h"

namespace autoplay_test {
namespace {

TEST(AnimatorWarnings, TenMinutesOfAutoplayLogNoAnimatorWarning) {
    engine::LogCapture log;
    AutoplayRun run;
    std::set<std::string> playerStates;
    // Every frame's state: an airborne moment is short.
    run.RunUntil(10, [&] {
        PlayerManager* player = run.player();
        if (!player || !player->playerScript) return false;
        const auto* animator = player->playerScript->sceneObject().FindComponent<engine::Animator>();
        if (animator && animator->currentState()) playerStates.insert(animator->currentState()->name);
        return false;
    });
    std::vector<std::string> warnings;
    for (const engine::LogLine& line : log.lines()) {
        if (line.text.find("Animator on") != std::string::npos || line.text.find("Model '") != std::string::npos)
            warnings.push_back(line.text);
    }
    EXPECT_EQ(warnings, std::vector<std::string>{});
    // The run did take the squirrel through its states: standing, moving, airborne, busy.
    for (const char* state : {"Idle", "Run", "Jump", "Land", "Eat"}) EXPECT_TRUE(playerStates.count(state)) << state;
    EXPECT_GE(playerStates.size(), 7u);
}

}  // namespace
}  // namespace autoplay_test
