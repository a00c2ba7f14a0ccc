// The pick highlight in the generated summer forest, played through the player's keys.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/ItemScript.h"
#include "tests/support/ForestPlayer.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace {

// Collects the items that have at least one highlighted renderer. It reads the flags on the meshes
// and not the script's own choice, so the two can be compared.
std::vector<ItemScript*> Highlighted(engine::World& world) {
    std::vector<ItemScript*> out;
    for (ItemScript* item : world.FindAllOfType<ItemScript>(true)) {
        for (engine::Renderer* r : item->sceneObject().FindAllInChildren<engine::Renderer>(true)) {
            if (r->highlighted) {
                out.push_back(item);
                // An item can have several renderers; stopping at the first highlighted one lists
                // it once.
                break;
            }
        }
    }
    return out;
}

// Follows one item through the whole cycle: nothing highlighted at the start, highlighted in
// reach, carried without a highlight, then put down and highlighted again.
TEST(PickHighlightForestTest, TheKeyTakesTheHighlightedItemAndTheHighlightGoesWithIt) {
    test::TempDir dir;
    std::unique_ptr<engine::World> world = test::StartInScene(dir.path() + "/files", "Main");
    ASSERT_TRUE(world);
    test::ForestPlayer keys(*world);
    keys.StepSeconds(3);  // the items near the start grow in
    PlayerScript& script = *keys.player().playerScript;
    EXPECT_EQ(Highlighted(*world), std::vector<ItemScript*>{}) << "nothing lies in reach at the start";

    ItemScript* nearest = nullptr;
    for (ItemScript* item : world->FindAllOfType<ItemScript>()) {
        // An item that is not idle or is switched off in the tree is passed over, so the squirrel
        // is not sent to something it could not take.
        if (item->state() != ItemScript::ItemState::IDLE || !item->sceneObject().activeInTree()) continue;
        if (!nearest || glm::distance(item->transform().position(), keys.squirrel().position()) <
                            glm::distance(nearest->transform().position(), keys.squirrel().position()))
            nearest = item;
    }
    ASSERT_NE(nearest, nullptr);
    // The squirrel is set down near the item, and the wait that follows ends as soon as the script
    // lists something in reach.
    keys.PlaceBefore(nearest->transform().position(), 2.5f);
    ASSERT_TRUE(keys.RunUntil(3, [&] { return !script.items.empty(); }));
    // The list may have filled only in the last frame, so one more frame lets the highlight catch
    // up with it.
    keys.Step();
    // The target is asked for and not assumed to be the nearest item, since a neighbour may have
    // come into reach first.
    ItemScript* target = script.PickTarget();
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(Highlighted(*world), std::vector<ItemScript*>{target});

    keys.Key("Pick");
    EXPECT_EQ(script.pickedItem.get(), target) << "E took the highlighted item";
    EXPECT_EQ(Highlighted(*world), std::vector<ItemScript*>{}) << "carrying: E would drop";

    keys.Key("Pick");
    EXPECT_FALSE(script.picked);
    // Compared with the current target and not the earlier one, because another item in reach may
    // now come first.
    EXPECT_EQ(Highlighted(*world), std::vector<ItemScript*>{script.PickTarget()});
    EXPECT_NE(script.PickTarget(), nullptr) << "put down at the feet, in reach again";
    world.reset();
}

}  // namespace
