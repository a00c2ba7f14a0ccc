#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace scenario_test {

// A child process running a program with its output and errors in `log`.
class ChildProcess {
public:
    ChildProcess(std::vector<std::string> args, const std::string& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ChildProcess(ChildProcess&& other) noexcept;
    ChildProcess& operator=(ChildProcess&&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit code, or 128 + the signal that ended it.
    int Wait();
    // Waits at most `limit`; nothing if it still runs then.
    std::optional<int> WaitFor(std::chrono::milliseconds limit);
    bool Running();
    void Signal(int signal);
    int Kill();

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

}  // namespace scenario_test
