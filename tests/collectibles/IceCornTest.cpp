/*
 * Checks the life of an ice acorn: hidden until the save is applied, glowing within a radius,
 * covered by a snow heap if buried, and gone once collected. Each test builds an IceWorld, adds
 * acorns, applies the load with Load and then walks the squirrel onto or away from them. What is
 * done before Load stands for the saved state or for play that comes too early; what is done after
 * it is ordinary play.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "tests/collectibles/CollectibleWorld.h"

namespace {

using engine::Vector3;

// Ice acorns under "IceCorns" in the winter scene, each in a spot of its own; a buried one
// has a snow heap of height 1 beside it in its spot.
struct IceWorld {
    IceWorld() {
        w.game.windows->levelName = "Winter";
        w.game.player->diggingSpeed = 1;
        root = &w.game.world->CreateObject("IceCorns");
    }
    // Call before Load, so that the acorn is in the scene when the flags are applied. The acorn
    // and its heap are siblings under one spot, which is how they belong together.
    IceCornScript& Add(const Vector3& at, bool buried) {
        auto& spot = w.game.world->CreateObject("Spot", &root->transform());
        IceCornScript& corn = w.AddCollectible<IceCornScript>("IceCorn", spot, at);
        corn.isBurried = buried;
        if (buried) {
            auto& heapObject = w.game.world->CreateObject("SnowHeap", &spot.transform());
            heapObject.transform().SetPosition(at);
            // Wider than the acorn's own box of size 1, so the squirrel meets the heap first.
            heapObject.Attach<engine::BoxCollider>(Vector3(0), Vector3(2)).SetIsTrigger(true);
            w.game.world->CreateObject("Mesh", &heapObject.transform()).Attach<engine::MeshView>();
            // Holds only the latest heap: a second buried acorn overwrites it, and an acorn in the
            // open leaves it as it was.
            heap = &heapObject.Attach<SnowHeapScript>();
        }
        return corn;
    }
    // The item manager has applied the collected flags.
    void Load() {
        w.game.FinishLoad();
        // Time for the acorns and heaps to act on the applied flags.
        w.game.world.StepSeconds(0.3);
    }
    // True only if the heap can be both seen and touched; a heap with just one of the two switched
    // off counts as hidden. Must not be called without a heap or after it was dug away.
    bool HeapShown() const {
        return heap->FindInChildren<engine::MeshView>(true)->enabled() &&
               heap->FindComponent<engine::BoxCollider>()->enabled();
    }
    test::CollectibleWorld w;
    engine::SceneObject* root = nullptr;
    SnowHeapScript* heap = nullptr;
};

TEST(IceCornTest, HiddenAndNotCollectableUntilTheCollectedFlagsAreApplied) {
    IceWorld i;
    IceCornScript& corn = i.Add(Vector3(0), false);
    i.w.Walk(Vector3(0));
    EXPECT_FALSE(test::CollectibleWorld::MeshShown(corn));
    EXPECT_FALSE(corn.isPicked) << "touched before the load: not collectable";
    // Steps off the acorn first, so that the walk back after the load enters its trigger anew.
    i.w.Walk(Vector3(5, 0, 0));
    i.Load();
    EXPECT_TRUE(test::CollectibleWorld::MeshShown(corn));
    EXPECT_TRUE(test::CollectibleWorld::HaloShown(corn));
    i.w.Walk(Vector3(0));
    EXPECT_TRUE(corn.isPicked);
}

TEST(IceCornTest, OneCollectedBeforeIsGoneOnLoad) {
    IceWorld i;
    IceCornScript& corn = i.Add(Vector3(0), true);
    // Set before Load, as a flag from an earlier session would be.
    corn.isPicked = true;
    i.Load();
    EXPECT_FALSE(corn.sceneObject().activeFlag());
    EXPECT_FALSE(i.HeapShown()) << "nothing left to cover";
}

TEST(IceCornTest, ABuriedOneGlowsThroughItsHeapButCannotBePickedUntilDug) {
    IceWorld i;
    IceCornScript& corn = i.Add(Vector3(0), true);
    // Together with the next test this brackets the radius: the glow shows at 119 m and not at 121
    // m.
    i.w.game.MovePlayer(Vector3(-119, 0, 0));
    i.Load();
    EXPECT_TRUE(i.HeapShown());
    EXPECT_TRUE(test::CollectibleWorld::HaloShown(corn)) << "119 m away: the glow shows";
    EXPECT_FALSE(test::CollectibleWorld::MeshShown(corn));
    EXPECT_FALSE(corn.collectable());
    // Standing on the spot reaches the heap and not the acorn: the context button offers digging,
    // and nothing is picked.
    i.w.Walk(Vector3(0));
    EXPECT_FALSE(corn.isPicked);
    EXPECT_EQ(i.w.state(), WindowManager::SpecialButtonState::SNOW_HEAP) << "the heap offers digging";
    EXPECT_EQ(i.w.game.script->snowHeap.get(), i.heap);

    // A Ref notices when the heap is destroyed; the raw pointer in IceWorld would go on pointing
    // at the dead object.
    engine::Ref<SnowHeapScript> heap = i.heap;
    i.w.Walk(Vector3(5, 0, 0));
    EXPECT_FALSE(i.w.Shown()) << "stepping away withdraws the offer";
    EXPECT_EQ(i.w.state(), WindowManager::SpecialButtonState::DISABLE);
    // Stands in for the finished digging. The heap is not gone at once, so 1.2 s pass before the
    // test looks for it.
    heap->Deactivate();
    i.w.game.world.StepSeconds(1.2);
    EXPECT_FALSE(heap) << "dug away";
    EXPECT_TRUE(corn.collectable());
    EXPECT_TRUE(test::CollectibleWorld::MeshShown(corn));
    i.w.Walk(Vector3(0));
    EXPECT_TRUE(corn.isPicked);
}

TEST(IceCornTest, TheGlowIsOffBeyondTheSpawnRadius) {
    IceWorld i;
    IceCornScript& corn = i.Add(Vector3(0), true);
    i.w.game.MovePlayer(Vector3(-121, 0, 0));
    i.Load();
    EXPECT_FALSE(test::CollectibleWorld::HaloShown(corn));
    EXPECT_NEAR(corn.distance, 121, 0.01);
    // MovePlayer does not wait, so the 1.1 s give the acorn time to measure the distance again and
    // switch its glow on.
    i.w.game.MovePlayer(Vector3(-50, 0, 0));
    i.w.game.world.StepSeconds(1.1);
    EXPECT_TRUE(test::CollectibleWorld::HaloShown(corn));
}

TEST(IceCornTest, PickingOneCountsItAndTellsTheQuestAndTheAchievements) {
    IceWorld i;
    IceCornScript& corn = i.Add(Vector3(0), false);
    i.w.SignIn();
    // One short of the full number, so this single pick completes it: with a maximum of 20 the
    // count goes from 19 to 20 and the achievement unlocks.
    i.w.game.items->curIceCorns = i.w.game.items->maxIceCorns - 1;
    i.Load();
    // Experience and quest calls are noted after the load, so that only what the pick itself
    // causes is compared.
    const int exp = i.w.game.player->curExp;
    i.w.game.quest.calls.clear();
    i.w.Walk(Vector3(0));
    EXPECT_TRUE(corn.isPicked);
    EXPECT_FALSE(corn.sceneObject().activeFlag());
    EXPECT_EQ(i.w.game.items->curIceCorns, i.w.game.items->maxIceCorns);
    EXPECT_EQ(i.w.GoldSounds(), 1u);
    EXPECT_EQ(i.w.game.script->iceCornParticle->playCount(), 1);
    EXPECT_EQ(i.w.game.quest.calls, (std::vector<test::QuestCall>{{QuestEvent::ICE_CORN_FINDED, 0, 0}}));
    // An ice acorn earns the same experience as the player's setting for a golden one.
    EXPECT_EQ(i.w.game.player->curExp, exp + i.w.game.player->expForGoldCorn);
    EXPECT_TRUE(i.w.service->IsUnlocked(std::string(GPGSIds::achievement_ice_rush)));
}

TEST(IceCornTest, EachBuriedOneTakesTheHeapOfItsOwnSpot) {
    IceWorld i;
    IceCornScript& a = i.Add(Vector3(0), true);
    // Saved before the next Add replaces it.
    SnowHeapScript* heapA = i.heap;
    IceCornScript& b = i.Add(Vector3(20, 0, 0), true);
    SnowHeapScript* heapB = i.heap;
    i.Load();
    // The link is made while loading. Had the heaps been matched by kind alone, both could have
    // ended up with the same acorn.
    EXPECT_EQ(heapA->buriedItem.get(), &a.sceneObject());
    EXPECT_EQ(heapB->buriedItem.get(), &b.sceneObject());
}

}  // namespace
