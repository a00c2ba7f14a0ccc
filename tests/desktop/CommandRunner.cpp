/*
 * Runs a command through popen under the timeout utility and returns its merged output; the exit
 * code stays -1 if no pipe opens or the shell does not exit normally.
 */
#include "tests/desktop/CommandRunner.h"

#include <sys/wait.h>

#include <cstdio>

CommandRunner::Result CommandRunner::Run(const std::string& command, int timeoutSeconds) {
    Result result;
    std::string full = "timeout " + std::to_string(timeoutSeconds) + " " + command + " 2>&1";
    FILE* pipe = popen(full.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) result.output.append(buffer, n);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}
