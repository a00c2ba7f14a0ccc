// The generated season scenes load in the headless game and hold what the game looks up,
// in the numbers it needs, standing where they should.

#include <gtest/gtest.h>

#include "game/creatures/AIScript.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/navigation/NavMeshAsset.h"
#include "engine/navigation/NavPoint.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/GoldCorn.h"
#include "game/player/House.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowHeapScript.h"
#include "game/core/Managers.h"
#include "tests/forestgen/GeneratedForest.h"

namespace forestgen_test {
namespace {

constexpr float kOnGround = 0.05f;  // items, homes and creature places lie on the ground
constexpr float kOnMesh = 0.6f;     // and creature places on the navigation mesh

// One run of the suite: the scene to load and which set of expectations holds for it.
struct SeasonCase {
    const char* scene;
    bool summer;
};

// Each test loads its scene afresh, so a test may move the squirrel or pick things up without
// disturbing the next one. The price is one full scene load per test and season.
class GeneratedSceneTest : public ::testing::TestWithParam<SeasonCase> {
protected:
    void SetUp() override {
        forest = std::make_unique<GeneratedForest>(GetParam().scene);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // world and the player without asking again whether the scene is there.
        ASSERT_TRUE(forest->loaded()) << GetParam().scene << " did not finish loading";
    }
    void TearDown() override { forest.reset(); }

    engine::World& world() { return forest->world(); }
    // Gives the direct children only, in the order of the hierarchy. A missing parent yields an
    // empty list, so a caller's check on the size fails with a plain message instead of a null
    // access.
    std::vector<engine::SceneObject*> ChildrenOf(const char* name) {
        std::vector<engine::SceneObject*> out;
        engine::SceneObject* parent = world().Find(name);
        if (!parent) return out;
        for (engine::Transform* t : parent->transform().children()) out.push_back(&t->sceneObject());
        return out;
    }
    bool Summer() const { return GetParam().summer; }

    std::unique_ptr<GeneratedForest> forest;
};

TEST_P(GeneratedSceneTest, LoadsWithoutComplaintsAndBindsThePlayersObjects) {
    // ErrorLines holds every line above Info, so a mere warning while the scene loads fails this
    // too. Comparing with an empty list rather than testing for emptiness makes a failure print
    // the lines themselves.
    EXPECT_EQ(forest->ErrorLines(), std::vector<std::string>{});
    PlayerManager& p = forest->player();
    ASSERT_TRUE(p.playerScript);
    ASSERT_TRUE(p.playerMove);
    ASSERT_TRUE(p.orbitCamera);
    ASSERT_TRUE(p.slotToPick);
    EXPECT_TRUE(p.slotToPick->transform().IsChildOf(forest->Squirrel().transform()));
    ASSERT_TRUE(p.slotToDrop);
    EXPECT_TRUE(p.wifeBillboard);
    EXPECT_TRUE(p.foodHeapBillboard);
    EXPECT_TRUE(p.foodHeapText);
    EXPECT_TRUE(p.wingsObject);
    EXPECT_TRUE(p.bodyObject);
    EXPECT_EQ(forest->Squirrel().tag(), "Player");
    // The camera's orbit target is the squirrel's own.
    ASSERT_TRUE(p.orbitCamera->target);
    EXPECT_TRUE(p.orbitCamera->target->transform().IsChildOf(forest->Squirrel().transform()));
}

TEST_P(GeneratedSceneTest, HasAtLeastEightHomesWithDistinctIdsAndOneMarkerEach) {
    PlayerManager& p = forest->player();
    ASSERT_GE(p.houses.size(), 8u);
    std::set<int> ids;
    for (const auto& h : p.houses) {
        ASSERT_TRUE(h);
        ids.insert(h->houseId);
        EXPECT_TRUE(h->houseEnter && h->houseExit && h->foodHeap() && h->nest()) << h->houseId;
    }
    // A set drops duplicates, so the sizes agree only when no two homes share an id: eight homes
    // with one id used twice would give 7 against 8.
    EXPECT_EQ(ids.size(), p.houses.size());
    // One marker per home, in the order of the homes.
    std::vector<engine::SceneObject*> markers = ChildrenOf("HomeImages");
    // Must be fatal, because the loop below uses the marker's index to look up the home.
    ASSERT_EQ(markers.size(), p.houses.size());
    for (std::size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->name(), "HomeImage" + std::to_string(p.houses[i]->houseId));
        EXPECT_TRUE(markers[i]->FindComponent<engine::Image>());
    }
}

TEST_P(GeneratedSceneTest, HomesAreSpreadOutAndTheirEntrancesNeverOverlap) {
    PlayerManager& p = forest->player();
    std::vector<Vector3> doors;
    for (const auto& h : p.houses) {
        const Vector3 root = h->transform().position();
        // Together with the next check this keeps the root between 1 m below the ground and 5 cm
        // above it. With the ground at 3.0 the root must lie above 2.0 and no higher than 3.05.
        EXPECT_LE(root.y, forest->GroundAt(root.x, root.z) + kOnGround) << "home " << h->houseId << " floats";
        EXPECT_GT(root.y, forest->GroundAt(root.x, root.z) - 1.0f) << "home " << h->houseId << " is sunk";
        const Vector3 door = h->houseExit->transform().position();
        const float above = door.y - forest->GroundAt(door.x, door.z);
        EXPECT_GT(above, 0.2f) << "home " << h->houseId << ": the doorstep is under ground";
        EXPECT_LT(above, 2.0f) << "home " << h->houseId << ": the doorstep is in the air";
        doors.push_back(door);
    }
    // The entrance volume is 2.4 m wide: far less than the homes' spacing.
    for (std::size_t i = 0; i < doors.size(); ++i)
        for (std::size_t j = i + 1; j < doors.size(); ++j)
            EXPECT_GT(glm::distance(doors[i], doors[j]), 20.0f) << "homes " << i << " and " << j;
}

TEST_P(GeneratedSceneTest, ItemsOfTheSeasonLieOnTheGroundUnderTheDropSlot) {
    using R = ItemScript::ItemResource;
    std::vector<ItemScript*> items = forest->player().slotToDrop->FindAllInChildren<ItemScript>(true);
    // Reading a kind that was never counted creates it with zero, so the checks below work for a
    // kind the scene lacks, such as berries in winter.
    std::map<R, int> kinds;
    int buried = 0;
    for (ItemScript* item : items) {
        ++kinds[item->itemId];
        const Vector3 at = item->transform().position();
        EXPECT_NEAR(at.y, forest->GroundAt(at.x, at.z), kOnGround) << item->sceneObject().name();
        if (item->isBurried) {
            ++buried;
            // The heap that covers it shares its parent.
            engine::Transform* parent = item->transform().parent();
            ASSERT_TRUE(parent);
            // The search starts at the item's parent, so an item marked as buried needs a heap in
            // its own small group, not just somewhere in the scene.
            EXPECT_TRUE(parent->sceneObject().FindInChildren<SnowHeapScript>(true));
        }
    }
    EXPECT_GE(kinds[R::CORN], Summer() ? 80 : 40);
    EXPECT_GE(kinds[R::MUSHROOM], Summer() ? 60 : 20);
    EXPECT_GE(kinds[R::BAD_FOOD], 10);
    EXPECT_GE(kinds[R::BRANCH], 30);
    if (Summer()) {
        EXPECT_GE(kinds[R::BERRY], 40);
        EXPECT_EQ(buried, 0);
    } else {
        EXPECT_EQ(kinds[R::BERRY], 0) << "no berries in winter";
        EXPECT_GE(buried, 10);
    }
    // The winter's items are kept in the save by position: the item manager binds every
    // one, buried ones too.
    if (!Summer()) {
        // Both sides count the same items by different ways: the hierarchy under the drop slot and
        // the item manager's own list. An item missed by the binding makes the second number
        // smaller.
        EXPECT_EQ(Managers::Of(forest->world()).itemManager->Items().size(), items.size());
    }
}

TEST_P(GeneratedSceneTest, CollectiblesAreThereInTheirSeason) {
    engine::SceneObject* gold = world().Find("GoldCorns");
    engine::SceneObject* ice = world().Find("IceCorns");
    if (Summer()) {
        ASSERT_TRUE(gold);
        EXPECT_EQ(gold->FindAllInChildren<GoldCorn>(true).size(), 30u);
        // The acorns are counted twice, in the scene and in the player manager's list, so one that
        // lies in the scene but was never bound is noticed.
        EXPECT_EQ(forest->player().goldCorns.size(), 30u);
        EXPECT_FALSE(ice);
        EXPECT_TRUE(forest->player().wifeObjs) << "mate candidates";
    } else {
        ASSERT_TRUE(ice);
        std::vector<IceCornScript*> corns = ice->FindAllInChildren<IceCornScript>(true);
        EXPECT_EQ(corns.size(), 20u);
        EXPECT_EQ(Managers::Of(forest->world()).itemManager->iceCorns.size(), 20u);
        int covered = 0;
        for (IceCornScript* c : corns) {
            engine::Transform* parent = c->transform().parent();
            // An acorn directly under the shared IceCorns parent is left out before the search.
            // Otherwise a heap belonging to any other acorn would be found from that parent, and
            // each uncovered acorn would count as covered.
            if (parent && &parent->sceneObject() != ice && parent->sceneObject().FindInChildren<SnowHeapScript>(true))
                ++covered;
        }
        EXPECT_GE(covered, 5) << "some ice acorns lie under heaps of their own";
        EXPECT_FALSE(gold);
        EXPECT_FALSE(forest->player().wifeObjs) << "no mate candidates in winter";
        engine::SceneObject* snow = world().Find("Snowflakes");
        ASSERT_TRUE(snow);
        EXPECT_TRUE(snow->FindComponent<engine::ParticleSystem>());
    }
}

TEST_P(GeneratedSceneTest, AnAcornPickedUpPlaysItsOwnParticlesOnTheSquirrel) {
    PlayerScript& script = *forest->player().playerScript;
    // Pointers to members let one body serve both seasons: in summer the gold particles are
    // expected to play and the ice ones to stay still, in winter the other way round.
    engine::Ref<engine::ParticleSystem> PlayerScript::*own =
        Summer() ? &PlayerScript::goldCornParticle : &PlayerScript::iceCornParticle;
    engine::Ref<engine::ParticleSystem> PlayerScript::*other =
        Summer() ? &PlayerScript::iceCornParticle : &PlayerScript::goldCornParticle;
    for (auto particle : {own, other}) {
        ASSERT_TRUE(script.*particle) << "the squirrel carries both acorns' particles";
        EXPECT_TRUE((script.*particle)->transform().IsChildOf(forest->Squirrel().transform()));
        EXPECT_FALSE((script.*particle)->effect.empty());
        EXPECT_FALSE((script.*particle)->loop) << "a burst";
        // Checked before the pick-up, since an effect that already played on loading would make
        // the later isPlaying check pass without any acorn.
        EXPECT_FALSE((script.*particle)->isPlaying());
    }
    // Both slots filled with the same effect would pass the loop above, so the two are compared as
    // well.
    EXPECT_NE((script.*own)->effect, (script.*other)->effect);
    forest->Step(120);  // the acorns' load waits
    // Stays null until the first acorn that can be picked up is met; the test on it in the loops
    // keeps that first one. The two seasons have different acorn types, so the pointer is to their
    // common base.
    const engine::Component* acorn = nullptr;
    if (Summer()) {
        for (const auto& corn : forest->player().goldCorns) {
            if (!acorn && corn && corn->sceneObject().activeInTree()) acorn = corn.get();
        }
    } else {
        for (const auto& corn : Managers::Of(forest->world()).itemManager->iceCorns) {
            if (!acorn && corn && corn->collectable()) acorn = corn.get();
        }
    }
    ASSERT_TRUE(acorn) << "an acorn to pick up";
    // Set down on the acorn, the squirrel's body touches it.
    forest->Squirrel().transform().SetPosition(acorn->transform().position());
    forest->Step(10);
    // The acorn is read through its plain pointer after the pick-up, so this relies on the object
    // being switched off and not destroyed within the ten frames.
    ASSERT_FALSE(acorn->sceneObject().activeFlag()) << "picked up";
    EXPECT_TRUE((script.*own)->isPlaying());
    // The squirrel stays on the spot for several frames, yet the burst may start only once.
    EXPECT_EQ((script.*own)->playCount(), 1);
    EXPECT_FALSE((script.*other)->isPlaying());
}

TEST_P(GeneratedSceneTest, TwelveRegionsWithDistinctNamesSurroundTheirLandmarks) {
    std::vector<engine::SceneObject*> regions = ChildrenOf("Regions");
    ASSERT_EQ(regions.size(), 12u);
    std::set<std::string> names;
    for (engine::SceneObject* r : regions) {
        names.insert(r->name());
        auto* box = r->FindComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << r->name();
        // Only a trigger lets the squirrel walk through; a solid box of this size would wall the
        // region off.
        EXPECT_TRUE(box->isTrigger()) << r->name();
        // The ground at its centre lies inside the volume.
        const Vector3 c = r->transform().position() + box->center();
        const float ground = forest->GroundAt(c.x, c.z);
        // Half the height is the reach up and down from the centre. A box 40 high centred at 10
        // holds ground above -10 and below 30, so someone standing at the middle of the region is
        // inside it.
        EXPECT_LT(std::abs(ground - c.y), box->size().y / 2) << r->name();
    }
    EXPECT_EQ(names.size(), 12u);
    EXPECT_TRUE(names.count("Region_snake_lair") && names.count("Region_water") && names.count("Region_swamp"));
}

TEST_P(GeneratedSceneTest, WaterIsThereAndTheLakeFreezesInWinter) {
    std::vector<engine::SceneObject*> water = ChildrenOf("Water");
    int streams = 0, lakes = 0, ice = 0;
    for (engine::SceneObject* w : water) {
        // Each comparison adds 1 or 0. A child with another name adds to no count, but it must
        // still have a box collider and be a trigger.
        streams += w->name() == "Stream";
        lakes += w->name() == "Lake";
        ice += w->name() == "Ice";
        auto* box = w->FindComponent<engine::BoxCollider>();
        ASSERT_TRUE(box);
        // The equality works both ways: streams and the lake must let the squirrel in, and the ice
        // must be solid enough to carry it.
        EXPECT_EQ(box->isTrigger(), w->name() != "Ice") << w->name();
    }
    EXPECT_GE(streams, 5);
    // The lake and the ice exclude each other: summer has one lake and no ice, winter one ice
    // sheet and no lake.
    EXPECT_EQ(lakes, Summer() ? 1 : 0);
    EXPECT_EQ(ice, Summer() ? 0 : 1);
}

TEST_P(GeneratedSceneTest, TrunksAreClimbableAndCrownsSeeThroughAndNoTreeFloats) {
    std::vector<engine::SceneObject*> trees = ChildrenOf("Trees");
    ASSERT_GE(trees.size(), 300u);
    for (engine::SceneObject* tree : trees) {
        EXPECT_EQ(tree->layer(), 14);
        const auto* trunk = tree->FindComponent<engine::CylinderCollider>();
        ASSERT_TRUE(trunk);
        const Vector3 base = tree->transform().position();
        // The collider's radius is in the tree's own units, so it is scaled to world units: a
        // radius of 0.4 on a tree scaled by 1.5 gives 0.6.
        const float r = trunk->radius() * tree->transform().worldScale().x;
        // Every side of the trunk reaches the ground, none sinks deep.
        for (const Vector3& side : {Vector3(r, 0, 0), Vector3(-r, 0, 0), Vector3(0, 0, r), Vector3(0, 0, -r)}) {
            const float ground = forest->GroundAt(base.x + side.x, base.z + side.z);
            // Taken over the four sides, the lowest ground limits how high the base may be and the
            // highest limits how deep it may sink. On a slope with ground at 2.0 and 2.6 the base
            // must lie above 1.1 and no higher than 2.01.
            EXPECT_LE(base.y, ground + 0.01f) << "a tree floats at " << base.x << ", " << base.z;
            EXPECT_GT(base.y, ground - 1.5f) << "a tree sinks at " << base.x << ", " << base.z;
        }
        // A tree without a crown gives null here, so the assertion below reports it before the
        // pointer is used.
        engine::SceneObject* crown =
            tree->transform().Find("Crown") ? &tree->transform().Find("Crown")->sceneObject() : nullptr;
        ASSERT_TRUE(crown);
        EXPECT_EQ(crown->layer(), 10);
        const auto* view = crown->FindComponent<engine::Renderer>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->commonMaterial() && view->commonMaterial()->HasFloat("_Cutout")) << view->materialName;
    }
}

TEST_P(GeneratedSceneTest, CreaturePlacesAndWaypointsLieOnTheNavigationMesh) {
    auto* asset = world().FindFirstOfType<engine::NavMeshAsset>();
    ASSERT_TRUE(asset);
    EXPECT_TRUE(asset->loaded());
    const auto& nav = world().GetSystem<engine::NavigationSystem>();
    ASSERT_TRUE(nav.hasNavMesh());
    std::vector<engine::SceneObject*> places = ChildrenOf("Creatures");
    ASSERT_GE(places.size(), 15u);
    std::set<std::string> kinds;
    // Looks for the nearest mesh point within 2 units and then demands that it be much closer, so
    // a place slightly off the mesh is reported with its distance. A failed ASSERT_TRUE leaves
    // only this lambda, and the loop below goes on to the other places.
    auto onMesh = [&](const Vector3& p, const std::string& what) {
        engine::NavPoint hit;
        ASSERT_TRUE(nav.NearestPoint(p, 2, hit)) << what << " is off the mesh";
        EXPECT_LT(glm::distance(hit.position, p), kOnMesh) << what;
        EXPECT_NEAR(p.y, forest->GroundAt(p.x, p.z), 0.6f) << what << " is off the ground";
    };
    for (engine::SceneObject* place : places) {
        kinds.insert(place->name());
        onMesh(place->transform().position(), place->name());
        // The creature took its patrol from the waypoint parent, which it removed.
        const std::vector<AIScript*> creatures = place->FindAllInChildren<AIScript>(true);
        // Must be fatal, since the lines below read the first creature without asking whether
        // there is one.
        ASSERT_EQ(creatures.size(), 1u) << place->name();
        EXPECT_EQ(creatures[0]->sceneObject().tag(), "AI");
        EXPECT_GE(creatures[0]->wayPoints().size(), 3u) << place->name();
        for (const Vector3& w : creatures[0]->wayPoints()) onMesh(w, place->name() + " waypoint");
    }
    std::set<std::string> expected = {"MouseSpawn", "SquirrelSpawn", "WolfSpawn", "BadgerSpawn"};
    if (Summer()) expected.insert("SnakeSpawn");
    // The kinds are a set, so several places of one kind count once. Equality also catches a kind
    // too many, such as a snake place in winter.
    EXPECT_EQ(kinds, expected);
}

// Accepts an acorn for any one of three reasons: it hangs high in a tree, lies on high ground, or
// lies on ground within the lake's outline. An acorn on ordinary ground near the start meets none
// of them.
TEST(GoldCornPlacesTest, GoldenAcornsLieWhereTheyAreHardToReach) {
    GeneratedForest summer("Main");
    ASSERT_TRUE(summer.loaded());
    engine::World& world = summer.world();
    GeneratedForest* forest = &summer;
    engine::SceneObject* lake = world.Find("Water/Lake");
    ASSERT_TRUE(lake);
    const Vector3 lakeCentre = lake->transform().position();
    const Vector3 lakeHalf = lake->FindComponent<engine::BoxCollider>()->size() * 0.5f;
    // The height at the origin is the measure for high ground, so the test asks for a climb from
    // there and not for an absolute height.
    const float start = forest->GroundAt(0, 0);
    for (GoldCorn* corn : world.Find("GoldCorns")->FindAllInChildren<GoldCorn>(true)) {
        const Vector3 at = corn->transform().position();
        const float ground = forest->GroundAt(at.x, at.z);
        // With the start at 2 and the ground at 3, an acorn at 12 is 9 above the ground and counts
        // as a treetop. One at 8 is only 5 above it: too low for a treetop and too high to lie on
        // the ground, so it fails all three conditions.
        const bool treetop = at.y - ground > 8;
        const bool highGround = ground > start + 8 && at.y - ground < 1;
        // The lake's outline is its box seen from above, with the half sizes as reach from the
        // centre. The height is measured from the terrain, so the acorn has to lie on ground
        // there.
        const bool island = std::abs(at.x - lakeCentre.x) < lakeHalf.x && std::abs(at.z - lakeCentre.z) < lakeHalf.z &&
                            at.y - ground < 1;
        EXPECT_TRUE(treetop || highGround || island)
            << "a golden acorn lies in plain reach at " << at.x << ", " << at.z;
        EXPECT_GE(at.y, ground) << "a golden acorn is under ground";
    }
}

// A golden acorn above the ground rests on the top of a trunk: a squirrel climbing that trunk
// comes out where it lies (the crowns are see-through, nothing else carries it up there).
TEST(GoldCornPlacesTest, GoldenAcornsInTheTreesLieOnTopOfATrunk) {
    GeneratedForest summer("Main");
    ASSERT_TRUE(summer.loaded());
    engine::World& world = summer.world();
    engine::SceneObject* trees = world.Find("Trees");
    ASSERT_TRUE(trees);
    int inTrees = 0;
    for (GoldCorn* corn : world.Find("GoldCorns")->FindAllInChildren<GoldCorn>(true)) {
        const Vector3 at = corn->transform().position();
        // Acorns lying on high ground or on the island are not meant here; anything less than 3
        // above the terrain is passed over.
        if (at.y - summer.GroundAt(at.x, at.z) < 3) continue;
        ++inTrees;
        const engine::SceneObject* carrier = nullptr;
        float top = 0;
        for (const engine::Transform* child : trees->transform().children()) {
            const Vector3 base = child->position();
            // Only a trunk whose axis runs within 5 cm of the acorn, seen from above, can carry
            // it. The neighbouring trees are dropped by this.
            if (std::hypot(base.x - at.x, base.z - at.z) > 0.05f) continue;
            const auto* trunk = child->sceneObject().FindComponent<engine::CylinderCollider>();
            if (!trunk) continue;
            carrier = &child->sceneObject();
            // The collider's centre and half its height are in the tree's own units and are scaled
            // before the base is added. With the base at 2, centre 3, height 6 and scale 1.5 the
            // top is 2 + (3 + 3) * 1.5 = 11, so the acorn must lie from 11 up to just under 11.6.
            top = base.y + (trunk->center().y + trunk->height() / 2) * child->worldScale().y;
        }
        ASSERT_TRUE(carrier) << "no trunk under the golden acorn at " << at.x << ", " << at.z;
        EXPECT_GE(at.y, top) << "inside the trunk at " << at.x << ", " << at.z;
        EXPECT_LT(at.y - top, 0.6f) << "out of reach above the trunk at " << at.x << ", " << at.z;
    }
    // Without a minimum the loop would pass for a scene that has no acorn in a tree at all.
    EXPECT_GE(inTrees, 10);
}

// Runs each test of the suite once per season. The last argument ends the test names in Summer or
// Winter instead of a bare index.
INSTANTIATE_TEST_SUITE_P(Seasons, GeneratedSceneTest,
                         ::testing::Values(SeasonCase{"Main", true}, SeasonCase{"Winter", false}),
                         [](const auto& info) { return std::string(info.param.summer ? "Summer" : "Winter"); });

}  // namespace
}  // namespace forestgen_test
