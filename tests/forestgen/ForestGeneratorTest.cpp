// The generator: the same seed gives the same bytes whatever the thread count, the
// committed scenes are what it writes today, and it says so when it cannot write.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "apps/forestgen/ForestGenerator.h"
#include "apps/forestgen/ForestLayout.h"
#include "apps/forestgen/RigImporter.h"
#include "game/world/ItemScript.h"
#include "tests/forestgen/GeneratedForest.h"
#include "tests/support/TestWorld.h"

namespace forestgen_test {
namespace {

namespace fs = std::filesystem;

// Runs the generator into temporary folders and compares what it writes byte for byte, loads a
// generated forest as a real game, and tries the layout and the rig importer on their own. Options
// sets up each run and Read fetches whole files, in binary so that line endings count. Read gives
// an empty string for a file that cannot be opened, so two absent files would compare equal.
std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The byte comparisons go by this list, so an output has to be named here to be compared.
const char* kOutputs[] = {"scenes/Main.scene.json", "scenes/Winter.scene.json", "navmesh/Main.navmesh",
                          "navmesh/Winter.navmesh"};

// Input is taken from the game's content whatever the output folder, so a run can write elsewhere
// without touching the committed files.
forestgen::GeneratorOptions Options(const std::string& out, std::uint64_t seed, int threads) {
    forestgen::GeneratorOptions o;
    o.seed = seed;
    o.contentDir = test::GameContentDir();
    o.outDir = out;
    o.threads = threads;
    return o;
}

TEST(ForestGeneratorTest, TheSameSeedGivesTheSameBytesOnOneThreadAndOnMany) {
    test::TempDir one, many;
    forestgen::Generate(Options(one.path(), 7, 1));
    forestgen::Generate(Options(many.path(), 7, 4));
    for (const char* file : kOutputs) {
        const std::string a = Read(fs::path(one.path()) / file);
        // Rules out a match between two files that were not written.
        ASSERT_FALSE(a.empty()) << file;
        // Compared inside EXPECT_TRUE so that a failure prints the file's name and not two whole
        // scenes.
        EXPECT_TRUE(a == Read(fs::path(many.path()) / file)) << file << " differs";
    }
}

TEST(ForestGeneratorTest, TheCommittedScenesAreWhatTheGeneratorWritesForTheDefaultSeed) {
    test::TempDir out;
    // The seed comes from default options, so the test follows a change of the default.
    forestgen::Generate(Options(out.path(), forestgen::GeneratorOptions{}.seed, 0));
    for (const char* file : kOutputs) {
        EXPECT_TRUE(Read(fs::path(out.path()) / file) == Read(fs::path(test::GameContentDir()) / file))
            << file << " is stale: run build/apps/forestgen/forestgen and commit what it writes";
    }
}

TEST(ForestGeneratorTest, AnotherSeedGivesAnotherForest) {
    // Builds only the layouts, with nothing written. The trees are checked for emptiness first
    // because front() on an empty list is undefined.
    const forestgen::ForestLayout a(1), b(2);
    ASSERT_FALSE(a.trees().empty());
    ASSERT_FALSE(b.trees().empty());
    EXPECT_NE(a.trees().front().position.x, b.trees().front().position.x);
    EXPECT_NE(a.land().heights(), b.land().heights());
}

TEST(ForestGeneratorTest, AnotherSeedsForestLoadsWithEverythingInPlace) {
    test::TempDir dir;
    const fs::path content = fs::path(dir.path()) / "content";
    // The game needs more content than the generator writes, so everything is copied and the
    // generated files then replace their counterparts in the copy.
    fs::copy(test::GameContentDir(), content, fs::copy_options::recursive);
    forestgen::Generate(Options(content.string(), 5, 0));
    // Without this check a generator that wrote nothing would leave the committed scenes in the
    // copy, and the rest would pass on those.
    ASSERT_FALSE(Read(content / "scenes/Main.scene.json") ==
                 Read(fs::path(test::GameContentDir()) / "scenes/Main.scene.json"));
    for (const char* scene : {"Main", "Winter"}) {
        GeneratedForest forest(scene, content.string());
        ASSERT_TRUE(forest.loaded()) << scene;
        EXPECT_EQ(forest.ErrorLines(), std::vector<std::string>{}) << scene;
        PlayerManager& player = forest.player();
        EXPECT_GE(player.houses.size(), 8u);
        EXPECT_TRUE(player.playerMove && player.orbitCamera && player.slotToDrop);
        EXPECT_EQ(forest.world().Find("Regions")->transform().childTotal(), 12u);
        for (ItemScript* item : player.slotToDrop->FindAllInChildren<ItemScript>(true)) {
            const Vector3 at = item->transform().position();
            EXPECT_NEAR(at.y, forest.GroundAt(at.x, at.z), 0.05f);
        }
    }
}

TEST(ForestGeneratorTest, AnUnwritableOutputFolderIsAnErrorNamingIt) {
    test::TempDir dir;
    const fs::path blocker = fs::path(dir.path()) / "file";
    // The temporary stream closes at the end of the statement, so the file exists before the
    // generator runs. Being a plain file, it cannot hold the folder "out".
    std::ofstream(blocker) << "not a folder";
    try {
        forestgen::Generate(Options((blocker / "out").string(), 1, 1));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        // The message must carry the path; just any runtime_error is not enough.
        EXPECT_NE(std::string(e.what()).find(blocker.string()), std::string::npos) << e.what();
    }
}

TEST(ForestGeneratorTest, TheRigsReferencesFollowItsRenumberedIds) {
    // Found by asking each component type: the probes and wings are references, the text's
    // font size (which equals a probe's old id) is not.
    EXPECT_TRUE(forestgen::IsReferenceField("PlayerMove", "wingsObj", false));
    EXPECT_TRUE(forestgen::IsReferenceField("RotationCorrector", "steps", true));
    EXPECT_TRUE(forestgen::IsReferenceField("OrbitCamera", "target", false));
    EXPECT_FALSE(forestgen::IsReferenceField("Text", "fontSize", false));
    EXPECT_FALSE(forestgen::IsReferenceField("House", "houseId", false));

    test::TempDir dir;
    const fs::path rig = fs::path(dir.path()) / "Rig.scene.json";
    // The font size is 5, the same as A's old id, so replacing every matching number would wrongly
    // change it. "Outside" is not asked for and must not use up an id.
    std::ofstream(rig) << R"({"objects": [
        {"id": 5, "name": "A", "components": [{"type": "PlayerMove", "center": 6, "wingsObj": 5}],
         "children": [{"id": 6, "name": "B", "components": [{"type": "Text", "fontSize": 5}]}]},
        {"name": "Outside", "id": 9}
    ]})";
    forestgen::RigImporter importer(rig.string());
    std::int64_t next = 100;
    nlohmann::json taken = importer.Take({"A"}, next);
    // next is both input and result: A takes 100, B takes 101, and 102 is left for the next
    // import.
    EXPECT_EQ(next, 102);
    const nlohmann::json& a = taken[0];
    EXPECT_EQ(a["id"], 100);
    EXPECT_EQ(a["components"][0]["wingsObj"], 100);
    // center names B, a child that appears after it in the file, so a reference must resolve even
    // when its object comes later.
    EXPECT_EQ(a["components"][0]["center"], 101);
    EXPECT_EQ(a["children"][0]["id"], 101);
    EXPECT_EQ(a["children"][0]["components"][0]["fontSize"], 5);

    // A reference out of the copied objects cannot be carried over.
    std::ofstream(rig) << R"({"objects": [{"id": 5, "name": "A", "components": [{"type": "PlayerMove", "center": 9}]},
                                          {"id": 9, "name": "Other"}]})";
    // A new importer, as the file now has different content: center points at 9, which lies
    // outside A.
    forestgen::RigImporter outside(rig.string());
    EXPECT_THROW(outside.Take({"A"}, next), std::runtime_error);
    // An unknown name is an error too, not an empty result.
    EXPECT_THROW(outside.Take({"Missing"}, next), std::runtime_error);
}

}  // namespace
}  // namespace forestgen_test
