// The real game binary given a content folder with a named pipe in place of a file: it says
// which file is wrong and ends, however the pipe is placed, and a termination signal ends it.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/scenarios/ChildProcess.h"
#include "tests/support/TestWorld.h"

namespace scenario_test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int kContentErrorExitCode = 3;

// The game's content, linked entry by entry, with a named pipe in place of one file.
class PipedContent {
public:
    explicit PipedContent(const std::string& relative) {
        LinkTree(fs::path(test::GameContentDir()), fs::path(path()), relative);
        pipe_ = path() + "/" + relative;
        EXPECT_EQ(::mkfifo(pipe_.c_str(), 0644), 0) << pipe_;
    }
    std::string path() const { return dir_.path() + "/content"; }
    std::string scratch() const { return dir_.path(); }

private:
    // Links every entry of `from` into `to`, except along `relative`, which is made of
    // folders down to its last part, left out.
    static void LinkTree(const fs::path& from, const fs::path& to, const fs::path& relative) {
        fs::create_directories(to);
        const std::string first = relative.begin()->string();
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (name != first) {
                fs::create_symlink(entry.path(), to / name);
            } else if (std::next(relative.begin()) != relative.end()) {
                LinkTree(entry.path(), to / name, relative.lexically_relative(first));
            }
        }
    }

    test::TempDir dir_;
    std::string pipe_;
};

std::string Text(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(HostileContentTest, ANamedPipeInPlaceOfAContentFileIsRefusedAndTheGameEnds) {
    // The build list and the first scene are read before the first frame: the game cannot
    // start. The forest is loaded during the frames: the error is logged and the game runs on
    // in the menu, to its time limit.
    struct Case {
        const char* file;
        int exitCode;
    };
    for (const Case& c :
         {Case{"build.json", kContentErrorExitCode}, Case{"scenes/Preload.scene.json", kContentErrorExitCode},
          Case{"scenes/Main.scene.json", 0}}) {
        const char* file = c.file;
        SCOPED_TRACE(file);
        PipedContent content(file);
        const std::string log = content.scratch() + "/log.txt";
        ChildProcess game({HT_HOLLOWTAIL_BIN, "--headless", "--content-dir", content.path(), "--data-dir",
                           content.scratch() + "/files", "--scene", "Main", "--seconds", "30"},
                          log);
        ASSERT_TRUE(game.started());
        std::optional<int> code = game.WaitFor(milliseconds(20000));
        if (!code) {
            game.Signal(SIGTERM);
            code = game.WaitFor(milliseconds(5000));
            ADD_FAILURE() << "still running after 20 s; " << (code ? "SIGTERM ended it" : "SIGTERM did not end it");
            continue;
        }
        EXPECT_EQ(*code, c.exitCode);
        const std::string said = Text(log);
        EXPECT_NE(said.find(file), std::string::npos) << said;
        EXPECT_NE(said.find("named pipe"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace scenario_test
