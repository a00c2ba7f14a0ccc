/*
 * Digs snow heaps and checks what happens to the heap, to the food below it and to the context
 * button. HeapWorld buries one item under a heap and runs the world until it is hidden; the tests
 * then call Deactivate and step time while the heap sinks and is deleted. Because the heap goes
 * away in the middle of a test, those that look at it later hold it through engine::Ref and not
 * through the raw pointer.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshView.h"
#include "tests/world/WorldTestWorld.h"

namespace {

using SpecialState = WindowManager::SpecialButtonState;

// The pointers own nothing: the objects belong to the world in game, and heap dangles once the
// digging has finished.
struct HeapWorld {
    test::WorldTestWorld game;
    engine::SceneObject* spot = nullptr;
    engine::SceneObject* button = nullptr;
    SnowHeapScript* heap = nullptr;
    ItemScript* item = nullptr;

    // A heap of height 1 at y = 3 over a buried food item, with the context button showing the
    // heap; the squirrel digs for one second.
    HeapWorld() {
        game.player->diggingSpeed = 1;
        spot = &game.world->CreateObject("HeapSpot", &game.player->slotToDrop->transform());
        auto& heapObject = game.world->CreateObject("SnowHeap", &spot->transform());
        heapObject.transform().SetPosition(engine::Vector3(0, 3, 0));
        heapObject.Attach<engine::BoxCollider>();
        game.world->CreateObject("Mesh", &heapObject.transform()).Attach<engine::MeshView>();
        heap = &heapObject.Attach<SnowHeapScript>();
        item = &game.AddItem({}, engine::Vector3(0), spot);
        item->isBurried = true;
        button = &game.world->CreateObject("SpecialButton");
        game.windows->specialButton = button;
        game.windows->specialButtonState = SpecialState::SNOW_HEAP;
        game.FinishLoad();
        // Time for the item to be buried, so a test starts with the item's object switched off.
        game.world.StepSeconds(2);
    }
};

// No time is stepped after Deactivate, so the food and the button must change within the call
// itself, while the heap is still there and digging.
TEST(SnowHeapTest, DiggingUncoversTheFoodAndClearsTheContextButton) {
    HeapWorld w;
    ASSERT_FALSE(w.item->sceneObject().activeFlag());
    w.heap->Deactivate();
    EXPECT_TRUE(w.item->sceneObject().activeFlag());
    EXPECT_FALSE(w.button->activeFlag());
    EXPECT_EQ(w.game.windows->specialButtonState, SpecialState::DISABLE);
    EXPECT_TRUE(w.heap->digging());
}

// The height follows 3 - 2t: 2.0 after 0.5 s and 1.2 after 0.9 s, with 0.1 allowed for frame
// steps. At 1.1 s the one-second dig is over and the heap is gone. Its collider is still on
// halfway down.
TEST(SnowHeapTest, TheHeapSinksTwiceItsHeightOverTheDiggingTimeAndIsDeleted) {
    HeapWorld w;
    engine::Ref<SnowHeapScript> heap = w.heap;
    w.heap->Deactivate();
    w.game.world.StepSeconds(0.5);
    ASSERT_TRUE(heap);
    EXPECT_NEAR(heap->transform().position().y, 3 - 2 * 0.5, 0.1);
    EXPECT_TRUE(heap->FindComponent<engine::BoxCollider>()->enabled());
    w.game.world.StepSeconds(0.4);
    ASSERT_TRUE(heap);
    EXPECT_NEAR(heap->transform().position().y, 3 - 2 * 0.9, 0.1);
    w.game.world.StepSeconds(0.2);
    EXPECT_FALSE(heap) << "deleted once the digging time has passed";
    EXPECT_TRUE(w.item->sceneObject().activeFlag()) << "the food stays where it was buried";
}

TEST(SnowHeapTest, AHeapWithoutAVisibleMeshIsDeletedWithoutSinking) {
    HeapWorld w;
    engine::Ref<SnowHeapScript> heap = w.heap;
    heap->FindInChildren<engine::MeshView>()->SetEnabled(false);
    w.heap->Deactivate();
    w.game.world.Step(2);
    EXPECT_FALSE(heap);
}

// The second call comes at y = 2.0. A second sinking running beside the first would bring the heap
// near 0.4 by 0.9 s, instead of the expected 1.2.
TEST(SnowHeapTest, DiggingTwiceDoesNotStartASecondSinking) {
    HeapWorld w;
    engine::Ref<SnowHeapScript> heap = w.heap;
    w.heap->Deactivate();
    w.game.world.StepSeconds(0.5);
    ASSERT_TRUE(heap);
    heap->Deactivate();
    w.game.world.StepSeconds(0.4);
    ASSERT_TRUE(heap);
    EXPECT_NEAR(heap->transform().position().y, 3 - 2 * 0.9, 0.1);
}

}  // namespace

namespace {

// Built without HeapWorld, since that always puts an item under its heap. One step is enough to
// switch off both the mesh and the collider.
TEST(SnowHeapTest, AHeapCoveringNothingIsInvisibleAndNotSolid) {
    test::WorldTestWorld game;
    auto& heapObject = game.world->CreateObject("SnowHeap");
    auto& collider = heapObject.Attach<engine::BoxCollider>();
    auto& mesh = game.world->CreateObject("Mesh", &heapObject.transform()).Attach<engine::MeshView>();
    heapObject.Attach<SnowHeapScript>();
    game.world.Step();
    EXPECT_FALSE(mesh.enabled());
    EXPECT_FALSE(collider.enabled());
}

TEST(SnowHeapTest, DiggingOverFoodLeavesItWhereItWasBuriedAndOnceEatenItStaysAway) {
    HeapWorld w;
    const engine::Vector3 buried = w.item->transform().position();
    engine::Ref<SnowHeapScript> heap = w.heap;
    w.heap->Deactivate();
    w.game.world.StepSeconds(1.2);
    ASSERT_FALSE(heap);
    EXPECT_TRUE(w.item->sceneObject().activeFlag());
    EXPECT_EQ(w.item->transform().position(), buried);
    EXPECT_EQ(w.game.world->Find("HeapSpot/SnowHeap"), nullptr) << "the heap is gone for good";
    // Set only after the digging, so that the dug-out food falls under the winter rule when it is
    // eaten.
    w.game.windows->levelName = "Winter";
    w.game.Carry(*w.item);
    w.item->Respawn(true);  // eaten
    w.game.world.StepSeconds(30);
    EXPECT_FALSE(w.item->isExisted);
    EXPECT_FALSE(w.item->FindInChildren<engine::MeshView>(true)->enabled() && w.item->sceneObject().activeInTree())
        << "no food comes back that winter";
}

}  // namespace
