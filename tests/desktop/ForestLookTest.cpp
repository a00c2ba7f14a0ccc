// The generated forest's look: every mesh, material and texture its scenes and templates
// name is one the desktop backend can make, far shapes are cheaper than near ones, and the
// ground is drawn where the terrain collider is.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/desktop/ForestMeshes.h"
#include "platform/desktop/MeshLibrary.h"
#include "platform/desktop/TerrainHeightfield.h"
#include "platform/desktop/TextureImage.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// A missing or malformed file makes nlohmann's parse throw, which fails the calling test instead
// of handing back an empty value.
Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

// The mesh and material names of every renderer in a scene or template file, and the
// templates it uses.
void Collect(const Json& object, std::set<std::string>& meshes, std::set<std::string>& materials,
             std::set<std::string>& templates) {
    // The sets only grow, so one trio can gather over many files and repeated names fold into one.
    // A template's name is just recorded here; the caller has to open its file.
    if (object.contains("template")) templates.insert(object["template"].get<std::string>());
    // value() gives an empty array for an absent key, so objects without components or children
    // need no case of their own.
    for (const Json& c : object.value("components", Json::array())) {
        if (c.contains("mesh")) meshes.insert(c["mesh"].get<std::string>());
        if (c.contains("material")) materials.insert(c["material"].get<std::string>());
    }
    for (const Json& child : object.value("children", Json::array())) Collect(child, meshes, materials, templates);
}

TEST(ForestLookTest, EveryMeshMaterialAndTextureTheForestNamesCanBeMade) {
    const fs::path content = test::GameContentDir();
    std::set<std::string> meshes, materials, templates, seen;
    for (const char* scene : {"Main", "Winter"}) {
        const Json file = ReadJson(content / "scenes" / (std::string(scene) + ".scene.json"));
        for (const Json& o : file["objects"]) Collect(o, meshes, materials, templates);
    }
    // Templates can name further templates, so this repeats until nothing new turns up. Every name
    // in seen comes from templates, so equal sizes mean that each one has been read. A template
    // that leads back to itself is read once, so cycles end too.
    while (templates.size() > seen.size()) {
        // The pass walks a copy; names that Collect adds meanwhile wait for the next round of the
        // outer loop.
        for (const std::string& t : std::set<std::string>(templates)) {
            if (seen.insert(t).second)
                Collect(ReadJson(content / "templates" / (t + ".json")), meshes, materials, templates);
        }
    }
    for (const std::string& mesh : meshes) {
        if (mesh.empty()) continue;           // a renderer kept for its material (the membrane's)
        if (mesh == "Heightfield") continue;  // the terrain collider's own shape
        if (fs::exists(content / "models" / (mesh + ".glb"))) continue;  // a skinned model
        EXPECT_TRUE(platform::MeshLibrary::Generate(mesh, 0)) << "unknown mesh " << mesh;
    }
    for (const std::string& material : materials) {
        const fs::path file = content / "materials" / (material + ".material.json");
        // Stops the test here, as reading a missing file below would throw without naming the
        // material.
        ASSERT_TRUE(fs::exists(file)) << "no material " << material;
        const Json m = ReadJson(file);
        if (m.contains("mainTexture")) {
            EXPECT_TRUE(platform::TextureImage::Generate(m["mainTexture"].get<std::string>()))
                << material << ": unknown texture " << m["mainTexture"];
        }
    }
    // Keeps the loops above from passing on next to nothing, should the content yield hardly any
    // names.
    EXPECT_GE(meshes.size(), 15u);
}

TEST(ForestLookTest, FarShapesOfTheForestHaveFewerTriangles) {
    for (const char* name :
         {"OakTrunk", "OakCrown", "PineTrunk", "PineCrown", "BirchTrunk", "BirchCrown", "OakCrownBare",
          "BirchCrownBare", "Bush", "Boulder", "FallenLog", "DeadTree", "GiantAmanita", "SnowHeap", "Disc"}) {
        // Level 0 is the near shape and level 1 the far one.
        auto near = platform::ForestMeshes::Generate(name, 0);
        auto far = platform::ForestMeshes::Generate(name, 1);
        ASSERT_TRUE(near && far) << name;
        EXPECT_FALSE(near->indices.empty()) << name;
        // Three indices make a triangle, so comparing index counts compares triangles. Equal
        // counts fail: the far shape has to be a real saving.
        EXPECT_LT(far->indices.size(), near->indices.size()) << name;
    }
}

TEST(ForestLookTest, TerrainBlocksLieOnTheColliderGridAndMeetTheirNeighbours) {
    // Nine samples a side make eight cells, so two blocks of four cells fit next to each other
    // along x and share column 4.
    const int columns = 9, rows = 9;
    const float spacing = 2;
    std::vector<float> heights(static_cast<std::size_t>(columns * rows));
    // Neighbouring samples differ, and so do the two directions: (1, 0) is 7 % 5 = 2 while (0, 1)
    // is 3. A block that shifted the grid or swapped x and z would get wrong heights.
    for (int z = 0; z < rows; ++z)
        for (int x = 0; x < columns; ++x)
            heights[static_cast<std::size_t>(z * columns + x)] = static_cast<float>((x * 7 + z * 3) % 5);
    // After the spacing come the first column and row, the cells per side and the sample step.
    // Four cells need five samples a side, hence 25 vertices.
    const platform::MeshData a = platform::TerrainHeightfield::GridBlock(heights, columns, rows, spacing, 0, 0, 4, 1);
    const platform::MeshData b = platform::TerrainHeightfield::GridBlock(heights, columns, rows, spacing, 4, 0, 4, 1);
    ASSERT_EQ(a.vertices.size(), 25u);
    // Two triangles a cell are six indices, 96 in all.
    EXPECT_EQ(a.indices.size(), 4u * 4u * 6u);
    for (const platform::MeshData* block : {&a, &b}) {
        for (const platform::MeshVertex& v : block->vertices) {
            // Turns a position back into its sample: x = 8 at spacing 2 is column 4. Rounding
            // absorbs float error. Block b gives columns 4 to 8, so positions count from the
            // terrain's origin, not the block's.
            const int x = static_cast<int>(std::lround(v.position.x / spacing));
            const int z = static_cast<int>(std::lround(v.position.z / spacing));
            EXPECT_FLOAT_EQ(v.position.y, heights[static_cast<std::size_t>(z * columns + x)]);
        }
    }
    // The shared edge x = 4 has the same points and normals in both blocks.
    for (int z = 0; z <= 4; ++z) {
        // Vertices run row by row, five to a row. For z = 2 this compares a's vertex 14, the end
        // of its row, with b's vertex 10, the start of the same row.
        const platform::MeshVertex& left = a.vertices[static_cast<std::size_t>(z * 5 + 4)];
        const platform::MeshVertex& right = b.vertices[static_cast<std::size_t>(z * 5)];
        EXPECT_EQ(left.position, right.position);
        // Differing normals would show as a lighting seam, even with the positions equal.
        EXPECT_EQ(left.normal, right.normal);
    }
    // Eight cells at step 2 use samples 0, 2, 4, 6 and 8, so this block covers four times the area
    // of a with as many vertices.
    const platform::MeshData coarse =
        platform::TerrainHeightfield::GridBlock(heights, columns, rows, spacing, 0, 0, 8, 2);
    EXPECT_EQ(coarse.vertices.size(), 25u) << "every second sample";
}

}  // namespace
