/*
 * Starts a program with posix_spawn and collects its end with waitpid. The system hands out an
 * ended child's status once, so Wait and Running store it in status_ and answer from there
 * afterwards; WaitFor and Kill build on those two.
 */
#include "tests/scenarios/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace scenario_test {
namespace {

// Exit code 3 gives 3; death by SIGKILL, signal 9, gives 137.
int StatusCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> args, const std::string& log) {
    // The pointers lead into args, which must outlive the spawn call.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // Output is opened first, so errors share its log.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0 && !status_) Kill();
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept : pid_(other.pid_), status_(other.status_) {
    // Keeps the moved-from object's destructor from killing the child.
    other.pid_ = -1;
}

int ChildProcess::Wait() {
    if (!status_) {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        status_ = StatusCode(status);
    }
    return *status_;
}

std::optional<int> ChildProcess::WaitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (Running()) {
        // Checked after Running, so a limit of zero still catches a child that has ended.
        if (std::chrono::steady_clock::now() >= end) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

bool ChildProcess::Running() {
    if (status_) return false;
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
    status_ = StatusCode(status);
    return false;
}

void ChildProcess::Signal(int signal) { ::kill(pid_, signal); }

int ChildProcess::Kill() {
    ::kill(pid_, SIGKILL);
    return Wait();
}

}  // namespace scenario_test
