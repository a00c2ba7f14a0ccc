#pragma once

#include <cstdint>

namespace engine {

// The world's clocks, advanced by World::Step. Game code reads time here and never from a
// system clock. During the fixed step, frameTime() is the fixed step length and time() the
// fixed-step time, as a fixed-update routine expects.
class Time {
public:
    float frameTime() const { return inFixedStep_ ? fixedStep_ : frameTime_; }
    float realFrameTime() const { return realFrameTime_; }
    // The frame's unscaled length exactly as it was stepped (recordings replay it).
    double realFrameSeconds() const { return realFrameSeconds_; }
    float fixedStep() const { return fixedStep_; }
    void SetFixedStep(float seconds) { fixedStep_ = seconds; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Game (scaled) time in seconds since start-up.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    double fixedTime() const { return fixedTime_; }
    // Unscaled time in seconds since start-up.
    double realTime() const { return realtime_; }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // The longest stretch of game time one frame's fixed steps may catch up.
    static constexpr float kMaximumCatchUp = 1.0f / 3.0f;

private:
    friend class World;
    float frameTime_ = 0;
    float realFrameTime_ = 0;
    double realFrameSeconds_ = 0;
    float fixedStep_ = 0.02f;
    float timeScale_ = 1;
    double time_ = 0;
    double fixedTime_ = 0;
    double realtime_ = 0;
    double fixedAccumulator_ = 0;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
