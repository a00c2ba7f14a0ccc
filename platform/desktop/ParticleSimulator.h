#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class ParticleSystem;
class World;
}  // namespace engine

namespace platform {

// Simple CPU particles for the world's particle systems: each playing system emits from its
// object's position; the look (colour, rise or fall, spread) follows the effect's name
// ("Snow...", "Dust...", "Sparkle...", "Frost...", "Splash...", "Smoke...", anything else a soft white
// puff). Snow is born over a wide flat box around the emitter and drifts down, so a system
// kept in front of the camera snows all around it. Particles live on after their system
// stops and advance with scaled game time.
class ParticleSimulator {
public:
    struct Particle {
        engine::Vector3 position{0};
        engine::Vector3 velocity{0};
        engine::Vector4 color{1};
        float age = 0;
        float life = 1;
        float size = 0.2f;
    };

    void Advance(engine::World& world, float frameTime);
    // Every live particle, for drawing: the pointers are owned by the simulator and valid
    // until the next Advance.
    std::vector<const Particle*> Live() const;
    std::size_t liveCount() const;

private:
    struct Style {
        engine::Vector4 color;
        engine::Vector3 velocity;
        engine::Vector3 area;  // size of the box particles are born in, around the emitter
        float drift;           // how far a particle's velocity strays from `velocity`
        float rate;            // per second
        float life;
        float size;
    };
    struct Emitter {
        std::vector<Particle> particles;
        float pending = 0;
        bool seen = false;
    };
    static Style StyleOf(const engine::ParticleSystem& system);
    void Emit(Emitter& emitter, const Style& style, const engine::Vector3& origin, float frameTime);
    float Random01();

    std::unordered_map<const engine::ParticleSystem*, Emitter> emitters_;
    std::uint32_t random_ = 0x9e3779b9u;
};

}  // namespace platform
