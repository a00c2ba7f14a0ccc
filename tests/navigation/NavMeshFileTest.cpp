/*
 * Checks that a nav mesh survives being written and read back, and that damaged input is refused
 * with the expected error while the target keeps its old mesh. The fixture builds a ground with a
 * wall and serializes it, and the tests load that byte image or alter a copy or the image itself.
 * Some alterations leave the checksum stale; the others go through Reseal, so that the loader gets
 * past the checksum and has to notice the bad structure itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavRoute.h"
#include "tests/support/NavTestGround.h"
#include "tests/support/TestWorld.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using engine::NavMeshError;

// The file layout the corruption cases poke at.
constexpr std::size_t kHeaderSize = 24;
constexpr std::size_t kChecksumOffset = 16;
// 24 + 28 + 4 + 4 = 60. The offsets below must move together with the written format, or the cases
// damage some other field.
constexpr std::size_t kFirstTileOffset = kHeaderSize + 7 * 4 + 4 + 4;  // params, count, size
constexpr std::size_t kTilePolyCountOffset = 6 * 4;
constexpr std::size_t kMaxTilesOffset = kHeaderSize + 5 * 4;
constexpr std::size_t kMaxPolysOffset = kMaxTilesOffset + 4;

// Has to give the same sum as the mesh writer. If it drifted, the resealed cases would still
// report Corrupt, but only for the checksum; CapacitiesWithinTheLimitsLoad would expose that,
// since it needs a resealed image to load.
std::uint64_t Fnv1a(const std::uint8_t* p, std::size_t n) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (std::size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 0x100000001b3ull;
    return hash;
}

// Sums only what follows the header, so it must run after the last payload edit. The buffer must
// hold at least the 24 header bytes, because the subtraction is unsigned.
void Reseal(Bytes& bytes) {
    std::uint64_t sum = Fnv1a(bytes.data() + kHeaderSize, bytes.size() - kHeaderSize);
    std::memcpy(bytes.data() + kChecksumOffset, &sum, sizeof sum);
}

// Rewrites the mesh's tile and polygon capacities, then the checksum to match.
std::function<void(Bytes&)> ForgeCapacity(std::int32_t maxTiles, std::int32_t maxPolys) {
    // A zero argument leaves that capacity as the builder wrote it, so ForgeCapacity(0, 1) changes
    // the polygons alone. The values are captured by copy because the function runs long after
    // this call has returned.
    return [maxTiles, maxPolys](Bytes& b) {
        if (maxTiles) std::memcpy(b.data() + kMaxTilesOffset, &maxTiles, 4);
        if (maxPolys) std::memcpy(b.data() + kMaxPolysOffset, &maxPolys, 4);
        Reseal(b);
    };
}

class NavMeshFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::NavMeshInput input = navtest::Ground();
        navtest::AddWall(input);
        mesh = navtest::Build(input);
        ASSERT_TRUE(mesh.Serialize(bytes).ok());
    }

    // The straight line between these ends runs through the wall, so the corners depend on the
    // mesh's shape. EXPECT is used since ASSERT cannot return from a function that has a result.
    static std::vector<engine::Vector3> PathOf(const engine::NavMesh& m) {
        engine::NavRoute path;
        EXPECT_EQ(m.FindPath({5, 0, 15}, {25, 0, 15}, path), engine::RouteStatus::Whole);
        return path.corners();
    }

    engine::NavMesh mesh;
    Bytes bytes;
    test::TempDir dir;
};

TEST_F(NavMeshFileTest, SaveAndLoadGiveTheSamePaths) {
    const std::string file = dir.path() + "/forest.navmesh";
    ASSERT_TRUE(mesh.Save(file).ok());
    engine::NavMesh loaded;
    engine::NavMeshResult result = engine::NavMesh::Load(file, loaded);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(loaded.tileCount(), mesh.tileCount());
    EXPECT_EQ(loaded.polygonCount(), mesh.polygonCount());
    EXPECT_EQ(PathOf(loaded), PathOf(mesh));

    // Equal bytes also cover data that neither the counts nor this one path would touch.
    Bytes again;
    ASSERT_TRUE(loaded.Serialize(again).ok());
    EXPECT_EQ(again, bytes);
}

TEST_F(NavMeshFileTest, DamagedFilesAreErrors) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        NavMeshError error;
    };
    // The first six cases keep the old checksum. Ten bytes still hold the magic and version, hence
    // Corrupt, where an empty buffer is NotANavMesh.
    const Case cases[] = {
        {"empty", [](Bytes& b) { b.clear(); }, NavMeshError::NotANavMesh},
        {"other magic", [](Bytes& b) { b[0] = 'X'; }, NavMeshError::NotANavMesh},
        {"newer version", [](Bytes& b) { b[4] = 2; }, NavMeshError::VersionMismatch},
        {"truncated header", [](Bytes& b) { b.resize(10); }, NavMeshError::Corrupt},
        {"truncated payload", [](Bytes& b) { b.resize(b.size() - 1); }, NavMeshError::Corrupt},
        {"flipped byte", [](Bytes& b) { b[b.size() / 2] ^= 0x40; }, NavMeshError::Corrupt},
        {"trailing bytes, resealed",
         [](Bytes& b) {
             // Added before the size is taken, so the size field at byte 8 and the checksum both
             // agree with the longer payload.
             b.push_back(0);
             std::uint32_t size = static_cast<std::uint32_t>(b.size() - kHeaderSize);
             std::memcpy(b.data() + 8, &size, 4);
             Reseal(b);
         },
         NavMeshError::Corrupt},
        {"tile counts disagree with its size, resealed",
         [](Bytes& b) {
             b[kFirstTileOffset + kTilePolyCountOffset] += 1;
             Reseal(b);
         },
         NavMeshError::Corrupt},
        {"tile vertex index out of range, resealed",
         [](Bytes& b) {
             // The first polygon's first vertex: after the 100-byte header and the vertices.
             std::int32_t vertCount = 0;
             std::memcpy(&vertCount, b.data() + kFirstTileOffset + 7 * 4, 4);
             // With 50 vertices of 12 bytes the polygon starts at 60 + 100 + 600 = 760. The two
             // bytes set below, at 764 and 765, make its first index 65535.
             std::size_t poly = kFirstTileOffset + 100 + static_cast<std::size_t>(vertCount) * 12;
             b[poly + 4] = 0xff;
             b[poly + 5] = 0xff;
             Reseal(b);
         },
         NavMeshError::Corrupt},
        {"2^31-1 tiles, resealed", ForgeCapacity(0x7FFFFFFF, 0), NavMeshError::Corrupt},
        {"2^31-1 polygons a tile, resealed", ForgeCapacity(0, 0x7FFFFFFF), NavMeshError::Corrupt},
        {"2^31-1 of both, resealed", ForgeCapacity(0x7FFFFFFF, 0x7FFFFFFF), NavMeshError::Corrupt},
        {"negative tiles, resealed", ForgeCapacity(-4, 0), NavMeshError::Corrupt},
        {"tile and polygon bits beyond a reference, resealed", ForgeCapacity(1 << 12, 1 << 12), NavMeshError::Corrupt},
        {"polygon bits wrap the salt, resealed", ForgeCapacity(4, 1 << 30), NavMeshError::Corrupt},
        {"2^20 tiles of 4 polygons, resealed", ForgeCapacity(1 << 20, 4), NavMeshError::Corrupt},
        {"fewer polygons a tile than the first tile has, resealed", ForgeCapacity(0, 1), NavMeshError::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes damaged = bytes;
        c.damage(damaged);
        // The target starts with a mesh of its own, so a load that fails halfway and overwrites or
        // clears it can show up in the polygon count.
        engine::NavMesh target = navtest::Build(navtest::Ground(4));
        const int before = target.polygonCount();
        engine::NavMeshResult result = engine::NavMesh::Deserialize(damaged, target);
        EXPECT_EQ(result.error, c.error);
        EXPECT_FALSE(result.message.empty());
        EXPECT_EQ(target.polygonCount(), before);  // the old mesh stays
    }
}

// 256 tiles and 4096 polygons need 8 + 12 = 20 bits, whereas the refused pair of 4096 and 4096
// needs 24. Changing the fixture's bytes in place affects no other test, as each gets a fresh
// fixture.
TEST_F(NavMeshFileTest, CapacitiesWithinTheLimitsLoad) {
    // The same tiles in a mesh with room for more: still a valid file.
    ForgeCapacity(1 << 8, 1 << 12)(bytes);
    engine::NavMesh loaded;
    engine::NavMeshResult result = engine::NavMesh::Deserialize(bytes, loaded);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(loaded.polygonCount(), mesh.polygonCount());
    EXPECT_EQ(PathOf(loaded), PathOf(mesh));
}

TEST_F(NavMeshFileTest, MissingFileIsAnError) {
    engine::NavMesh loaded;
    engine::NavMeshResult result = engine::NavMesh::Load(dir.path() + "/none.navmesh", loaded);
    EXPECT_EQ(result.error, NavMeshError::OpenFailed);
    EXPECT_NE(result.message.find("none.navmesh"), std::string::npos);
    EXPECT_TRUE(loaded.empty());
}

}  // namespace
