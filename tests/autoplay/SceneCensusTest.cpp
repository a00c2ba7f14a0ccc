// The census lists what a plain walk asking every object for each kind's component lists, in
// the same order: derived types, components pending destruction, inactive objects and
// objects of several kinds included.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/autoplay/SceneCensus.h"
#include "game/creatures/AIScript.h"
#include "game/family/OutsideWife.h"
#include "game/interface/WindowManager.h"
#include "game/player/GoldCorn.h"
#include "game/player/HouseExitScript.h"
#include "game/player/NestScript.h"
#include "game/player/WaterScript.h"
#include "game/services/ExploreRegion.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowHeapScript.h"
#include "tests/autoplay/AutoplayRun.h"
#include "tests/support/TestWorld.h"

namespace {

using Objects = std::vector<const engine::SceneObject*>;

// Items and creatures are kept as components, because which of an object's components was found
// matters; for the other kinds the object is enough. The pointers are raw and good only while the
// world keeps the objects.
struct Lists {
    std::vector<const ItemScript*> items;
    std::vector<const AIScript*> creatures;
    Objects water, regions, goldCorns, iceCorns, snowHeaps, wives, nests, exits;
};

// One FindComponent per kind on every object.
Lists PlainWalk(const engine::World& world) {
    Lists l;
    // Passing true takes in inactive objects as well, which the small scene below depends on for
    // nearly all its contents.
    world.ForEachObject(true, [&l](const engine::SceneObject& o) {
        // FindComponent gives one component at most, so an object with two items appears once. The
        // checks are separate ifs, not a chain, so an object of several kinds enters several
        // lists.
        if (auto* item = o.FindComponent<ItemScript>()) l.items.push_back(item);
        if (auto* ai = o.FindComponent<AIScript>()) l.creatures.push_back(ai);
        if (o.FindComponent<WaterScript>()) l.water.push_back(&o);
        if (o.FindComponent<ExploreRegion>()) l.regions.push_back(&o);
        if (o.FindComponent<GoldCorn>()) l.goldCorns.push_back(&o);
        if (o.FindComponent<IceCornScript>()) l.iceCorns.push_back(&o);
        if (o.FindComponent<SnowHeapScript>()) l.snowHeaps.push_back(&o);
        if (o.FindComponent<OutsideWife>()) l.wives.push_back(&o);
        if (o.FindComponent<NestScript>()) l.nests.push_back(&o);
        if (o.FindComponent<HouseExitScript>()) l.exits.push_back(&o);
        // Keeps the walk going to the next object.
        return true;
    });
    return l;
}

// Strips the references down to plain pointers in the same order, so that the census can be
// compared with the walk element by element.
template <class T>
std::vector<const T*> Pointers(const std::vector<engine::Ref<T>>& refs) {
    std::vector<const T*> out;
    for (const auto& r : refs) out.push_back(r.get());
    return out;
}

// The values must follow the order of the members in Lists. Eight of the lists have the same type,
// so two of them swapped here would still compile.
Lists Taken(const SceneCensus& c) {
    return {Pointers(c.items),    Pointers(c.creatures), Pointers(c.water), Pointers(c.regions), Pointers(c.goldCorns),
            Pointers(c.iceCorns), Pointers(c.snowHeaps), Pointers(c.wives), Pointers(c.nests),   Pointers(c.exits)};
}

// One expectation per kind, so a failure names the list that differs. Vectors compare in order, so
// the same objects in another sequence fail too.
void ExpectSame(const Lists& want, const Lists& got) {
    EXPECT_EQ(want.items, got.items);
    EXPECT_EQ(want.creatures, got.creatures);
    EXPECT_EQ(want.water, got.water);
    EXPECT_EQ(want.regions, got.regions);
    EXPECT_EQ(want.goldCorns, got.goldCorns);
    EXPECT_EQ(want.iceCorns, got.iceCorns);
    EXPECT_EQ(want.snowHeaps, got.snowHeaps);
    EXPECT_EQ(want.wives, got.wives);
    EXPECT_EQ(want.nests, got.nests);
    EXPECT_EQ(want.exits, got.exits);
}

// A kind of item the census has not met under its own type.
class MarkedItem : public ItemScript {};

TEST(SceneCensus, ListsASmallSceneAsThePlainWalkDoes) {
    test::TestWorld game;
    engine::World& world = game.world();
    auto& pond = world.CreateObject("Pond");
    pond.Attach<WaterScript>();
    auto& nest = world.CreateObject("Nest");
    // Two kinds on one object: it must appear among the nests and among the exits.
    nest.Attach<NestScript>();
    nest.Attach<HouseExitScript>();
    auto& gone = world.CreateObject("Gone");
    gone.Attach<WaterScript>();
    // Destroyed but with no frame stepped since, so it is still pending; the water list must
    // already leave it out.
    world.Destroy(gone);

    // Inactive, as far objects are: their components never get created.
    auto& shelf = world.CreateObject("Shelf");
    // Switched off before it has children, so everything made below it is inactive from the start.
    shelf.Activate(false);
    auto child = [&](const char* name, engine::SceneObject& parent) -> engine::SceneObject& {
        return world.CreateObject(name, &parent.transform());
    };
    auto& twoItems = child("TwoItems", shelf);
    // The first of two items on one object is the one that must be listed.
    ItemScript& firstItem = twoItems.Attach<ItemScript>();
    twoItems.Attach<ItemScript>();
    auto& marked = child("Marked", shelf);
    marked.Attach<GoldCorn>();
    // Found as an ItemScript though attached as a derived type, next to a GoldCorn on the same
    // object.
    MarkedItem& markedItem = marked.Attach<MarkedItem>();
    auto& dropped = child("Dropped", shelf);
    // The search has to pass over the pending item and reach the one attached after it. The
    // pending ice acorn has no successor, so this object must not be listed as one.
    world.Destroy(dropped.Attach<ItemScript>());
    world.Destroy(dropped.Attach<IceCornScript>());
    ItemScript& keptItem = dropped.Attach<ItemScript>();
    child("Wolf", shelf).Attach<AIScript>();
    child("Region", shelf).Attach<ExploreRegion>();
    child("Ice", shelf).Attach<IceCornScript>();
    child("Heap", shelf).Attach<SnowHeapScript>();
    auto& wife = child("Wife", shelf);
    wife.Attach<OutsideWife>();
    // An item two levels below the shelf, under an object that is itself listed as a wife.
    ItemScript& deepItem = child("Deep", wife).Attach<ItemScript>();
    // Has none of the kinds and must turn up nowhere.
    child("Bare", shelf);

    SceneCensus census;
    census.Take(world);
    const Lists plain = PlainWalk(world);
    // Agreement alone would not show that the walk itself is right, so its lists are also checked
    // against fixed expectations below.
    ExpectSame(plain, Taken(census));
    // What the plain walk finds, spelled out: the first item of an object, a derived type,
    // none pending destruction, children after their parent.
    EXPECT_EQ(plain.items, (std::vector<const ItemScript*>{&firstItem, &markedItem, &keptItem, &deepItem}));
    EXPECT_EQ(plain.iceCorns.size(), 1u);
    EXPECT_EQ(plain.water, Objects{&pond});
    // One object each: the region, the marked item's golden acorn, the heap, the wife, and the
    // nest object for both nests and exits.
    for (const Objects* list :
         {&plain.regions, &plain.goldCorns, &plain.snowHeaps, &plain.wives, &plain.nests, &plain.exits})
        EXPECT_EQ(list->size(), 1u);
    EXPECT_EQ(plain.creatures.size(), 1u);

    // A second look starts afresh and sees what changed.
    world.Destroy(firstItem);
    // With the first item now pending, the second item of that object takes its place, and the
    // marked object joins the water list.
    marked.Attach<WaterScript>();
    census.Take(world);
    ExpectSame(PlainWalk(world), Taken(census));
    // The pond and the marked object. The same census is used again, so entries left from the
    // first take would give 3.
    EXPECT_EQ(census.water.size(), 2u);
}

TEST(SceneCensus, ListsThePlayedForestAsThePlainWalkDoes) {
    autoplay_test::AutoplayRun run(0);
    const WindowManager& windows = *Managers::Of(run.world()).windowManager;
    // Waits until the forest is the current level and more than three minutes have been played, so
    // the lists come from a game in progress.
    ASSERT_TRUE(run.RunUntil(10, [&] { return windows.levelName == "Main" && run.minutes() > 3; }));
    SceneCensus census;
    census.Take(run.world());
    const Lists plain = PlainWalk(run.world());
    ExpectSame(plain, Taken(census));
    // Two empty lists would also be equal; these checks make sure the comparison above had
    // something to compare.
    EXPECT_FALSE(plain.items.empty());
    EXPECT_FALSE(plain.creatures.empty());
    EXPECT_FALSE(plain.water.empty());
    EXPECT_FALSE(plain.exits.empty());
}

}  // namespace
