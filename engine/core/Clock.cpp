#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::int64_t Clock::UnixSeconds() const {
    if (fixed_) return *fixed_;
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

DateTime Clock::Now() const {
    if (fixed_) return ToDateTime(*fixed_, utcOffset_);
    std::time_t t = static_cast<std::time_t>(UnixSeconds());
    std::tm local{};
    localtime_r(&t, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

DateTime Clock::ToDateTime(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds + utcOffsetSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    return {utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec};
}

void Clock::SetFixed(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds) {
    fixed_ = unixSeconds;
    utcOffset_ = utcOffsetSeconds;
}

void Clock::Advance(std::int64_t seconds) {
    if (!fixed_) fixed_ = UnixSeconds();
    *fixed_ += seconds;
}

}  // namespace engine
