#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/MeshView.h"
#include "game/core/AchievementsEvent.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowStore.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/SeasonManager.h"
#include "tests/support/GameWorld.h"

namespace test {

// One home for LoadGameScene; its position in the list becomes its houseId.
struct HomeSetup {
    int curFood;
    int maxFood;
};

// The managers the player's statistics talk to, with the HUD and the store, the level-up clip
// on the main camera's audio source, and the game scenes' squirrel and homes built on demand.
class PlayerTestWorld : public GameWorld {
public:
    static constexpr const char* kLevelUpClip = "level_up";

    PlayerTestWorld() : GameWorld(Options()) {
        hudObject = &AddHud().sceneObject();
        store = &world->CreateObject("WindowStore").Attach<WindowStore>();
        windows->windowStore = store;
        store->skinNames = {"skin_ace",   "skin_gray",       "skin_druid",  "skin_gold", "skin_pink",
                            "skin_storm", "skin_terminator", "skin_simple", "skin_ice"};
        for (const auto& name : store->skinNames) {
            store->skinBodyTextures.push_back(name + "_body");
            store->skinWingsTextures.push_back(name + "_wings");
        }
        SetLevel("Menu");
    }

    void SetLevel(const std::string& name) { windows->levelName = name; }

    // The player's save files in the world's data folder, written and read as the game does.
    std::string SaveFolder() { return world->application().dataFolder(); }
    // ASSERT_TRUE needs a void function and leaves just this helper, so after a failed write the
    // calling test still runs on.
    void WriteSave(const PlayerManager::SaveData& record) { ASSERT_TRUE(PlayerSaveFiles().Save(SaveFolder(), record)); }
    // A function that returns a value cannot use ASSERT_TRUE, so a missing save is reported as a
    // failure and the caller gets a default record.
    PlayerManager::SaveData ReadSave() {
        PlayerLoadResult r = PlayerSaveFiles().Load(SaveFolder(), true);
        EXPECT_TRUE(r.record.has_value());
        return r.record.value_or(PlayerManager::SaveData{});
    }
    // The player manager's handler as the load of "Menu" runs it.
    void EnterMenu() {
        SetLevel("Menu");
        player->Load(engine::Scene{"Menu", 1, 5}, engine::LoadMode::Single);
    }

    std::size_t LevelUpSounds() { return Plays(kLevelUpClip); }

    // A game scene's squirrel and homes, replacing those of an earlier one, then the
    // player manager's scene-load handler as a scene load runs it.
    void LoadGameScene(const std::string& name, const std::vector<HomeSetup>& homes = {}) {
        for (const char* old : {"Squirrel", "Houses"}) {
            if (engine::SceneObject* o = world->Find(old)) world->DestroyImmediate(*o);
        }
        auto& squirrel = world->CreateObject("Squirrel");
        script = &squirrel.Attach<PlayerScript>();
        move = &squirrel.Attach<PlayerMove>();
        body = &world->CreateObject("PlayerBody", &squirrel.transform()).Attach<engine::MeshView>();
        wings = &world->CreateObject("wings", &squirrel.transform()).Attach<engine::MeshView>();
        auto& root = world->CreateObject("Houses");
        houses.clear();
        for (std::size_t i = 0; i < homes.size(); ++i) {
            auto& h = world->CreateObject("House" + std::to_string(i), &root.transform()).Attach<House>();
            h.houseId = static_cast<int>(i);
            h.curFood = homes[i].curFood;
            h.maxFood = homes[i].maxFood;
            houses.push_back(&h);
        }
        SetLevel(name);
        player->Load(engine::Scene{name, 2, 7}, engine::LoadMode::Single);
    }

    engine::SceneObject* hudObject = nullptr;
    WindowStore* store = nullptr;
    PlayerMove* move = nullptr;
    engine::MeshView* body = nullptr;
    engine::MeshView* wings = nullptr;
    std::vector<House*> houses;

private:
    static GameWorldOptions Options() {
        GameWorldOptions options;
        options.level.clear();  // the title's, set once the store is there
        options.children = false;
        options.items = false;
        options.questBoard = false;
        options.sounds = {{SoundIndex::QUEST_COMPLETE, kLevelUpClip}};
        options.squirrel = false;
        return options;
    }
};

}  // namespace test
