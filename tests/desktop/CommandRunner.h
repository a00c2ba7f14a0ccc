#pragma once

#include <string>

// Runs a shell command with a time limit (seconds) and captures its output and error.
class CommandRunner {
public:
    struct Result {
        int exitCode = -1;
        std::string output;
    };
    static Result Run(const std::string& command, int timeoutSeconds = 60);
};
