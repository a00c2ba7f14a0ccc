/*
 * Builds small install trees on disk and checks which content folder and which desktop module
 * InstallLayout picks for a program path. The tests fill a Prefix of their own through Touch and
 * pass its fake program path in. One test passes this test program's real path instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/hollowtail/InstallLayout.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

// The parent folders come first, as an ofstream does not create them. The temporary stream closes
// at the end of its statement, so the file is complete on return.
void Touch(const fs::path& file) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "{}";
}

// An install prefix holding bin/hollowtail.
struct Prefix {
    test::TempDir dir;
    fs::path program() const { return fs::path(dir.path()) / "bin" / "hollowtail"; }
};

}  // namespace

TEST(InstallLayout, FindsTheContentBesideTheInstalledProgram) {
    Prefix prefix;
    Touch(prefix.program());
    Touch(prefix.program().parent_path() / InstallLayout::kContentRel / "build.json");
    // Paths compare element by element, without resolving dot-dot steps, so the expected side is
    // normalised to match the result.
    EXPECT_EQ(fs::path(InstallLayout::ContentDir(prefix.program())),
              (prefix.program().parent_path() / InstallLayout::kContentRel).lexically_normal());
}

TEST(InstallLayout, KeepsTheBuildContentWhereNoInstalledContentIs) {
    struct Case {
        const char* what;
        bool shareFolder;
        bool buildList;
    };
    for (const Case& c :
         {Case{"no share/hollowtail", false, false}, Case{"a share/hollowtail without the build list", true, false}}) {
        Prefix prefix;
        Touch(prefix.program());
        const fs::path share = prefix.program().parent_path() / InstallLayout::kContentRel;
        // The folder exists here but has no build.json: the folder alone must not count as
        // installed content.
        if (c.shareFolder) fs::create_directories(share / "scenes");
        if (c.buildList) Touch(share / "build.json");
        EXPECT_EQ(InstallLayout::ContentDir(prefix.program()), "") << c.what;
    }
    EXPECT_EQ(InstallLayout::ContentDir(fs::path()), "") << "an unreadable program path";
}

TEST(InstallLayout, TheBuildFolderProgramKeepsTheCheckoutContent) {
    // This test program lies in the build folder, where no share/hollowtail is.
    EXPECT_EQ(InstallLayout::ContentDir(InstallLayout::Program()), "");
    EXPECT_FALSE(InstallLayout::Program().empty());
}

TEST(InstallLayout, TakesTheModuleBesideTheProgramFirstThenTheInstalledOne) {
    Prefix prefix;
    Touch(prefix.program());
    // Nothing is created at this path, so the first check shows that the installed place is the
    // answer even when no module is found.
    const fs::path installed = prefix.program().parent_path() / InstallLayout::kModuleRel / "libht_desktop.so";
    EXPECT_EQ(fs::path(InstallLayout::DesktopModule(prefix.program(), "libht_desktop.so")),
              installed.lexically_normal());

    Touch(prefix.program().parent_path() / "libht_desktop.so");
    EXPECT_EQ(fs::path(InstallLayout::DesktopModule(prefix.program(), "libht_desktop.so")),
              prefix.program().parent_path() / "libht_desktop.so");
}
