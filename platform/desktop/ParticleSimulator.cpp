/*
 * Keeps one emitter per particle system and moves its particles on the CPU. Advance is the
 * per-frame entry: it emits for playing systems in the style StyleOf picks, then ages, moves and
 * removes particles, and drops emitters whose system was not found. Live hands out pointers into
 * the emitters' vectors, so they hold only until the next Advance.
 */
#include "platform/desktop/ParticleSimulator.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace platform {

ParticleSimulator::Style ParticleSimulator::StyleOf(const engine::ParticleSystem& system) {
    const std::string& e = system.effect;
    auto starts = [&](const char* prefix) { return e.rfind(prefix, 0) == 0; };
    // A puff: born in a cube of side `spread`, its velocity strays as far.
    auto puff = [](engine::Vector4 color, engine::Vector3 velocity, float spread, float rate, float life, float size) {
        return Style{color, velocity, engine::Vector3(spread), spread, rate, life, size};
    };
    // At 500 flakes a second living 7 seconds on average, one snow system settles near 3500
    // particles, each falling about 10 units.
    if (starts("Snow")) return {{1, 1, 1, 0.9f}, {0, -1.4f, 0}, {36, 8, 36}, 0.35f, 500, 7, 0.07f};
    if (starts("Dust")) return puff({0.55f, 0.45f, 0.3f, 0.7f}, {0, 0.6f, 0}, 0.6f, 40, 0.8f, 0.25f);
    if (starts("Sparkle")) return puff({1, 0.85f, 0.3f, 1}, {0, 1.5f, 0}, 0.8f, 50, 0.7f, 0.1f);
    if (starts("Frost")) return puff({0.7f, 0.88f, 1, 1}, {0, 0.9f, 0}, 0.5f, 40, 0.9f, 0.09f);
    if (starts("Splash")) return puff({0.6f, 0.75f, 1, 0.8f}, {0, 2.5f, 0}, 1.2f, 60, 0.6f, 0.1f);
    if (starts("Smoke")) return puff({0.5f, 0.5f, 0.5f, 0.5f}, {0, 0.8f, 0}, 0.3f, 20, 2.5f, 0.6f);
    return puff({1, 1, 1, 0.7f}, {0, 1, 0}, 0.5f, 30, 1, 0.2f);
}

// An xorshift generator: a zero state would stay zero for ever, so the seed must not be zero. The
// low 24 bits fit a float exactly, and the result runs from 0 to 1 with both ends possible.
float ParticleSimulator::Random01() {
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    return static_cast<float>(random_ & 0xffffff) / static_cast<float>(0xffffff);
}

void ParticleSimulator::Emit(Emitter& emitter, const Style& style, const engine::Vector3& origin, float frameTime) {
    // The fraction left over carries to the next frame, so slow rates still emit: 20 a second at
    // 0.016 s adds 0.32 a frame, giving the first particle on the fourth frame with 0.28 left.
    emitter.pending += style.rate * frameTime;
    for (; emitter.pending >= 1; emitter.pending -= 1) {
        Particle p;
        const engine::Vector3 where(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
        const engine::Vector3 stray(Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f);
        p.position = origin + where * style.area;
        // The stray is at most half of drift each way, so snow with 0.35 falls at 1.225 to 1.575
        // units a second.
        p.velocity = style.velocity + stray * style.drift;
        p.color = style.color;
        // Lives vary from 0.7 to 1.3 times the style's, so particles born together don't vanish
        // together; smoke lasts 1.75 to 3.25 seconds.
        p.life = style.life * (0.7f + 0.6f * Random01());
        p.size = style.size;
        emitter.particles.push_back(p);
    }
}

void ParticleSimulator::Advance(engine::World& world, float frameTime) {
    for (auto& [system, emitter] : emitters_) emitter.seen = false;
    for (engine::ParticleSystem* system : world.FindAllOfType<engine::ParticleSystem>()) {
        Emitter& emitter = emitters_[system];
        emitter.seen = true;
        // A stopped or disabled system is still marked as seen, so it gains no particles but keeps
        // those it has until they expire.
        if (system->isPlaying() && system->activeAndEnabled())
            Emit(emitter, StyleOf(*system), system->transform().position(), frameTime);
    }
    // The system pointer serves only as a key and is not dereferenced here, since the object
    // behind it may be gone.
    for (auto it = emitters_.begin(); it != emitters_.end();) {
        Emitter& emitter = it->second;
        for (Particle& p : emitter.particles) {
            p.age += frameTime;
            p.position += p.velocity * frameTime;
        }
        std::erase_if(emitter.particles, [](const Particle& p) { return p.age >= p.life; });
        // A system that is gone takes its particles with it.
        it = emitter.seen ? std::next(it) : emitters_.erase(it);
    }
}

std::vector<const ParticleSimulator::Particle*> ParticleSimulator::Live() const {
    std::vector<const Particle*> out;
    for (const auto& [system, emitter] : emitters_) {
        for (const Particle& p : emitter.particles) out.push_back(&p);
    }
    return out;
}

std::size_t ParticleSimulator::liveCount() const {
    std::size_t n = 0;
    for (const auto& [system, emitter] : emitters_) n += emitter.particles.size();
    return n;
}

}  // namespace platform
