#pragma once

#include <CLI/CLI.hpp>

#include <string>

// hollowtail-save's command line: one table for parsing, --help and the manual page.
struct SaveCommand {
    std::string file;
    bool compact = false;
    std::string folder;
    CLI::App* dump = nullptr;
    CLI::App* verify = nullptr;
};

class SaveCommandLine {
public:
    // Adds the subcommands, their arguments, --version and the exit codes to `app`.
    static void Describe(CLI::App& app, SaveCommand& command);
};
