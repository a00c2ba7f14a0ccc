/*
 * Shows how far a run has come, in one of two ways chosen by terminal_. On a terminal Frame
 * redraws a single line at intervals of real time, Clear makes room for other output and Finish
 * closes the line. Elsewhere Frame prints a line at each simulated hour and the other two do
 * nothing.
 */
#include "apps/hollowtail/ProgressLine.h"

#include <unistd.h>

#include <cmath>

bool ProgressLine::IsTerminal(std::FILE* out) { return isatty(fileno(out)) == 1; }

std::string ProgressLine::SimulatedTime(double gameSeconds) {
    // A sum of frame times lands a hair below a whole minute: do not show 02:59 for 03:00.
    const double days = (gameSeconds + 1e-6) / kDaySeconds;
    // For 5400 s days is 1.5, so day is 1 and minutes is 0.5 * 1440 = 720, shown as "day 2 12:00".
    const auto day = static_cast<long long>(std::floor(days));
    const auto minutes = static_cast<long long>(std::floor((days - static_cast<double>(day)) * 24 * 60));
    char text[64];
    std::snprintf(text, sizeof text, "day %lld %02lld:%02lld", day + 1, minutes / 60, minutes % 60);
    return text;
}

std::string ProgressLine::Line(double gameSeconds, int level, const std::string& quest, const std::string& activity) {
    return SimulatedTime(gameSeconds) + "  level " + std::to_string(level) + "  quest " + quest + "  " + activity;
}

void ProgressLine::Frame(double gameSeconds, int level, const std::string& quest, const std::string& activity) {
    if (terminal_) {
        // Looking at the clock every frame would cost more than the line is worth.
        if (++calls_ % 64 != 0) return;
        const auto now = std::chrono::steady_clock::now();
        // A cleared line is redrawn without waiting for the 250 ms.
        if (drawn_ && !cleared_ && now - lastDraw_ < std::chrono::milliseconds(250)) return;
        lastDraw_ = now;
        std::string line = Line(gameSeconds, level, quest, activity);
        // Cut and padded to the same width, so a shorter line covers all of a longer one before
        // it.
        if (line.size() > 110) line.resize(110);
        std::fprintf(out_, "\r%-110s", line.c_str());
        std::fflush(out_);
        drawn_ = true;
        cleared_ = false;
        return;
    }
    // A frame that crosses several hours prints one line, and the loop moves nextHour_ past them
    // all.
    if (gameSeconds + 1e-9 < nextHour_) return;
    while (nextHour_ <= gameSeconds + 1e-9) nextHour_ += kHourSeconds;
    std::fprintf(out_, "%s\n", Line(gameSeconds, level, quest, activity).c_str());
    std::fflush(out_);
}

void ProgressLine::Clear() {
    if (!terminal_ || !drawn_ || cleared_) return;
    std::fprintf(out_, "\r%-110s\r", "");
    std::fflush(out_);
    cleared_ = true;
}

void ProgressLine::Finish() {
    if (!terminal_ || !drawn_ || cleared_) return;
    std::fprintf(out_, "\n");
    std::fflush(out_);
    // Keeps a later Clear from blanking the line after the finished one.
    drawn_ = false;
}
