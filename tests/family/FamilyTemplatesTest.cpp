/*
 * Builds family figures from the game's JSON templates and checks the result. Build feeds a small
 * entry through the component registry and the object reader, much as one object of a scene would
 * be read. The first test looks only at the parts and the layer of each finished figure. The
 * second swaps the fixture's child for a templated one and drives it through the child manager's
 * states.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "game/family/FamilyHideScript.h"
#include "game/family/HouseWife.h"
#include "game/family/HouseWinterFamily.h"
#include "game/family/OutsideWife.h"
#include "tests/family/FamilyTestWorld.h"

namespace family_test {
namespace {

// The components are registered before the reader builds, so that the names in a template can be
// turned into objects. References are resolved after the whole object exists, and activation comes
// last, so no script starts with its links still open.
engine::SceneObject& Build(test::TestWorld& world, const std::string& templ, const Vector3& at,
                           const nlohmann::json& overrides = {}) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterFamilyComponents(engine::ComponentRegistry::Global());
    nlohmann::json entry = {{"template", templ}, {"position", {at.x, at.y, at.z}}};
    // The default argument is a null JSON value, so the entry then has no overrides key at all.
    if (!overrides.is_null()) entry["overrides"] = overrides;
    engine::ObjectReader reader(world.world(), "test");
    engine::SceneObject& o = reader.Build(entry, nullptr, "family");
    reader.ResolveReferences();
    reader.Activate();
    return o;
}

TEST(FamilyTemplatesTest, EachFigureCarriesItsScriptMeshAndAnimator) {
    test::TestWorld world(test::GameContentDir());
    struct Case {
        const char* templ;
        std::function<bool(engine::SceneObject&)> carries;
        int layer;
    };
    // Only the mate candidate has a layer of its own, 13. The kid figure is checked for its mesh
    // alone, since no script is expected on it.
    const Case cases[] = {
        {"WifeCandidate", [](engine::SceneObject& o) { return o.FindComponent<OutsideWife>(); }, 13},
        {"HouseWifeFigure", [](engine::SceneObject& o) { return o.FindComponent<HouseWife>(); }, 0},
        {"FamilyFigure", [](engine::SceneObject& o) { return o.FindComponent<FamilyHideScript>(); }, 0},
        {"WinterFamily", [](engine::SceneObject& o) { return o.FindComponent<HouseWinterFamily>(); }, 0},
        {"HouseKidFigure", [](engine::SceneObject& o) { return o.FindComponent<engine::SkinnedMeshView>(); }, 0},
    };
    for (const Case& c : cases) {
        engine::SceneObject& o = Build(world, c.templ, Vector3(0));
        EXPECT_TRUE(c.carries(o)) << c.templ;
        EXPECT_TRUE(o.FindInChildren<engine::SkinnedMeshView>(true)) << c.templ;
        EXPECT_TRUE(o.FindInChildren<engine::Animator>(true)) << c.templ;
        EXPECT_EQ(o.layer(), c.layer) << c.templ;
    }
}

TEST(FamilyTemplatesTest, TheChildTemplateFollowsAndRidesInTheTestGround) {
    FamilyTestWorld game;
    // The hand-built figure makes way for the one from the template.
    game.world->DestroyImmediate(game.child->sceneObject());
    test::TestWorld& world = game.world;
    engine::SceneObject& o = Build(world, "Squirrel_Child", kMiddle + Vector3(-3, 0, 2));
    ChildScript* child = o.FindComponent<ChildScript>();
    ASSERT_TRUE(child);
    ASSERT_TRUE(o.FindComponent<ChildNeedsScript>());
    // These seats are objects of the test world, which the template cannot name, so they are
    // linked by hand before the first step.
    child->backPosObj = game.back;
    child->nestPosObj = game.back;
    world.Step();
    game.children->childStage = 2;
    game.children->curStageProgressValue = 100;
    game.LoadScene();
    // The hand-built child was destroyed earlier, so this shows that loading bound the templated
    // child.
    ASSERT_EQ(game.children->child.get(), child);
    EXPECT_TRUE(game.children->slotToPick) << "the mouth slot";
    game.SetMoving(true);
    game.children->ChangeState(State::SUMMON);
    ASSERT_GE(game.RunUntil([&] { return game.children->state == State::FOLLOWING; }, 2), 0);
    game.world.StepSeconds(2);
    EXPECT_LT(FamilyTestWorld::Horizontal(o.transform().position(), *child->FollowPoint()), 1.5f);
    EXPECT_NEAR(o.transform().scale().x, 0.65f, 0.07f) << "the young child's size";
    // The ground ends at 160, so (300, 0, 300) is out of reach on foot and the child has to end up
    // riding.
    game.squirrel->transform().SetPosition(Vector3(300, 0, 300));
    EXPECT_GE(game.RunUntil([&] { return game.children->state == State::BACK_SITTING; }, 2), 0);
}

}  // namespace
}  // namespace family_test
