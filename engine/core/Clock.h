#pragma once

#include <cstdint>
#include <optional>

namespace engine {

class Time;

struct DateTime {
    int year = 1970, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The local date and time as the game sees it. Reads the system clock unless a test or tool
// fixes it (fixed time can then be advanced by hand) or simulates it from the game time.
class Clock {
public:
    // Seconds since the Unix epoch.
    std::int64_t UnixSeconds() const;
    // Local calendar time (the process's time zone, or the fixed offset).
    DateTime Now() const;
    static DateTime ToDateTime(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds);

    void SetFixed(std::int64_t unixSeconds, std::int64_t utcOffsetSeconds = 0);
    void Advance(std::int64_t seconds);
    void UseSystemClock() {
        fixed_.reset();
        simulated_ = nullptr;
    }
    // A simulated clock (headless runs, recordings): `startUnixSeconds` plus the unscaled
    // game time of `time`, so that runs with the same input see the same dates.
    void Simulate(std::int64_t startUnixSeconds, const Time& time, std::int64_t utcOffsetSeconds = 0);
    bool simulated() const { return simulated_ != nullptr; }

private:
    std::optional<std::int64_t> fixed_;
    const Time* simulated_ = nullptr;
    std::int64_t utcOffset_ = 0;
};

}  // namespace engine
