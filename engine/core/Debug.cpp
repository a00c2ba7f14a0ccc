/*
 * Sends log lines through a single replaceable sink that starts out printing to standard error.
 * Log, Warn and Error only pick the level; Write builds the line and hands it over. LogCapture
 * installs a sink that stores lines and puts the previous one back on destruction, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

Debug::Sink& CurrentSink() {
    // Built on first use, so a line logged during another file's static initialisation already
    // finds a sink.
    static Debug::Sink sink = &Debug::PrintToStderr;
    return sink;
}

}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::Warn(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    // An empty sink drops the line.
    if (auto& sink = CurrentSink()) sink(LogLine{level, std::string(text)});
}

Debug::Sink Debug::SetSink(Sink sink) { return std::exchange(CurrentSink(), std::move(sink)); }

void Debug::PrintToStderr(const LogLine& line) {
    const char* prefix = line.level == LogLevel::Error     ? "[error] "
                         : line.level == LogLevel::Warning ? "[warning] "
                                                           : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.text.c_str());
}

LogCapture::LogCapture(bool alsoPrint) : alsoPrint_(alsoPrint) {
    previous_ = Debug::SetSink([this](const LogLine& line) {
        lines_.push_back(line);
        if (alsoPrint_ && previous_) previous_(line);
    });
}

LogCapture::~LogCapture() { Debug::SetSink(std::move(previous_)); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

std::size_t LogCapture::Count(std::string_view text) const {
    std::size_t n = 0;
    for (const auto& line : lines_) {
        // Compares whole lines: "door" does not match "door open".
        if (line.text == text) ++n;
    }
    return n;
}

}  // namespace engine
