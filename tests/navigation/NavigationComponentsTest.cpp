/*
 * Tests the navigation components through the engine's own paths: an agent created by name from
 * the registry and filled from JSON, and a surface that loads its mesh file when its object is
 * activated. The surface tests watch the result in the world's NavigationSystem, which answers
 * queries once a mesh is loaded and has none after a failed load or the surface's destruction.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavigationComponents.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/RefContext.h"
#include "tests/support/NavTestGround.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(NavigationComponentsTest, RegisteredAgentReadsItsFields) {
    engine::ComponentRegistry registry;
    engine::RegisterNavigationComponents(registry);
    ASSERT_TRUE(registry.Has("NavMeshAsset"));
    auto component = registry.Create("NavAgent");
    auto* agent = dynamic_cast<engine::NavAgent*>(component.get());
    // Stops here if the registry made nothing or another type, before the pointer is used. The
    // object stays owned by component.
    ASSERT_NE(agent, nullptr);

    engine::Json fields = {{"speed", 8}, {"stopDistance", 0.1}, {"acceleration", 12}, {"autoBraking", false}};
    engine::RefContext refs;
    engine::FieldVisitor reader(engine::FieldVisitor::Mode::Read, fields, refs, "agent");
    agent->Visit(reader);
    EXPECT_EQ(agent->speed, 8);
    EXPECT_FLOAT_EQ(agent->stopDistance, 0.1f);
    EXPECT_EQ(agent->acceleration, 12);
    EXPECT_FALSE(agent->autoBraking);
    EXPECT_EQ(agent->angularSpeed, 120);  // absent: default kept
}

class NavMeshSurfaceTest : public ::testing::Test {
protected:
    // The object is inactive while the component is attached, so the file name is already set when
    // activation triggers the load.
    engine::NavMeshAsset& AddSurface(const std::string& file) {
        engine::SceneObject& object = world->CreateObject("Ground");
        object.Activate(false);
        auto& surface = object.Attach<engine::NavMeshAsset>();
        surface.file = file;
        object.Activate(true);
        return surface;
    }
    engine::NavigationSystem& navigation() { return world->GetSystem<engine::NavigationSystem>(); }

    test::TestWorld world;
};

TEST_F(NavMeshSurfaceTest, LoadsItsMeshAndDropsItWhenDestroyed) {
    const std::string file = world.dataDir() + "/ground.navmesh";
    ASSERT_TRUE(navtest::Build(navtest::Ground(10)).Save(file).ok());
    engine::NavMeshAsset& surface = AddSurface(file);
    EXPECT_TRUE(surface.loaded());
    engine::NavPoint hit;
    EXPECT_TRUE(navigation().NearestPoint({5, 0, 5}, 1, hit));

    // The mesh is expected to be gone only after the next step, and surface must not be used from
    // here on.
    world->Destroy(surface.sceneObject());
    world.Step();
    EXPECT_FALSE(navigation().hasNavMesh());
}

TEST_F(NavMeshSurfaceTest, CorruptFileIsLoggedAndLeavesNoMesh) {
    const std::string file = world.dataDir() + "/broken.navmesh";
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load. The \x01 escape ends at the g, which is no hex digit; a word starting with a to f
    // would be absorbed into it.
    std::ofstream(file, std::ios::binary) << "HTNV\x01garbage";
    // Must exist before AddSurface, because the error is logged during activation.
    engine::LogCapture log;
    engine::NavMeshAsset& surface = AddSurface(file);
    EXPECT_FALSE(surface.loaded());
    EXPECT_FALSE(navigation().hasNavMesh());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("broken.navmesh"), std::string::npos);
}

}  // namespace
