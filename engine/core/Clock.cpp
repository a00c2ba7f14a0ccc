/*
 * Tells the time from a simulated start plus game time, a fixed value or the system clock.
 * UnixSeconds picks the source, and Now turns its result into calendar fields.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/Time.h"

namespace engine {

std::int64_t Clock::UnixSeconds() const {
    // Simulate sets fixed_ along with simulated_, so the start is present here. A start of 1000
    // and a real time of 2.7 give 1002.
    if (simulated_) return *fixed_ + static_cast<std::int64_t>(std::floor(simulated_->realTime()));
    if (fixed_) return *fixed_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DateTime Clock::Now() const {
    if (fixed_) return ToDateTime(UnixSeconds(), utcOffset_);
    std::time_t t = static_cast<std::time_t>(UnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime Clock::ToDateTime(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
    // Shifting first makes gmtime_r yield local fields: 0 with an offset of 3600 reads 01:00:00.
    std::time_t t = static_cast<std::time_t>(unixSeconds + utcOffsetSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

void Clock::SetFixed(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
    simulated_ = nullptr;
    fixed_ = unixSeconds;
    utcOffset_ = utcOffsetSeconds;
}

void Clock::Simulate(std::int64_t startUnixSeconds, const Time& time, std::int64_t utcOffsetSeconds) {
    fixed_ = startUnixSeconds;
    utcOffset_ = utcOffsetSeconds;
    simulated_ = &time;
}

void Clock::Advance(std::int64_t seconds) {
    // On the system clock, this freezes time at the present moment before advancing it.
    if (!fixed_) fixed_ = UnixSeconds();
    *fixed_ += seconds;
}

}  // namespace engine
