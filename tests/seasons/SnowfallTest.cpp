/*
 * Checks where falling snow is placed and when its particles play. Each test builds its own
 * Snowfall, whose constructor wires the script to a target and a particle system and takes one
 * world step, so the checks start with the snow placed and playing. A test then moves the target,
 * changes the player's insideHouse flag or lets time pass, and steps the world before it looks
 * again.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/SnowflakesScript.h"
#include "tests/seasons/SeasonWorld.h"

namespace {

using engine::Vector3;

struct Snowfall {
    Snowfall() {
        w.seasons().snowFlakesInterval_secs = 10;
        target = &w.game.world->CreateObject("Camera");
        target->transform().SetPosition(Vector3(3, 1, 0));
        target->transform().SetForward(Vector3(1, 0, 0));
        auto& o = w.game.world->CreateObject("Snowflakes");
        // The object stays inactive until target and particles are set, so the script has both
        // when it is activated.
        o.Activate(false);
        particles = &w.game.world->CreateObject("Particles", &o.transform()).Attach<engine::ParticleSystem>();
        particles->loop = true;
        snow = &o.Attach<SnowflakesScript>();
        snow->target = target;
        snow->snowflakesParticle = particles;
        o.Activate(true);
        w.game.world.Step();
    }
    test::SeasonWorld w;
    engine::SceneObject* target = nullptr;
    engine::ParticleSystem* particles = nullptr;
    SnowflakesScript* snow = nullptr;
};

TEST(SnowfallTest, ItSnowsOutdoorsInTurnsAndFollowsItsTarget) {
    Snowfall s;
    EXPECT_TRUE(s.particles->isPlaying());
    EXPECT_NEAR(engine::Distance(s.snow->transform().position(), Vector3(13, 6, 0)), 0, 1e-4)
        << "10 ahead of the target and 5 above it";
    s.target->transform().SetPosition(Vector3(0, 0, 0));
    s.w.game.world.Step();
    EXPECT_NEAR(engine::Distance(s.snow->transform().position(), Vector3(10, 5, 0)), 0, 1e-4);
    s.w.game.world.StepSeconds(10);
    EXPECT_FALSE(s.particles->isPlaying()) << "a dry spell";
    s.w.game.world.StepSeconds(10);
    EXPECT_TRUE(s.particles->isPlaying());
}

TEST(SnowfallTest, ItStopsInsideAHomeAndResumesOutside) {
    Snowfall s;
    s.w.game.player->insideHouse = true;
    s.w.game.world.Step();
    EXPECT_FALSE(s.particles->isPlaying());
    s.w.game.world.StepSeconds(30);
    EXPECT_FALSE(s.particles->isPlaying()) << "no snow indoors however long";
    s.w.game.player->insideHouse = false;
    s.w.game.world.Step(2);
    // The test reads whose turn it is instead of assuming it, then expects the opposite one
    // interval of 10 seconds later.
    const bool enabled = s.snow->snowFlakesEnabled;
    EXPECT_EQ(s.particles->isPlaying(), enabled);
    s.w.game.world.StepSeconds(10);
    EXPECT_EQ(s.particles->isPlaying(), !enabled) << "the turns go on outside";
}

TEST(SnowfallTest, WithoutATargetItFollowsTheMainCamera) {
    Snowfall s;
    s.snow->target = nullptr;
    auto& camera = s.w.game.world->CreateObject("Main");
    camera.SetTag("MainCamera");
    camera.Attach<engine::Camera>();
    camera.transform().SetPosition(Vector3(0, 10, 0));
    s.w.game.world.Step();
    // The camera's default forward is +z: (0, 10, 0) plus 10 ahead and 5 up gives (0, 15, 10).
    EXPECT_NEAR(engine::Distance(s.snow->transform().position(), Vector3(0, 15, 10)), 0, 1e-4);
}

}  // namespace
