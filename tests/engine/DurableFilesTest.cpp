// The engine's durable files: whole replacement, refusal of anything that is not a regular
// file (without blocking on a pipe), and errors that say what failed.

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Preferences.h"
#include "engine/core/Debug.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"
#include "engine/navigation/NavMesh.h"
#include "tests/support/HostilePipe.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using engine::DurableFiles;
using engine::FileError;

namespace {

// Reads the file with a plain stream, so the checks don't depend on the class under test. A file
// that can't be opened gives an empty string, not an error.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The directory iterator gives entries in no particular order, so the names are sorted before a
// test compares them with a fixed list.
std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The second text is shorter than the first, so bytes written over the old file without truncating
// it would leave the tail of "first, and longer" behind. Listing the folder then shows that the
// ".tmp" file beside it is gone as well.
TEST(DurableFilesTest, ReplaceSwapsTheWholeFileAndLeavesNoTemporaryFile) {
    test::TempDir dir;
    const std::string path = dir.path() + "/prefs.json";
    const DurableFiles& files = DurableFiles::Durable();
    files.Replace(path, std::string_view("first, and longer"));
    files.Replace(path, std::string_view("second"));
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(files.ReadText(path, 100), "second");
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"prefs.json"});
}

TEST(DurableFilesTest, EveryFailureNamesTheStepThePathAndTheReason) {
    test::TempDir dir;
    const DurableFiles& files = DurableFiles::Durable();
    // The folder "none" is never created, so creating, reading and renaming this path all fail
    // with the same reason, whatever the file name is.
    const std::string missing = dir.path() + "/none/file";
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    // Each expected text is compared as a prefix. The first four include the system's reason. The
    // delete case stops after "failed: ", so it fixes the step and the path but accepts whatever
    // reason the system gives for refusing to delete a folder.
    const Case cases[] = {
        {"replace in a missing folder", [&] { files.Replace(missing, std::string_view("x")); },
         "Creating \"" + missing + ".tmp\" failed: No such file or directory"},
        {"read a missing file", [&] { files.ReadAll(missing, 10); },
         "Reading \"" + missing + "\" failed: No such file or directory"},
        {"rename a missing file", [&] { files.Rename(missing, dir.path() + "/b"); },
         "Renaming \"" + missing + "\" to \"" + dir.path() + "/b\" failed: No such file or directory"},
        {"flush a missing folder", [&] { files.SyncDirectory(dir.path() + "/none"); },
         "Opening the directory \"" + dir.path() + "/none\" failed: No such file or directory"},
        {"delete a folder", [&] { files.Remove(dir.path()); }, "Deleting \"" + dir.path() + "\" failed: "},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // This failure is not fatal, so the remaining cases still run. The label streamed into
            // it tells which case broke.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const FileError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.expected.size()), c.expected) << c.what;
            EXPECT_EQ(e.kind(), FileError::Kind::System) << c.what;
        }
    }
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{});  // no temporary file left
}

// The limit is inclusive: 101 bytes are refused with a limit of 100 and read in full with a limit
// of 101. The message must give the actual size, not just say that the file is too large.
TEST(DurableFilesTest, AFileLargerThanAllowedIsRefused) {
    test::TempDir dir;
    const std::string path = dir.path() + "/big";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << std::string(101, 'x');
    try {
        DurableFiles::Durable().ReadAll(path, 100);
        ADD_FAILURE() << "read a file over the limit";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooLarge);
        EXPECT_NE(std::string(e.what()).find("101 bytes"), std::string::npos) << e.what();
    }
    EXPECT_EQ(DurableFiles::Durable().ReadAll(path, 101).size(), 101u);
}

// Something other than a regular file where one is expected.
enum class Thing { Pipe, Directory, Device, Socket };

// One row of the parameter table. The name becomes the suffix of the generated test's name, so it
// must be unique and made of letters and digits. The kind is pasted word for word into the
// expected error message.
struct NotAFile {
    const char* name;
    Thing thing;
    const char* kind;  // as the error names it
};

// Each test calls Put once, runs the code under test on that path and then asks whether a reader
// hung. The pipe is declared after the folder, so it is destroyed first, while the folder object
// still exists.
class NotAFileTest : public ::testing::TestWithParam<NotAFile> {
protected:
    // Puts the thing at `path`; a pipe is watched for readers that block on it.
    void Put(const std::string& path) {
        switch (GetParam().thing) {
            case Thing::Pipe: pipe_.emplace(path); break;
            case Thing::Directory: fs::create_directory(path); break;
            // A link to an existing device needs no special rights, unlike making a device node.
            // Reading through it would never reach an end, so the refusal can't depend on first
            // reading the content.
            case Thing::Device: fs::create_symlink("/dev/zero", path); break;
            case Thing::Socket: {
                socket_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
                sockaddr_un address{};
                address.sun_family = AF_UNIX;
                // The comparison is strict to leave room for the terminating zero. The copy below
                // adds none, but the address was zeroed when it was declared. A failed assertion
                // here only leaves Put; the calling test goes on.
                ASSERT_LT(path.size(), sizeof address.sun_path);
                path.copy(address.sun_path, path.size());
                // Binding is what creates the socket's entry in the file system. The descriptor is
                // kept open until TearDown.
                ASSERT_EQ(::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
                break;
            }
        }
    }
    // Checks something only in the pipe case. For the other kinds the optional is empty and the
    // call does nothing.
    void ExpectNobodyBlocked() {
        if (pipe_) {
            EXPECT_FALSE(pipe_->freedABlockedReader()) << "a reader waited on the pipe";
        }
    }
    void TearDown() override {
        if (socket_ >= 0) ::close(socket_);
    }

    test::TempDir dir;
    std::optional<test::HostilePipe> pipe_;
    int socket_ = -1;
};

TEST_P(NotAFileTest, IsRefusedByReadsWithoutBlocking) {
    const std::string path = dir.path() + "/thing";
    Put(path);
    try {
        // The limit of one mebibyte is generous, so the refusal has to come from the kind of file
        // and not from its size.
        DurableFiles::Durable().ReadAll(path, 1 << 20);
        ADD_FAILURE() << "read it";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::NotRegular);
        EXPECT_EQ(std::string(e.what()),
                  "Reading \"" + path + "\" failed: it is " + GetParam().kind + ", not a regular file");
    }
    ExpectNobodyBlocked();
}

TEST_P(NotAFileTest, ReadsAsNoPreferencesWithAWarningAndIsReplacedByTheNextChange) {
    const std::string path = dir.path() + "/prefs.json";
    Put(path);
    // The capture has to exist before the preferences are constructed, because the single warning
    // is expected by the time the first value has been read.
    engine::LogCapture log;
    engine::Preferences prefs(path);
    // The 7 is the caller's default, which shows that the unreadable file counts as having no
    // value for this key.
    EXPECT_EQ(prefs.GetInt("curAdvice", 7), 7);
    ExpectNobodyBlocked();
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines()[0].text.find(path), std::string::npos) << log.lines()[0].text;
    if (GetParam().thing == Thing::Directory) return;  // a directory is not replaced by a file
    prefs.SetInt("curAdvice", 3);
    // symlink_status doesn't follow links. In the device case this proves that the link itself was
    // replaced and that nothing was written through it to the device.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
    // A second object reads the path afresh, so the 3 must have reached the disk when it was set,
    // with no separate save call.
    EXPECT_EQ(engine::Preferences(path).GetInt("curAdvice"), 3);
}

// The loader reports the refusal through its result instead of letting a FileError escape, and the
// mesh passed in stays empty.
TEST_P(NotAFileTest, IsNoNavigationMesh) {
    const std::string path = dir.path() + "/forest.navmesh";
    Put(path);
    engine::NavMesh mesh;
    const engine::NavMeshResult result = engine::NavMesh::Load(path, mesh);
    EXPECT_EQ(result.error, engine::NavMeshError::OpenFailed);
    EXPECT_NE(result.message.find("not a regular file"), std::string::npos) << result.message;
    EXPECT_TRUE(mesh.empty());
    ExpectNobodyBlocked();
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// NotAFile. Without it a failing case would be printed as raw bytes.
void PrintTo(const NotAFile& c, std::ostream* out) { *out << c.name; }

const NotAFile kNotFiles[] = {
    {"Pipe", Thing::Pipe, "a named pipe"},
    {"Directory", Thing::Directory, "a directory"},
    {"Device", Thing::Device, "a device"},
    {"Socket", Thing::Socket, "a socket"},
};

// Runs each parameterised test once per row, so three tests and four rows make twelve runs, with
// names ending in "/Pipe", "/Directory" and so on.
INSTANTIATE_TEST_SUITE_P(Things, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DurableFilesTest, WritingIntoAPipeFailsAtOnceAndReplacingOneSwapsItForAFile) {
    test::TempDir dir;
    const std::string path = dir.path() + "/pipe";
    test::HostilePipe pipe(path);
    const DurableFiles& files = DurableFiles::Durable();
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_THROW(files.WriteFile(path, bytes), FileError);  // no reader: refused, not waited on
    // The same path that just refused a direct write accepts a replacement, because the new file
    // takes over the name and the pipe is never opened for writing.
    files.Replace(path, bytes);
    EXPECT_EQ(files.ReadAll(path, 10), bytes);
    EXPECT_FALSE(pipe.freedABlockedReader());
}

}  // namespace
