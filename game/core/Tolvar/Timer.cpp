/*
 * Counts time down from an interval to zero. The first Tick after construction with a StartState
 * only sets the starting time and subtracts nothing; later ticks subtract until the timer expires.
 */
#include "game/core/Tolvar/Timer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tolvar {

namespace {

// Equal to zero within the larger of a relative 1e-6 and eight of the smallest floats.
bool ApproximatelyZero(float value) {
    // The relative part shrinks with the value itself, so in effect only zero and magnitudes below
    // about 1.1e-44 pass.
    const float tolerance = std::max(1e-6f * std::fabs(value), std::numeric_limits<float>::denorm_min() * 8);
    return std::fabs(value) < tolerance;
}

}  // namespace

Timer::Timer(float interval, StartState startState)
    : interval_(interval), timeLeft_(startState == StartState::Full ? interval : 0), startState_(startState) {}

Timer::Timer(float interval, float timeLeft) : interval_(interval), timeLeft_(timeLeft), isFirstPass_(false) {}

bool Timer::Expired() const {
    // Before the first Tick the start state decides, so a Full timer with interval 0 is not yet
    // expired.
    if (isFirstPass_) return startState_ == StartState::Expired;
    return timeLeft_ <= minimum || ApproximatelyZero(timeLeft_);
}

void Timer::Tick(float deltaTime) {
    if (isFirstPass_) {
        timeLeft_ = startState_ == StartState::Full ? interval_ : 0;
        isFirstPass_ = false;
        return;
    }
    if (isPaused_ || Expired()) return;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. With 0.3 left, a tick of 0.5 gives 0.
    timeLeft_ = std::clamp(timeLeft_ - deltaTime, minimum, std::max(minimum, interval_));
}

void Timer::Restart() {
    isFirstPass_ = false;
    isPaused_ = false;
    startState_ = StartState::Full;
    timeLeft_ = interval_;
}

void Timer::Restart(float newInterval) {
    interval_ = newInterval;
    Restart();
}

// Unlike the other restarts, this one leaves a paused timer paused. An interval of 10 with 4
// passed leaves 6, and with 12 passed leaves 0.
void Timer::Restart(float newInterval, float timePassed) {
    isFirstPass_ = false;
    interval_ = newInterval;
    timeLeft_ = newInterval - std::clamp(timePassed, minimum, std::max(minimum, newInterval));
}

void Timer::SetToZero() {
    isFirstPass_ = false;
    timeLeft_ = 0;
}

}  // namespace Tolvar
