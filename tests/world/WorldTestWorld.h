/*
 * Builds a ready world for tests of items, homes and the HUD on top of GameWorld. Options runs
 * first and registers the components, then the constructor adds the menu, the squirrel with its
 * billboards and the HUD, in that order. Tests then place items, move the squirrel or put an item
 * in its mouth, and raise the load flag when they want it. The helpers here change state directly
 * and run no world step, so stepping is left to the test.
 */
#pragma once

#include <any>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/family/ChildManager.h"
#include "game/family/HouseWife.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/player/House.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/player/PlayerComponents.h"
#include "game/world/WorldComponents.h"
#include "tests/support/GameWorld.h"

namespace test {

// The defaults describe a berry that is food, with spawn chance 1. A test overrides just the
// fields it is about, and AddItem copies them all onto the script.
struct ItemSetup {
    ItemScript::ItemResource id = ItemScript::ItemResource::BERRY;
    bool isFood = true;
    float spawnChance = 1;
    float spawnInterval = 2;
    int points = 10;
    int quality = 10;
};

// The managers the world talks to, a squirrel with its pick slot, the drop container, and
// helpers that build items and homes in code.
class WorldTestWorld : public GameWorld {
public:
    // Shared by the sound table in Options and by CollectSounds, so the clip that is registered
    // and the clip that is counted can't drift apart.
    static constexpr const char* kCollectClip = "collect";

    // `contentDir`: where scenes load from (the test fixtures' content by default).
    explicit WorldTestWorld(const std::string& contentDir = {}) : GameWorld(Options(contentDir)) {
        // The texts are created as children of the menu object, and the window manager is given
        // the menu once both texts are set.
        auto& menuObject = world->CreateObject("WindowMenu");
        menu = &menuObject.Attach<WindowMenu>();
        menu->iceCornAmountText = &world->CreateObject("IceCornText", &menuObject.transform()).Attach<engine::Text>();
        menu->errorText = &world->CreateObject("ErrorText", &menuObject.transform()).Attach<engine::Text>();
        windows->windowMenu = menu;

        SquirrelOptions body;
        body.firstFrame = false;
        // Options switches the squirrel off in the base set-up, so this call adds it with the
        // settings chosen here.
        AddSquirrel(body);
        player->foodHeapBillboard = &world->CreateObject("FoodHeapBillboard");
        player->wifeBillboard = &world->CreateObject("WifeBillboard");
        player->foodHeapText = &world->CreateObject("FoodHeapText").Attach<engine::Text>();
        // AddHud has to come before the lines below, which write through hud and hang the nest
        // text and panel under its object.
        auto& hudObject = AddHud().sceneObject();
        hud->houseNestText = &world->CreateObject("HouseNestText", &hudObject.transform()).Attach<engine::Text>();
        hud->houseNestPanel = &world->CreateObject("HouseNestPanel", &hudObject.transform());
        windows->levelName = "Main";
    }

    void MovePlayer(const engine::Vector3& p) { script->transform().SetPosition(p); }

    // An item lying under the drop container (or `parent`), waiting for the load flag.
    ItemScript& AddItem(const ItemSetup& setup, const engine::Vector3& at = engine::Vector3(0),
                        engine::SceneObject* parent = nullptr) {
        // Without a parent the item goes under the player's drop slot, so AddItem({}) gives a
        // default berry there at position zero.
        engine::Transform* under = parent ? &parent->transform() : &player->slotToDrop->transform();
        auto& o = world->CreateObject("Item", under);
        o.transform().SetPosition(at);
        // The mesh child and the collider are in place before ItemScript is attached. The script's
        // fields are filled after attaching, so the set-up values are there by the next step but
        // not during Attach itself.
        world->CreateObject("Mesh", &o.transform()).Attach<engine::MeshView>();
        o.Attach<engine::BoxCollider>();
        auto& item = o.Attach<ItemScript>();
        item.itemId = setup.id;
        item.isFood = setup.isFood;
        item.spawnChance = setup.spawnChance;
        item.spawnInterval = setup.spawnInterval;
        item.points = setup.points;
        item.quality = setup.quality;
        return item;
    }

    // The squirrel takes `item` into its mouth and carries it, as its pick action does.
    void Carry(ItemScript& item) {
        // All three fields are set before Pick, so the squirrel already holds the item when the
        // item's own code runs. They describe one item and must change together; carrying another
        // item overwrites them.
        script->picked = true;
        script->pickedItem = &item;
        script->pickedItemObj = &item.sceneObject();
        item.Pick();
    }

    void FinishLoad() { items->dataLoadComplete = true; }

    std::size_t CollectSounds() { return Plays(kCollectClip); }

    // Set in the constructor and points at a component on an object created in the world, so it
    // must not be used after the world is gone.
    WindowMenu* menu = nullptr;

    // The nest state the HUD shows for the home the squirrel is in.
    std::string& nestText() { return hud->houseNestText->text; }

private:
    // Static because it runs to make the base class's argument, before any part of this object
    // exists. The component types are registered here so that they are known before GameWorld
    // starts building.
    static GameWorldOptions Options(const std::string& contentDir) {
        RegisterWorldComponents(engine::ComponentRegistry::Global());
        RegisterPlayerComponents(engine::ComponentRegistry::Global());
        GameWorldOptions options;
        options.content = contentDir;
        options.level.clear();  // set once the HUD is there
        options.sounds = {{SoundIndex::COLLECT_SINGLE, kCollectClip}};
        options.squirrel = false;
        return options;
    }
};

}  // namespace test
