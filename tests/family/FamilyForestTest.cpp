// A family raised in the generated summer forest through the player's keys: a mate taken at
// level 2 after a home, a child had from a full store, a save and a new start, the child fed
// in the nest until it is young, then out hunting a mouse with it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/UiPress.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/family/ChildHud.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/HouseWife.h"
#include "game/family/OutsideWife.h"
#include "engine/ui/Image.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "tests/support/ForestPlayer.h"
#include "tests/support/TestWorld.h"

namespace family_test {
namespace {

using engine::Vector3;
using SpecialState = WindowManager::SpecialButtonState;

// The whole game over one data folder, started again as a player would start it again.
class FamilyForest {
public:
    FamilyForest() { Start(); }
    ~FamilyForest() { Stop(); }

    // The title menu, Play, and the tap on the loading screen.
    void Start() {
        std::filesystem::create_directories(folder);
        world = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
        keys = std::make_unique<test::ForestPlayer>(*world);
        StartGame(*world);
        for (int i = 0; i < 300 && !(Managers::Of(*world).windowManager && Managers::Of(*world).windowManager->menu() &&
                                     Managers::Of(*world).windowManager->menu()->IsShown());
             ++i)
            keys->Step();
        ASSERT_TRUE(engine::ui::Press(*world, "PlayButton"));
        WindowLoading* loading = Managers::Of(*world).windowManager->loading();
        for (int i = 0; i < 900 && !loading->InResumeState(); ++i) keys->Step();
        ASSERT_TRUE(loading->InResumeState());
        ASSERT_TRUE(engine::ui::Press(*world, "ResumeButton"));
        keys->StepSeconds(1);
        ASSERT_EQ(world->scenes().activeScene().name, "Main");
    }
    // The pause notification saves; then the game goes.
    void Stop() {
        if (!world) return;
        world->application().NotifyPause(true);
        keys.reset();
        world.reset();
    }
    void Restart() {
        Stop();
        Start();
    }

    PlayerManager& player() { return *Managers::Of(*world).playerManager; }
    ChildManager& child() { return *world->FindFirstOfType<ChildManager>(); }
    House& home() { return *player().houses.front(); }
    template <class T>
    T* NearestShown(const Vector3& from) {
        T* best = nullptr;
        for (T* c : world->FindAllOfType<T>()) {
            if (!c->sceneObject().activeInTree()) continue;
            if (!best ||
                glm::distance(c->transform().position(), from) < glm::distance(best->transform().position(), from))
                best = c;
        }
        return best;
    }

    test::TempDir dir;
    std::string folder = dir.path() + "/files";
    std::unique_ptr<engine::World> world;
    std::unique_ptr<test::ForestPlayer> keys;
};

TEST(FamilyForestTest, AMateAChildASaveAndTheChildFedToYoungThenHuntingWithIt) {
    FamilyForest game;
    PlayerManager& player = game.player();
    player.ExpGain(player.maxExp);
    ASSERT_EQ(player.level, 2);

    // A home first, then the candidate nearest to it.
    House& home = game.home();
    ASSERT_TRUE(game.keys->EnterHome(home));
    ASSERT_TRUE(game.keys->LeaveHome());
    OutsideWife* candidate = game.NearestShown<OutsideWife>(home.transform().position());
    ASSERT_NE(candidate, nullptr) << "mate candidates show from level 2";
    game.keys->PlaceBefore(candidate->transform().position(), 3);
    ASSERT_TRUE(game.keys->RunToOffer(candidate->sceneObject(), SpecialState::FAMILY_CREATE))
        << "a candidate in reach is offered on the context control";
    game.keys->Key("Special");
    ASSERT_TRUE(game.keys->WaitForBlockScreen());
    EXPECT_TRUE(player.haveWife);
    EXPECT_TRUE(player.insideHouse) << "the new pair goes home";
    EXPECT_EQ(player.familyHouseId, home.houseId);

    // A full store: the mate offers a child, which costs 16 of its 20.
    home.curFood = home.maxFood;
    home.HouseStateUpdate();
    ASSERT_TRUE(game.keys->RunToOffer(*home.wifeObj, SpecialState::CHILD_CREATE)) << "the mate offers a child";
    game.keys->Key("Special");
    ASSERT_TRUE(game.keys->WaitForBlockScreen());
    EXPECT_EQ(game.child().childStage, 1);
    EXPECT_EQ(home.curFood, home.maxFood - 16);

    // Saved and started again: the family is home, the newborn in the nest.
    const int homeId = home.houseId;
    game.Restart();
    ASSERT_TRUE(game.player().haveWife);
    EXPECT_EQ(game.player().familyHouseId, homeId);
    EXPECT_TRUE(game.player().insideHouse);
    ASSERT_EQ(game.child().childStage, 1);
    House& family = game.home();
    EXPECT_EQ(family.curFood, family.maxFood - 16);

    // In the nest the newborn asks for a food: its picture over the child and on the HUD.
    game.keys->StepSeconds(4);
    ChildNeedsScript* needs = game.child().needsScript.get();
    ASSERT_NE(needs, nullptr);
    ASSERT_NE(needs->curNeed, ChildNeedsScript::ChildNeed::NONE) << "the newborn asks for something";
    const ChildHud& childHud = game.child().hud;
    ASSERT_TRUE(childHud.needIcon);
    EXPECT_TRUE(childHud.IconBillboardShown());
    EXPECT_TRUE(childHud.NeedIconShown());
    const WindowGame& hud = *WindowGame::Current(*game.world);
    EXPECT_EQ(childHud.needIcon->sprite, hud.childNeedSprites.at(static_cast<std::size_t>(needs->curNeed)));

    // Food from outside, carried to the newborn: nearly grown, it becomes young.
    game.child().curStageProgressValue = 95;
    ASSERT_TRUE(game.keys->LeaveHome());
    ItemScript* food = nullptr;
    for (ItemScript* item : game.world->FindAllOfType<ItemScript>()) {
        if (!item->sceneObject().activeInTree() || !item->IsWholesome() || item->state() != ItemScript::ItemState::IDLE)
            continue;
        if (!food || glm::distance(item->transform().position(), family.transform().position()) <
                         glm::distance(food->transform().position(), family.transform().position()))
            food = item;
    }
    ASSERT_NE(food, nullptr);
    game.keys->PlaceBefore(food->transform().position(), 2.5f);
    ASSERT_TRUE(game.keys->RunUntil(2, [&] { return !game.player().playerScript->items.empty(); }));
    game.keys->Key("Pick");
    ASSERT_TRUE(game.player().playerScript->pickedItemObj) << "the food is in the squirrel's mouth";
    ASSERT_TRUE(game.keys->EnterHome(family));
    ChildScript* newborn = game.child().child.get();
    ASSERT_NE(newborn, nullptr);
    ASSERT_TRUE(game.keys->RunToOffer(newborn->sceneObject(), SpecialState::CHILD_EAT)) << "feeding is offered";
    game.keys->Key("Special");
    game.keys->StepSeconds(4);
    EXPECT_EQ(game.child().childStage, 2) << "the child is young";

    // Out with the young child: it follows and the mouse the squirrel kills counts for it.
    ASSERT_TRUE(game.keys->LeaveHome());
    game.keys->Key("ChildCall");
    game.keys->StepSeconds(3);
    const ChildScript::ChildState out = game.child().state;
    EXPECT_TRUE(out == ChildScript::ChildState::FOLLOWING || out == ChildScript::ChildState::IDLE)
        << "called out, the child is with the squirrel";
    EXPECT_LT(glm::distance(game.child().child->transform().position(), game.keys->squirrel().position()), 10.0f);
    AIScript* mouse = nullptr;
    for (AIScript* c : game.world->FindAllOfType<AIScript>()) {
        if (c->AIid != AIid::MOUSE) continue;
        if (!mouse || glm::distance(c->transform().position(), family.transform().position()) <
                          glm::distance(mouse->transform().position(), family.transform().position()))
            mouse = c;
    }
    ASSERT_NE(mouse, nullptr);
    const float before = game.child().curStageProgressValue;
    for (int i = 0; i < 40 && mouse->state() != AIScript::AIState::DIE; ++i) {
        game.keys->PlaceBefore(mouse->transform().position(), 1.5f);
        game.keys->Key("Attack");
        game.keys->StepSeconds(1);
    }
    ASSERT_EQ(mouse->state(), AIScript::AIState::DIE) << "the mouse is killed";
    game.keys->StepSeconds(0.5);
    EXPECT_GT(game.child().curStageProgressValue, before) << "a mouse hunted with the child helps it grow";
}

}  // namespace
}  // namespace family_test
