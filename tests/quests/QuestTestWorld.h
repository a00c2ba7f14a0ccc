#pragma once

// The squirrel world of the HUD tests with the real quest board: the quest list built from
// the game's QuestBoard content template, the HUD's quest labels and buttons bound to the
// board, the quest sounds and the quest particle. Frames are 0.01 s long.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/MotionClipPlayer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/quests/IQuest.h"
#include "game/services/GPScript.h"
#include "game/quests/QuestComponents.h"
#include "game/quests/QuestContext.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "tests/interface/HudTestWorld.h"

namespace quests_test {

using engine::Vector3;
using interface_test::HudTestWorld;
using Pause = PlayerManager::ActionPauseType;
using Resource = ItemScript::ItemResource;
using Season = SeasonManager::Season;

// The quest list's kinds in list order, as saves store them.
inline constexpr const char* kListOrder[] = {
    "FindHome",
    "CraftNest",
    "Sleep",
    "Hungry",
    "HuntSquirrelQuest",
    "CollectFood",
    "WifeQuest",
    "ChildQuest",
    "GoldCornQuest",
    "ExploreQuest",
    "RepairNestQuest",
    "HuntMouseQuest",
    "HuntSnakeQuest",
    "CollectBerryQuest",
    "CollectCornQuest",
    "CollectMushroomQuest",
    "ThirstQuest",
    "ChildGrowQuest",
    "WinterPrepareQuest",
    "GetWarmQuest",
    "HuntBadgerQuest",
    "IceCornQuest",
};
inline constexpr int kKinds = static_cast<int>(std::size(kListOrder));

inline int ListIndexOf(std::string_view kind) {
    for (int i = 0; i < kKinds; ++i) {
        if (kind == kListOrder[i]) return i;
    }
    return -1;
}

class QuestTestWorld : public HudTestWorld {
public:
    static constexpr const char* kQuestNew = "questNew";
    static constexpr const char* kQuestComplete = "questComplete";

    QuestTestWorld() {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterGameComponents(engine::ComponentRegistry::Global());
        RegisterQuestComponents(engine::ComponentRegistry::Global());
        BuildBoard();
        BuildQuestHud();
        BuildQuestEffects();
        spawner->curQuest = nullptr;
        player->level = 1;
    }
    ~QuestTestWorld() { QuestHud::Bind(world.world(), {}); }

    // Every kind but `only` loses its draw; `only` always wins it.
    void OnlyChance(std::string_view kind) {
        spawner->questSpawnChances.assign(kKinds, 0.0f);
        spawner->questSpawnChances[static_cast<std::size_t>(ListIndexOf(kind))] = 1.0f;
    }
    void AllChances(float chance) { spawner->questSpawnChances.assign(kKinds, chance); }

    void Frames(int n) { world.Step(n, kFrame); }
    // Steps frame by frame until a quest is current; the frames it took, or -1.
    int FramesUntilQuest(int limit = 20000) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (spawner->Current()) return i;
        }
        return -1;
    }

    // Prepares, as a fresh game scene without a saved quest does, and waits for the quest.
    IQuest* DrawQuest() {
        spawner->StartTask(spawner->Prepare());
        return FramesUntilQuest() > 0 ? spawner->Current() : nullptr;
    }

    // The quest of this kind drawn by the board (its entry test must hold).
    IQuest* Begin(std::string_view kind) {
        OnlyChance(kind);
        spawner->questInterval = 0.01f;
        IQuest* quest = DrawQuest();
        return quest && KindOf(quest) == kind ? quest : nullptr;
    }

    std::string KindOf(IQuest* quest) const {
        auto* component = dynamic_cast<engine::Component*>(quest);
        return component ? component->typeName() : std::string();
    }
    bool Satisfies(std::string_view kind) const { return quests->Helper(ListIndexOf(kind))->IsSatisfies(); }

    // A home for the player: its hollow, with a nest of the given durability (0: none).
    House& GiveHome(int houseId = 0, int nestDurability = 0) {
        House& home = AddHouse(houseId, 0, 20);
        home.haveNest = nestDurability > 0;
        home.nestDurability = nestDurability;
        player->houses.emplace_back(&home);
        player->house = &home;
        return home;
    }

    // The games service, signed in or not.
    void SignIn(bool signedIn) {
        if (!player->gpScript) player->gpScript = &world->CreateObject("GPScript").Attach<GPScript>();
        player->gpScript->authenticated = signedIn;
    }

    // Picks a new item of this kind up and drops it inside the home with the player's pick
    // control; whether the item was carried.
    bool DropIntoHome(House& home, Resource kind) {
        ItemScript& item = AddItem(kind, 2, script->transform().position());
        GrowItems();
        script->PickButton();
        const bool carried = script->pickedItemObj.get() == &item.sceneObject();
        player->house = &home;
        player->insideHouse = true;
        script->PickButton();
        player->insideHouse = false;
        return carried;
    }

    // What the HUD's cancel button does when pressed.
    void PressCancel() {
        hud_.SetCancelInteractable(false);
        hud_.SetProgress("");
        spawner->QuestCompleted(-1, true);
    }

    std::string Name() const { return questName->text; }
    std::string Progress() const { return questProgress->text; }
    std::string Reward() const { return questReward->text; }
    bool RewardShown() const { return questReward->sceneObject().activeFlag(); }

    QuestManager* quests = nullptr;
    QuestSpawner* spawner = nullptr;
    engine::Text* questName = nullptr;
    engine::Text* questProgress = nullptr;
    engine::Text* questReward = nullptr;
    engine::Button* questHelpOpen = nullptr;
    engine::Button* questCancelButton = nullptr;
    engine::MotionClipPlayer* helpAnimation = nullptr;
    engine::ParticleSystem* questParticle = nullptr;

private:
    void BuildBoard() {
        if (engine::SceneObject* old = Managers::Of(world.world()).questManager
                                           ? &Managers::Of(world.world()).questManager->sceneObject()
                                           : nullptr)
            world->DestroyImmediate(*old);
        const engine::Json json =
            engine::ObjectReader::ParseFile(test::GameContentDir() + "/templates/QuestBoard.json");
        engine::ObjectReader reader(world.world(), "QuestBoard");
        engine::SceneObject& board = reader.Build(json, nullptr, "QuestBoard");
        reader.ResolveReferences();
        reader.Activate();
        board.transform().Reparent(&managersObject->transform());
        quests = board.FindComponent<QuestManager>();
        Managers::Of(world.world()).questManager = quests;
        quests->Init();
        spawner = quests->questSpawner.get();
    }

    void BuildQuestHud() {
        auto label = [this](const char* name) {
            return &world->CreateObject(name, &hud->sceneObject().transform()).Attach<engine::Text>();
        };
        questName = label("QuestName");
        questProgress = label("QuestProgress");
        questReward = label("QuestReward");
        questReward->sceneObject().Activate(false);
        auto button = [this](const char* name) {
            return &world->CreateObject(name, &hud->sceneObject().transform()).Attach<engine::Button>();
        };
        questHelpOpen = button("QuestHelpOpen");
        questHelpOpen->interactable = false;
        questCancelButton = button("QuestCancel");
        questCancelButton->interactable = false;
        helpAnimation = &questHelpOpen->sceneObject().Attach<engine::MotionClipPlayer>();
        engine::MotionClip pulse;
        pulse.name = "Pulse";
        pulse.length = 1;
        pulse.ending = engine::ClipEnd::Repeat;
        helpAnimation->clips.push_back(pulse);
        hud_.questName = questName;
        hud_.questProgress = questProgress;
        hud_.questReward = questReward;
        hud_.questHelpOpen = questHelpOpen;
        hud_.questCancelButton = questCancelButton;
        hud_.questHelpOpenAnimation = helpAnimation;
        QuestHud::Bind(world.world(), hud_);
    }

    void BuildQuestEffects() {
        questParticle = &world->CreateObject("QuestParticle", &script->transform()).Attach<engine::ParticleSystem>();
        script->questParticle = questParticle;
        SoundManager* sound = Managers::Of(world.world()).soundManager.get();
        sound->clips[static_cast<int>(SoundIndex::QUEST_NEW)] = engine::AudioClip{kQuestNew, 1};
        sound->clips[static_cast<int>(SoundIndex::QUEST_COMPLETE)] = engine::AudioClip{kQuestComplete, 1};
    }

    QuestHud hud_;
};

}  // namespace quests_test
