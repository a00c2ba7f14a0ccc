#pragma once

#include <CLI/CLI.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Writes a manual page (roff, man macros) from a program's command-line table: the synopsis,
// the description, every option and subcommand with its help text, and the exit codes of
// the table's footer. `sections` add prose the table does not hold (FILES, SEE ALSO...):
// paragraphs split by blank lines; a paragraph of several lines is a tagged one, its first
// line the tag.
class ManPageWriter {
public:
    struct Page {
        std::string name;                                           // the program, e.g. "hollowtail"
        int section = 1;                                            // 1 commands, 6 games
        std::string summary;                                        // the NAME line after the dash
        std::string version;                                        // shown in the footer line
        std::vector<std::pair<std::string, std::string>> sections;  // heading, paragraphs
    };

    static std::string Write(const CLI::App& app, const Page& page);
    // Text made safe for roff: backslashes and dashes escaped, no line starting a request.
    static std::string Escape(std::string_view text);

private:
    static void WriteOptions(std::string& out, const CLI::App& app);
    static void WriteCommands(std::string& out, const CLI::App& app);
    static void WriteExitCodes(std::string& out, const std::string& footer);
};
