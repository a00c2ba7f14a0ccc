/*
 * Writes a manual page in roff from a CLI11 app, so the page follows the options as they are
 * declared. Write builds one string from top to bottom, and the helpers append their sections to
 * it or add nothing when there is nothing to list. Text from the app and the page goes through
 * Escape, while the macros and font changes around it are added raw, so the two must not be joined
 * before escaping.
 */
#include "ManPageWriter.h"

#include <cctype>
#include <sstream>

namespace {

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// "--name" and its value's type as --help shows them, in bold and italics.
std::string OptionTerm(const CLI::Option& option) {
    // Long names come before short ones, so an option -s, --seed of type UINT gives "--seed, -s
    // UINT".
    std::string term;
    for (const std::string& name : option.get_lnames()) {
        if (!term.empty()) term += ", ";
        term += "\\fB" + ManPageWriter::Escape("--" + name) + "\\fR";
    }
    for (const std::string& name : option.get_snames()) {
        if (!term.empty()) term += ", ";
        term += "\\fB" + ManPageWriter::Escape("-" + name) + "\\fR";
    }
    // A plain flag takes no value and has type size 0, so no type is shown for it.
    if (option.get_type_size() != 0 && !option.get_type_name().empty())
        term += " \\fI" + ManPageWriter::Escape(option.get_type_name()) + "\\fR";
    return term;
}

std::vector<const CLI::Option*> Flags(const CLI::App& app) {
    // An option with both a dashed and a positional name counts as a flag here and is left out of
    // Positionals.
    return app.get_options([](const CLI::Option* o) { return o->nonpositional(); });
}

std::vector<const CLI::Option*> Positionals(const CLI::App& app) {
    return app.get_options([](const CLI::Option* o) { return !o->nonpositional(); });
}

}  // namespace

std::string ManPageWriter::Escape(std::string_view text) {
    std::string out;
    bool lineStart = true;
    for (char c : text) {
        // roff takes a line that begins with a dot or an apostrophe as a request. The zero-width
        // \& in front makes ".so" print as text.
        if (lineStart && (c == '.' || c == '\'')) out += "\\&";
        lineStart = c == '\n';
        // A bare backslash would start a roff escape, and a bare hyphen may be typeset as
        // something other than the minus sign that options need.
        if (c == '\\')
            out += "\\e";
        else if (c == '-')
            out += "\\-";
        else
            out += c;
    }
    return out;
}

std::string ManPageWriter::Write(const CLI::App& app, const Page& page) {
    std::string out;
    // The empty third argument is the page's date. Section 6 is the manual's section for games.
    out += ".TH " + Escape(Upper(page.name)) + " " + std::to_string(page.section) + " \"\" \"" +
           Escape(page.name + " " + page.version) + "\" \"" + (page.section == 6 ? "Games" : "User Commands") + "\"\n";
    out += ".SH NAME\n" + Escape(page.name) + " \\- " + Escape(page.summary) + "\n";
    out += ".SH SYNOPSIS\n.B " + Escape(page.name) + "\n";
    // The filter accepts everything, which yields the subcommands defined; without a filter CLI11
    // gives those that were parsed.
    if (!app.get_subcommands([](const CLI::App*) { return true; }).empty()) out += "\\fICOMMAND\\fR ";
    out += "[\\fIOPTION\\fR]...\n";
    out += ".SH DESCRIPTION\n" + Escape(app.get_description()) + "\n";
    WriteCommands(out, app);
    WriteOptions(out, app);
    WriteExitCodes(out, app.get_footer());
    for (const auto& [heading, text] : page.sections) {
        out += ".SH " + Escape(Upper(heading)) + "\n";
        std::istringstream lines(text);
        std::vector<std::string> paragraph;
        std::string line;
        bool first = true;
        // Writes out the collected lines. Two or more become a tagged entry with the first line as
        // its tag; a single line becomes plain text. So "A", a blank line, "foo" and "bar" give
        // the paragraph A and then the entry foo with the text bar.
        auto flush = [&] {
            if (paragraph.empty()) return;
            if (paragraph.size() > 1) {
                out += ".TP\n.B " + Escape(paragraph[0]) + "\n";
                for (std::size_t i = 1; i < paragraph.size(); ++i) out += Escape(paragraph[i]) + "\n";
            } else {
                // The heading already starts a paragraph, so only later ones need a break.
                if (!first) out += ".PP\n";
                out += Escape(paragraph[0]) + "\n";
            }
            first = false;
            paragraph.clear();
        };
        while (std::getline(lines, line)) {
            if (line.empty())
                flush();
            else
                paragraph.push_back(line);
        }
        // The last paragraph need not be followed by a blank line.
        flush();
    }
    return out;
}

void ManPageWriter::WriteOptions(std::string& out, const CLI::App& app) {
    const auto flags = Flags(app);
    if (flags.empty()) return;
    out += ".SH OPTIONS\n";
    for (const CLI::Option* option : flags)
        out += ".TP\n" + OptionTerm(*option) + "\n" + Escape(option->get_description()) + "\n";
}

void ManPageWriter::WriteCommands(std::string& out, const CLI::App& app) {
    const auto commands = app.get_subcommands([](const CLI::App*) { return true; });
    if (commands.empty()) return;
    out += ".SH COMMANDS\n";
    for (const CLI::App* command : commands) {
        out += ".TP\n\\fB" + Escape(command->get_name()) + "\\fR";
        for (const CLI::Option* positional : Positionals(*command))
            out += " \\fI" + Escape(positional->get_name(true)) + "\\fR";
        out += "\n" + Escape(command->get_description()) + "\n";
        // Indents the command's own arguments and options under its entry, up to the matching .RE.
        out += ".RS\n";
        for (const CLI::Option* positional : Positionals(*command))
            out += ".TP\n\\fI" + Escape(positional->get_name(true)) + "\\fR\n" + Escape(positional->get_description()) +
                   "\n";
        for (const CLI::Option* option : Flags(*command)) {
            // The help option would otherwise be repeated under each command.
            if (option == command->get_help_ptr()) continue;
            out += ".TP\n" + OptionTerm(*option) + "\n" + Escape(option->get_description()) + "\n";
        }
        out += ".RE\n";
    }
}

// The footer's "  N  text" lines (continued by deeper-indented lines) become a tagged list.
void ManPageWriter::WriteExitCodes(std::string& out, const std::string& footer) {
    std::istringstream lines(footer);
    std::string line;
    bool any = false;
    while (std::getline(lines, line)) {
        const std::size_t at = line.find_first_not_of(' ');
        // Blank lines and lines without indentation, such as a heading, are not part of the list.
        if (at == std::string::npos || at == 0) continue;
        const std::size_t end = line.find(' ', at);
        const std::string first = line.substr(at, end - at);
        const std::size_t textAt = end == std::string::npos ? std::string::npos : line.find_first_not_of(' ', end);
        const std::string text = textAt == std::string::npos ? std::string() : line.substr(textAt);
        // For "  3  content error", `at` is 2, `first` is "3" and the text starts at 5. A number
        // indented by more than two spaces belongs to the entry above it.
        const bool code = at <= 2 && !first.empty() && std::isdigit(static_cast<unsigned char>(first[0]));
        if (code) {
            // The heading waits for the first code, so a footer without codes adds no section.
            if (!any) out += ".SH EXIT STATUS\n";
            any = true;
            out += ".TP\n.B " + Escape(first) + "\n" + Escape(text) + "\n";
        } else if (any) {
            out += Escape(line.substr(at)) + "\n";
        }
    }
}
