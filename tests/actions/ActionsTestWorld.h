#pragma once

// The actions' test world, and builders for items, homes and creatures.

#include <any>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/creatures/AIScript.h"
#include "game/player/IDamageable.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/player/House.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/player/PlayerComponents.h"
#include "game/world/WorldComponents.h"
#include "tests/support/GameWorld.h"
#include "tests/support/RecordingQuest.h"

namespace actions_test {

using engine::Vector3;
using Pause = PlayerManager::ActionPauseType;
using Resource = ItemScript::ItemResource;

using test::QuestCall;
using test::RecordingQuest;

// A creature's body as the attack sees it: it only counts the damage it takes.
class DamageCounter : public engine::Component, public IDamageable {
public:
    // Adds up the amounts, so a blow of 0 damage raises hits but leaves this unchanged.
    int taken = 0;
    int hits = 0;
    void Damage(int amount) override {
        taken += amount;
        ++hits;
    }
};

// The squirrel with its trigger, animator, centre and action effects, the managers its
// actions reach and the HUD's action buttons.
class ActionsTestWorld : public test::GameWorld {
public:
    // The clip names serve twice: they are registered with the sound manager in the constructor
    // and passed to Plays to count what was heard.
    static constexpr const char* kAttack1 = "attack1";
    static constexpr const char* kAttack2 = "attack2";
    static constexpr const char* kDigging = "digging";

    ActionsTestWorld() : GameWorld(Options()) {}

    // Changes only the name the window manager holds; no level is loaded. Tests pass "Winter" to
    // turn on the warming rules.
    void SetLevel(const std::string& name) { windows->levelName = name; }

    // A food or branch lying at `at`, under the drop container; grown in once the item data
    // has loaded.
    ItemScript& AddItem(Resource id, int quality, const Vector3& at = Vector3(0)) {
        auto& o = world->CreateObject("Item", &player->slotToDrop->transform());
        o.transform().SetPosition(at);
        world->CreateObject("Mesh", &o.transform()).Attach<engine::MeshView>();
        o.Attach<engine::BoxCollider>(Vector3(0), Vector3(0.5f));
        auto& item = o.Attach<ItemScript>();
        item.itemId = id;
        item.isFood = id != Resource::BRANCH;
        item.spawnChance = 1;
        item.spawnInterval = 100;
        item.quality = quality;
        item.points = quality;
        return item;
    }

    // Lets the items grow in where they lie, so that the squirrel's trigger finds them.
    void GrowItems() {
        // Raises the flag by hand, then gives the items two seconds to appear and be noticed. Call
        // it after AddItem; with the default position the item lies at the origin, within the
        // squirrel's reach.
        items->dataLoadComplete = true;
        world.StepSeconds(2);
    }

    // A home away from the squirrel, its entrance above and its way out beside it.
    House& AddHouse(int id, int curFood, int maxFood) {
        House& house = GameWorld::AddHouse(id, curFood, maxFood);
        engine::SceneObject& outside = house.sceneObject();
        outside.transform().SetPosition(Vector3(100, 0, 0));
        house.houseEnter = &world->CreateObject("Enter", &outside.transform());
        house.houseEnter->transform().SetPosition(Vector3(100, 5, 0));
        house.houseExit = &world->CreateObject("Exit", &outside.transform());
        house.houseExit->transform().SetPosition(Vector3(100, 0, 5));
        return house;
    }

    DamageCounter& AddCreature(const Vector3& at, int layer) {
        auto& o = world->CreateObject("Creature");
        o.transform().SetPosition(at);
        o.SetLayer(layer);
        o.Attach<engine::BoxCollider>(Vector3(0), Vector3(0.4f));
        return o.Attach<DamageCounter>();
    }

    bool SpecialButtonShown() const { return windows->specialButton->activeFlag(); }

private:
    static test::GameWorldOptions Options() {
        RegisterWorldComponents(engine::ComponentRegistry::Global());
        RegisterPlayerComponents(engine::ComponentRegistry::Global());
        test::GameWorldOptions options;
        options.sounds = {{SoundIndex::PLAYER_ATTACK1, kAttack1},
                          {SoundIndex::PLAYER_ATTACK2, kAttack2},
                          {SoundIndex::DIGGING, kDigging}};
        options.actionButtons = true;
        options.body.trigger = 1;
        options.body.bools = {"idle", "horIdle", "move",  "horMove", "fly",       "eat",  "drink",
                              "dig",  "dead",    "glide", "climb",   "climbDown", "sleep"};
        options.body.triggers = {"Attack", "TakeDamage", "Die", "Respawn"};
        options.body.center = true;
        options.body.actionEffects = true;
        return options;
    }
};

}  // namespace actions_test
