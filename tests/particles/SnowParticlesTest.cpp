/*
 * Runs a looping "Snow" effect in a small test world and checks where the live flakes are and how
 * they move. The fixture starts the emitter, then advances the world and the particle simulator
 * together in equal frames before each check.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "platform/desktop/ParticleSimulator.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Vector3;

struct SnowWorld {
    SnowWorld() {
        auto& o = world->CreateObject("Snowfall");
        snow = &o.Attach<engine::ParticleSystem>();
        snow->effect = "Snow";
        snow->loop = true;
        world.Step();
        snow->Play();
    }
    void Advance(double seconds) {
        // Whole frames are run until the time is covered, the world's step before the simulator's,
        // so the particles see the emitter where that frame left it.
        for (double t = 0; t < seconds; t += test::TestWorld::kFrame) {
            world.Step();
            particles.Advance(world.world(), static_cast<float>(test::TestWorld::kFrame));
        }
    }
    test::TestWorld world;
    engine::ParticleSystem* snow = nullptr;
    platform::ParticleSimulator particles;
};

TEST(SnowParticlesTest, FlakesFallAllAroundTheEmitterAndNeverRise) {
    SnowWorld w;
    w.Advance(2);
    ASSERT_GT(w.particles.liveCount(), 500u);
    float widest = 0;
    for (const auto* p : w.particles.Live()) {
        EXPECT_LT(p->velocity.y, 0) << "snow falls";
        EXPECT_LT(std::abs(p->position.x), 20.0f);
        EXPECT_LT(std::abs(p->position.z), 20.0f);
        widest = std::max(widest, std::abs(p->position.x));
    }
    EXPECT_GT(widest, 12) << "spread wide enough to surround the camera";
}

TEST(SnowParticlesTest, NewFlakesAreBornWhereTheEmitterHasMoved) {
    SnowWorld w;
    w.Advance(0.5);
    w.snow->transform().SetPosition(Vector3(100, 0, 0));
    const std::size_t before = w.particles.liveCount();
    w.Advance(0.5);
    std::size_t nearNew = 0;
    // Flakes left around the old place, x = 0, fall outside 80 to 120 and are not counted.
    for (const auto* p : w.particles.Live()) nearNew += std::abs(p->position.x - 100) < 20 ? 1 : 0;
    EXPECT_GT(nearNew, before / 2);
    // The effect loops, so it has to be stopped before the count can reach zero.
    w.snow->Stop();
    w.Advance(10);
    EXPECT_EQ(w.particles.liveCount(), 0u) << "stopped snow settles and is gone";
}

}  // namespace
