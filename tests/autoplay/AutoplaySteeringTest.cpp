// The steering's geometry and its stick: the heading error's sign, eased axes, arrival, the
// unstick moves and giving up.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/autoplay/AutoplaySteering.h"

namespace autoplay_test {
namespace {

using engine::Vector3;

struct HeadingCase {
    Vector3 forward, to;
    float degrees;
};

TEST(AutoplaySteering, HeadingErrorIsPositiveToTheRightAndWrapsAroundBehind) {
    const HeadingCase cases[] = {
        {{0, 0, 1}, {0, 0, 10}, 0},     {{0, 0, 1}, {10, 0, 10}, 45},
        {{0, 0, 1}, {-10, 0, 10}, -45}, {{0, 0, 1}, {10, 0, 0}, 90},
        {{0, 0, 1}, {0, 0, -10}, 180},  {{-1, 0, -0.01f}, {0, 5, 10}, 90.57f},
        {{1, 0, 0}, {0, 0, -10}, 90},   {{0, 0, 1}, {-10, 0, -0.01f}, -90.06f},
        {{0, 0, 1}, {0, 7, 0}, 0},  // straight above: no heading to turn to
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward.x << "," << c.forward.z << " to " << c.to.x << ","
                                        << c.to.z);
        const float error = AutoplaySteering::HeadingError(Vector3(0), c.forward, c.to);
        if (std::fabs(c.degrees) == 180)
            EXPECT_NEAR(std::fabs(error), 180, 0.01f);
        else
            EXPECT_NEAR(error, c.degrees, 0.05f);
    }
}

// A body that turns and runs the way the squirrel does: "Horizontal" turns it (positive to
// the right) and "Vertical" moves it forward.
struct Body {
    AutoplaySteering::Body state{{0, 0, 0}, {0, 0, 1}, false};
    float yaw = 0;
    bool frozen = false;
    void Apply(const AutoplaySteering::Output& out, float dt) {
        if (frozen) return;
        yaw += out.horizontal * 300 * dt;
        const float r = yaw / 57.2957795f;
        state.forward = Vector3(std::sin(r), 0, std::cos(r));
        state.position += state.forward * (out.vertical * 10 * dt);
    }
};

TEST(AutoplaySteering, ItTurnsTowardATargetBehindAndArrivesWithEasedAxes) {
    AutoplaySteering steering;
    Body body;
    steering.SetTarget(Vector3(-20, 0, -15), 0.5f, true);
    AutoplaySteering::Output last;
    int frames = 0;
    for (; frames < 60 * 20 && !steering.arrived(); ++frames) {
        const AutoplaySteering::Output out = steering.Steer(body.state, nullptr, 1.0f / 60);
        // Smooth: neither axis jumps from one frame to the next.
        EXPECT_LE(std::fabs(out.horizontal - last.horizontal), 0.121f);
        EXPECT_LE(std::fabs(out.vertical - last.vertical), 0.121f);
        EXPECT_LE(std::fabs(out.horizontal), 1.0f);
        EXPECT_LE(out.vertical, 1.0f);
        last = out;
        body.Apply(out, 1.0f / 60);
    }
    EXPECT_TRUE(steering.arrived());
    EXPECT_LT(glm::distance(body.state.position, Vector3(-20, 0, -15)), 1.0f);
    EXPECT_LT(frames, 60 * 6) << "25 m at up to 10 m/s should take a few seconds";
    // At rest again the stick comes back to the middle smoothly.
    AutoplaySteering::Output rest = steering.Steer(body.state, nullptr, 1.0f / 60);
    for (int i = 0; i < 30; ++i) rest = steering.Steer(body.state, nullptr, 1.0f / 60);
    EXPECT_EQ(rest.horizontal, 0);
    EXPECT_EQ(rest.vertical, 0);
}

TEST(AutoplaySteering, AStuckBodyIsBackedUpAndSideSteppedThenGivenUp) {
    AutoplaySteering steering;
    steering.giveUpSeconds = 8;
    Body body;
    body.frozen = true;  // against a wall: no input moves it
    steering.SetTarget(Vector3(0, 0, 30), 0.5f, true);
    bool backedUp = false, sideStepped = false;
    int frames = 0;
    for (; frames < 60 * 12 && !steering.gaveUp(); ++frames) {
        const AutoplaySteering::Output out = steering.Steer(body.state, nullptr, 1.0f / 60);
        backedUp = backedUp || out.vertical < -0.3f;
        sideStepped = sideStepped || std::fabs(out.horizontal) > 0.9f;  // the target lies dead ahead
    }
    EXPECT_TRUE(backedUp);
    EXPECT_TRUE(sideStepped);
    EXPECT_TRUE(steering.gaveUp());
    EXPECT_NEAR(frames, 8 * 60, 2);
    EXPECT_GE(steering.stuckCount(), 3);
    // A new target starts afresh.
    steering.SetTarget(Vector3(30, 0, 0), 0.5f, true);
    EXPECT_FALSE(steering.gaveUp());
    EXPECT_EQ(steering.stuckCount(), 0);
}

struct TrunkCase {
    std::string what;
    float noseHeight;        // forward's height: 1 up the trunk, -1 down
    float descentPerSecond;  // how far the stick takes the body down
    bool turnsAway;
    float run;  // the run axis's sign on the way down
    Vector3 target{12, 0, 5};
};

// On a trunk with the target below: it goes down (backward with the nose up, forward with it
// down), and where that no longer lowers it (the trunk's foot) it turns about the trunk.
TEST(AutoplaySteering, OnATrunkItGoesDownAndTurnsAwayAtTheFoot) {
    const TrunkCase cases[] = {
        {"nose up, stuck at the foot", 1, 0.0f, true, -1},
        {"nose up, barely sliding", 1, 0.1f, true, -1},
        {"nose up, climbing down", 1, 1.5f, false, -1},
        {"nose down, running down", -1, 1.5f, false, 1},
        // A target far across, a little above the squirrel's height on the trunk: it comes down.
        {"a far target a little higher", 1, 1.5f, false, -1, {40, 5, 30}},
    };
    for (const TrunkCase& c : cases) {
        AutoplaySteering steering;
        AutoplaySteering::Body body{{0, 4, 0}, {0, c.noseHeight, 0}, true};
        steering.SetTarget(c.target, 0.5f, true);
        bool wentDown = false, turnedAway = false;
        for (int frame = 0; frame < 60 * 3; ++frame) {
            const AutoplaySteering::Output out = steering.Steer(body, nullptr, 1.0f / 60);
            wentDown = wentDown || out.vertical * c.run > 0.5f;
            turnedAway = turnedAway || out.horizontal > 0.9f;
            body.position.y -= c.descentPerSecond / 60;
        }
        EXPECT_TRUE(wentDown) << c.what;
        EXPECT_EQ(turnedAway, c.turnsAway) << c.what;
    }
}

}  // namespace
}  // namespace autoplay_test
