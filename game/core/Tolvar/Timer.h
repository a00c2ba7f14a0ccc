/*
 * Holds a countdown's interval, remaining time and pause state, with queries derived from them on
 * demand. Expiry and pausing are separate: a paused timer keeps its remaining time and can still
 * report expired.
 */
#pragma once

namespace Tolvar {

// A countdown in seconds, advanced by Tick.
class Timer {
public:
    enum class StartState { Full = 0, Expired = 1 };
    static constexpr float minimum = 0;

    Timer(float interval, StartState startState);
    Timer(float interval, float timeLeft);

    bool Expired() const;
    bool IsPaused() const { return isPaused_; }
    void SetIsPaused(bool paused) { isPaused_ = paused; }
    float TimeLeft() const { return timeLeft_; }
    float TimePassed() const { return interval_ - timeLeft_; }
    // An interval of 0 or less counts as finished, giving 0 left and 1 passed without a division.
    float TimeLeftNormalized() const { return interval_ <= 0 ? 0 : timeLeft_ / interval_; }
    float TimePassedNormalized() const { return interval_ <= 0 ? 1 : (interval_ - timeLeft_) / interval_; }
    float Interval() const { return interval_; }
    // The remaining time stays as it is until the next running Tick clamps it. With 8 left, a new
    // interval of 5 makes TimePassed -3 until then.
    void SetInterval(float interval) { interval_ = interval; }

    void Tick(float deltaTime);
    void Restart();
    void Restart(float newInterval);
    void Restart(float newInterval, float timePassed);
    void Pause() { isPaused_ = true; }
    void Resume() { isPaused_ = false; }
    void SetToZero();

private:
    float interval_ = 1;
    float timeLeft_ = 0;
    StartState startState_ = StartState::Expired;
    bool isFirstPass_ = true;
    bool isPaused_ = false;
};

}  // namespace Tolvar
