#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The debug log. Game code writes plain lines; sinks decide where they go. The default sink
// prints to standard error; tests install a LogCapture to read what was written.
class Debug {
public:
    using Sink = std::function<void(const LogLine&)>;

    static void Log(std::string_view text);
    static void Warn(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the sink; returns the previous one so that it can be restored.
    static Sink SetSink(Sink sink);
    static void PrintToStderr(const LogLine& line);
};

// Captures every log line written while it lives; restores the previous sink afterwards.
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    std::size_t Count(std::string_view text) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<LogLine> lines_;
    Debug::Sink previous_;
    bool alsoPrint_;
};

}  // namespace engine
