#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// An effect the renderer emits particles for while it plays. A system that does not loop
// stops by itself `duration` seconds of game time after Play().
class ParticleSystem : public Component {
public:
    std::string effect;  // the effect asset the renderer draws
    float duration = 1;
    bool loop = false;
    bool playOnAwake = false;

    void Visit(FieldVisitor& v) override;
    void OnCreate() override;
    void OnDeactivate() override;
    void OnFrame() override;

    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    // Seconds since the last Play().
    float elapsed() const { return elapsed_; }
    std::int64_t playCount() const { return playCount_; }

private:
    bool playing_ = false;
    float elapsed_ = 0;
    std::int64_t playCount_ = 0;
};

}  // namespace engine
