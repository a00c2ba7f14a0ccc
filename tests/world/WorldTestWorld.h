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
#include "tests/support/HomeBuilder.h"
#include "tests/support/ManagerObjects.h"
#include "tests/support/RecordingQuest.h"
#include "tests/support/TestWorld.h"

namespace test {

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
class WorldTestWorld {
public:
    static constexpr const char* kCollectClip = "collect";

    // `contentDir`: where scenes load from (the test fixtures' content by default).
    explicit WorldTestWorld(const std::string& contentDir = {}) : world(contentDir) {
        RegisterWorldComponents(engine::ComponentRegistry::Global());
        RegisterPlayerComponents(engine::ComponentRegistry::Global());
        ManagerObjects managers(world.world());
        managersObject = &managers.root();
        windows = &managers.Add<WindowManager>("WindowManager", Managers::Of(world.world()).windowManager);
        player = &managers.Add<PlayerManager>("PlayerManager", Managers::Of(world.world()).playerManager);
        player->achieveEventAction = [this](AchievementsEvent e, std::any, std::any) { achievements.push_back(e); };
        seasons = &managers.Add<SeasonManager>("SeasonManager", Managers::Of(world.world()).seasonManager);
        children = &managers.Add<ChildManager>("ChildManager", Managers::Of(world.world()).childManager);
        items = &managers.Add<ItemManager>("ItemManager", Managers::Of(world.world()).itemManager);
        managers.AddQuestBoard(quest);
        sound = &managers.AddSound({{SoundIndex::COLLECT_SINGLE, kCollectClip}});

        auto& menuObject = world->CreateObject("WindowMenu");
        menu = &menuObject.Attach<WindowMenu>();
        menu->iceCornAmountText = &world->CreateObject("IceCornText", &menuObject.transform()).Attach<engine::Text>();
        menu->errorText = &world->CreateObject("ErrorText", &menuObject.transform()).Attach<engine::Text>();
        windows->windowMenu = menu;

        auto& squirrel = world->CreateObject("Squirrel");
        script = &squirrel.Attach<PlayerScript>();
        player->playerScript = script;
        player->slotToPick = &world->CreateObject("SlotToPick", &squirrel.transform());
        player->slotToDrop = &world->CreateObject("SlotToDrop");
        player->foodHeapBillboard = &world->CreateObject("FoodHeapBillboard");
        player->wifeBillboard = &world->CreateObject("WifeBillboard");
        player->foodHeapText = &world->CreateObject("FoodHeapText").Attach<engine::Text>();
        auto& hudObject = world->CreateObject("WindowGame");
        hud = &hudObject.Attach<WindowGame>();
        hud->houseNestText = &world->CreateObject("HouseNestText", &hudObject.transform()).Attach<engine::Text>();
        hud->houseNestPanel = &world->CreateObject("HouseNestPanel", &hudObject.transform());
        windows->windowGame = hud;
        windows->levelName = "Main";
    }
    ~WorldTestWorld() {
        world->DestroyImmediate(*managersObject);  // before the messenger is cleared
    }

    void MovePlayer(const engine::Vector3& p) { script->transform().SetPosition(p); }

    // An item lying under the drop container (or `parent`), waiting for the load flag.
    ItemScript& AddItem(const ItemSetup& setup, const engine::Vector3& at = engine::Vector3(0),
                        engine::SceneObject* parent = nullptr) {
        engine::Transform* under = parent ? &parent->transform() : &player->slotToDrop->transform();
        auto& o = world->CreateObject("Item", under);
        o.transform().SetPosition(at);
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
        script->picked = true;
        script->pickedItem = &item;
        script->pickedItemObj = &item.sceneObject();
        item.Pick();
    }

    House& AddHouse(int id, int curFood, int maxFood) { return test::BuildHome(world.world(), id, curFood, maxFood); }

    void FinishLoad() { items->dataLoadComplete = true; }

    std::size_t CollectSounds() { return world->GetSystem<engine::AudioSystem>().headless().PlayCount(kCollectClip); }

    TestWorld world;
    engine::SceneObject* managersObject = nullptr;
    WindowManager* windows = nullptr;
    PlayerManager* player = nullptr;
    SeasonManager* seasons = nullptr;
    ChildManager* children = nullptr;
    ItemManager* items = nullptr;
    SoundManager* sound = nullptr;
    WindowMenu* menu = nullptr;
    PlayerScript* script = nullptr;
    RecordingQuest quest;
    std::vector<AchievementsEvent> achievements;
    WindowGame* hud = nullptr;

    // The nest state the HUD shows for the home the squirrel is in.
    std::string& nestText() { return hud->houseNestText->text; }
};

}  // namespace test
