/*
 * Checks the roff text ManPageWriter makes from a CLI::App and a Page. The option and subcommand
 * tests describe the real command lines first and then search the written page, so an option added
 * to a program is covered without a change here. Searched strings go through Escape wherever they
 * come from the app, since the page holds them escaped.
 */
#include <gtest/gtest.h>

#include <string>

#include "ManPageWriter.h"
#include "apps/hollowtail-save/SaveCommandLine.h"
#include "apps/hollowtail/GameCommandLine.h"

namespace {

ManPageWriter::Page GamePage() { return {"hollowtail", 6, "a squirrel's life", "9.9.9", {}}; }

}  // namespace

TEST(ManPageWriter, EscapesWhatRoffWouldReadAsMarkup) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    // A dot or a single quote starts a roff request only at the beginning of a line, so it gets
    // the zero-width \& there and also after a line break. The same characters inside "a.b's" stay
    // as they are.
    for (const Case& c :
         {Case{"--seconds", "\\-\\-seconds"}, Case{"C:\\path", "C:\\epath"},
          Case{".TH not a request", "\\&.TH not a request"}, Case{"'quoted at the start", "\\&'quoted at the start"},
          Case{"one\n.two", "one\n\\&.two"}, Case{"a.b's", "a.b's"}}) {
        EXPECT_EQ(ManPageWriter::Escape(c.text), c.escaped) << c.text;
    }
}

// Every option --help lists is in the page, with its value's type and its help text.
TEST(ManPageWriter, TheGamePageHoldsEveryOptionOfTheHelp) {
    CLI::App app;
    GameOptions options;
    GameCommandLine::Describe(app, options);
    const std::string page = ManPageWriter::Write(app, GamePage());
    const auto all = app.get_options();
    // The lower bound keeps the loop below from passing on an empty or shortened list.
    ASSERT_GE(all.size(), 18u);
    for (const CLI::Option* option : all) {
        // at(0) throws for an option without a long name, so each described option needs one.
        const std::string name = option->get_lnames().at(0);
        EXPECT_NE(page.find("\\fB" + ManPageWriter::Escape("--" + name) + "\\fR"), std::string::npos) << name;
        EXPECT_NE(page.find(ManPageWriter::Escape(option->get_description())), std::string::npos) << name;
        if (option->get_type_size() != 0 && !option->get_type_name().empty()) {  // --help shows a value
            EXPECT_NE(page.find("\\fI" + ManPageWriter::Escape(option->get_type_name()) + "\\fR"), std::string::npos)
                << name;
        }
    }
    EXPECT_NE(page.find("\\fB\\-\\-version\\fR"), std::string::npos);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(page.rfind(".TH HOLLOWTAIL 6 ", 0), 0u);
}

// The exit codes of the help's footer become the page's EXIT STATUS, each code a tag.
TEST(ManPageWriter, TheFooterExitCodesBecomeTheExitStatus) {
    CLI::App app;
    SaveCommand command;
    SaveCommandLine::Describe(app, command);
    const std::string page = ManPageWriter::Write(app, {"hollowtail-save", 1, "dump and verify", "9.9.9", {}});
    // The later searches begin at this offset, so a matching tag in an earlier section does not
    // count.
    const std::size_t status = page.find(".SH EXIT STATUS\n");
    ASSERT_NE(status, std::string::npos);
    for (const char* code : {"0", "1", "2", "3"})
        EXPECT_NE(page.find(std::string(".TP\n.B ") + code + "\n", status), std::string::npos) << code;
    // A continued line stays with its code.
    EXPECT_LT(page.find("cannot be decoded", status), page.find(".B 2\n", status));
    // The subcommands with their arguments.
    EXPECT_NE(page.find("\\fBdump\\fR \\fIFILE\\fR"), std::string::npos);
    EXPECT_NE(page.find("\\fBverify\\fR \\fIFOLDER\\fR"), std::string::npos);
    EXPECT_NE(page.find("\\fB\\-\\-compact\\fR"), std::string::npos);
}

// Blank lines split a section's body. A paragraph of several lines takes its first line as the
// tag, and a single line becomes a plain .PP paragraph.
TEST(ManPageWriter, SectionsTagParagraphsOfSeveralLines) {
    CLI::App app{"A program."};
    ManPageWriter::Page page{"tool", 1, "does things", "1", {{"Files", "~/.tool\nIts settings.\n\nA plain line."}}};
    const std::string text = ManPageWriter::Write(app, page);
    EXPECT_NE(text.find(".SH FILES\n.TP\n.B ~/.tool\nIts settings.\n.PP\nA plain line.\n"), std::string::npos) << text;
}
