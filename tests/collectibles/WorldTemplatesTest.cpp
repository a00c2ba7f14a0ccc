// The content templates the forest generator places for seasons, collectibles, water, regions
// and billboards, built as a scene builds them.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "game/world/BillBoardSprite.h"
#include "game/world/CollectibleLook.h"
#include "game/services/ExploreRegion.h"
#include "game/services/ServicesComponents.h"
#include "game/world/SnowFlakesScript.h"
#include "game/world/SnowflakesScript.h"
#include "game/player/WaterScript.h"
#include "tests/collectibles/CollectibleWorld.h"

namespace {

// Holds one content world per test. The component types are registered in the constructor body,
// before a test can call Place, because building a template looks its components up by name in the
// global registry.
struct Templates {
    Templates() : game(test::GameContentDir()) {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterServicesComponents(engine::ComponentRegistry::Global());
    }
    // Builds a scene entry that holds nothing but a template name. The order matters: references
    // are resolved after the object exists and before activation, so components start with their
    // links in place. The world owns the returned object, so the reference is good only until that
    // object is destroyed.
    engine::SceneObject& Place(const char* name) {
        engine::ObjectReader reader(game.world.world(), "test");
        engine::SceneObject& o = reader.Build(nlohmann::json{{"template", name}}, nullptr, "objects[0]");
        reader.ResolveReferences();
        reader.Activate();
        return o;
    }
    test::WorldTestWorld game;
};

TEST(WorldTemplatesTest, ASnowHeapIsHiddenAndNotSolidUntilItCoversSomething) {
    Templates t;
    engine::SceneObject& heap = t.Place("SnowHeap");
    ASSERT_NE(heap.FindComponent<SnowHeapScript>(), nullptr);
    // The pointers are collected once and checked twice, so the colliders that were disabled at
    // first must be the very ones that covering the food enables.
    const auto colliders = heap.FindComponent<SnowHeapScript>()->FindAllInChildren<engine::Collider>(true);
    ASSERT_EQ(colliders.size(), 2u) << "its dig volume and its body";
    for (const engine::Collider* c : colliders) EXPECT_FALSE(c->enabled());
    auto& food = t.game.world->CreateObject("Food");
    heap.FindComponent<SnowHeapScript>()->Activate(food);
    for (const engine::Collider* c : colliders) EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(heap.FindComponent<SnowHeapScript>()->FindInChildren<engine::MeshView>()->enabled());
}

TEST(WorldTemplatesTest, BothAcornsHaveAMeshAndAHaloGlow) {
    Templates t;
    for (const char* name : {"GoldCorn", "IceCorn"}) {
        SCOPED_TRACE(name);
        engine::SceneObject& corn = t.Place(name);
        // GoldCorn and IceCornScript are tried in turn, and a plain Component pointer is enough
        // for the look helpers, so one loop body serves both templates.
        engine::Component* script = corn.FindComponent<GoldCorn>();
        if (!script) script = corn.FindComponent<IceCornScript>();
        ASSERT_NE(script, nullptr);
        engine::Renderer* mesh = CollectibleLook::FindMesh(*script);
        engine::Component* halo = CollectibleLook::FindHalo(*script);
        ASSERT_NE(mesh, nullptr);
        ASSERT_NE(halo, nullptr);
        // Without this check, a mesh search that returned the halo's own renderer would pass both
        // null checks.
        EXPECT_NE(mesh, halo);
        ASSERT_NE(corn.FindComponent<engine::Collider>(), nullptr);
        EXPECT_TRUE(corn.FindComponent<engine::Collider>()->isTrigger());
    }
}

TEST(WorldTemplatesTest, TheSnowfallKnowsItsParticlesAndTheVolumesTheirScripts) {
    Templates t;
    engine::SceneObject& snow = t.Place("Snowfall");
    t.game.world.Step();
    ASSERT_NE(snow.FindComponent<SnowFlakesScript>(), nullptr);
    // SnowFlakesScript and SnowflakesScript are two different classes whose names differ in one
    // letter's case, and the template must carry both.
    auto* flakes = snow.FindComponent<SnowflakesScript>();
    ASSERT_NE(flakes, nullptr);
    ASSERT_TRUE(flakes->snowflakesParticle);
    EXPECT_EQ(flakes->snowflakesParticle->effect, "Snow");
    EXPECT_TRUE(flakes->snowflakesParticle->isPlaying()) << "it starts snowing";
    for (const char* name : {"Water", "Billboard"}) EXPECT_NO_THROW(t.Place(name)) << name;
    EXPECT_NE(t.Place("Water").FindComponent<WaterScript>(), nullptr);
    EXPECT_NE(t.Place("Billboard").FindComponent<BillBoardSprite>(), nullptr);
    // Held as a Ref because the object destroys itself during the next step, after which a
    // reference from Place could not be tested.
    engine::Ref<engine::SceneObject> placed = &t.Place("ExploreRegion");
    t.game.world.Step();
    EXPECT_FALSE(placed) << "no games service signed in: the region removes itself";
}

}  // namespace
