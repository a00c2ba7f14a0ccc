/*
 * Checks that the highlight marks exactly the item the next pick would take. Highlighted reads the
 * flags on the meshes, and the tests hold its answer against PickTarget, pickedItem and the reach
 * list. The first item to come into reach is the target, and while something is carried there is
 * none, because the press would drop it. The highlight is refreshed as the world steps, so a test
 * steps after a press or a move before reading it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/actions/ActionsTestWorld.h"

namespace actions_test {
namespace {

// The items whose meshes are drawn highlighted, in the order they were added.
std::vector<ItemScript*> Highlighted(ActionsTestWorld& game) {
    std::vector<ItemScript*> out;
    for (ItemScript* item : game.world->FindAllOfType<ItemScript>(true)) {
        for (engine::Renderer* r : item->sceneObject().FindAllInChildren<engine::Renderer>(true)) {
            if (r->highlighted) {
                out.push_back(item);
                // One highlighted renderer is enough; going on would list an item with several
                // meshes more than once.
                break;
            }
        }
    }
    return out;
}

using Items = std::vector<ItemScript*>;

TEST(PickHighlightTest, TheHighlightedItemIsTheOneThePickTakes) {
    ActionsTestWorld game;
    // Added before the others, so a choice made by order in the world and not by reach would
    // wrongly give the corn.
    game.AddItem(Resource::CORN, 10, Vector3(30, 0, 0));  // out of reach
    ItemScript& berry = game.AddItem(Resource::BERRY, 10);
    game.AddItem(Resource::BRANCH, 3);
    game.GrowItems();
    ASSERT_EQ(game.script->items.size(), 2u);
    ASSERT_EQ(Highlighted(game), (Items{&berry}));

    game.script->PickButton();
    EXPECT_EQ(game.script->pickedItem.get(), &berry) << "the pick took the highlighted item";
    game.world.Step();
    EXPECT_EQ(Highlighted(game), Items{}) << "carrying, the pick drops: nothing to take";
    EXPECT_EQ(game.script->PickTarget(), nullptr);

    game.script->PickButton();  // down at the feet, still first in reach
    game.world.Step();
    EXPECT_EQ(Highlighted(game), (Items{&berry}));
}

TEST(PickHighlightTest, TheHighlightMovesAsTheReachChanges) {
    ActionsTestWorld game;
    ItemScript& berry = game.AddItem(Resource::BERRY, 10);
    ItemScript& branch = game.AddItem(Resource::BRANCH, 3, Vector3(0.3f, 0, 0));
    game.GrowItems();
    ASSERT_EQ(Highlighted(game), (Items{&berry}));

    // One change of reach: the item to move, where it goes, and what should be highlighted
    // afterwards.
    struct Move {
        ItemScript* item;
        Vector3 to;
        Items highlighted;
    };
    // The rows build on each other and cannot be reordered. In the last one berry and branch both
    // lie 0.2 from the origin, so the berry wins by having come back first, not by being closer.
    const std::vector<Move> moves = {
        {&berry, Vector3(0, 0, 30), {&branch}},    // the first leaves: the next in reach
        {&branch, Vector3(0, 0, -30), {}},         // nothing in reach
        {&berry, Vector3(0.2f, 0, 0), {&berry}},   // back in reach
        {&branch, Vector3(0, 0, 0.2f), {&berry}},  // a later arrival stays behind the first
    };
    for (const Move& m : moves) {
        m.item->transform().SetPosition(m.to);
        // The steps let the reach list take in the move before the highlight is read.
        game.world.Step(3);
        EXPECT_EQ(Highlighted(game), m.highlighted);
        // The empty case is tested first because front() on an empty vector is undefined.
        EXPECT_EQ(game.script->PickTarget(), m.highlighted.empty() ? nullptr : m.highlighted.front());
    }
    game.script->PickButton();
    EXPECT_EQ(game.script->pickedItem.get(), &berry);
}

TEST(PickHighlightTest, CarryingHighlightsNothingWhereThePickWouldDrop) {
    ActionsTestWorld game;
    ItemScript& branch = game.AddItem(Resource::BRANCH, 3);
    game.GrowItems();
    game.script->PickButton();
    ASSERT_TRUE(game.script->picked);

    game.AddItem(Resource::BERRY, 10, Vector3(0.2f, 0, 0));
    // The berry has to grow and come into reach while the branch is still carried; the size check
    // below confirms that it did.
    game.world.StepSeconds(2);
    ASSERT_EQ(game.script->items.size(), 2u) << "the carried branch and the berry at the feet";
    EXPECT_EQ(Highlighted(game), Items{});

    // With a berry in reach, one press could both drop and take. It must only drop, leaving the
    // branch under slotToDrop and the hands empty.
    game.script->PickButton();
    EXPECT_FALSE(game.script->picked) << "the press dropped the branch and took nothing";
    EXPECT_EQ(branch.transform().parent(), &game.player->slotToDrop->transform());
    game.world.Step();
    EXPECT_EQ(Highlighted(game), (Items{&branch})) << "the branch is down again and first in reach";
}

// Switching the squirrel off has to clear the highlight it had set, or the berry would stay lit
// with nobody there to pick it.
TEST(PickHighlightTest, AnInactiveSquirrelLeavesNoHighlight) {
    ActionsTestWorld game;
    ItemScript& berry = game.AddItem(Resource::BERRY, 10);
    game.GrowItems();
    // Shows that the highlight was on, since otherwise the empty result at the end would prove
    // nothing.
    ASSERT_EQ(Highlighted(game), (Items{&berry}));
    game.script->sceneObject().Activate(false);
    game.world.Step();
    EXPECT_EQ(Highlighted(game), Items{});
}

}  // namespace
}  // namespace actions_test
