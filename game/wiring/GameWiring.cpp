/*
 * Passes events from one part of the game to another through small handlers. A handler keeps its
 * own Ref or pointer, copied when the Connect method runs, so the managers it uses must already be
 * in the registry by then; a Ref that was still empty stays empty in the handler. Windows and the
 * quest board are looked up at each event, and an absent one makes the handler do nothing. Calling
 * ConnectCreatures, ConnectSeasons or ConnectChild twice would subscribe their handlers twice.
 */
#include "game/wiring/GameWiring.h"

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/creatures/CreatureNews.h"
#include "game/family/ChildManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/quests/QuestHud.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/world/SeasonManager.h"

void GameWiring::ConnectCreatures() {
    engine::Ref<WindowManager> windows = Managers::Of(world_).windowManager;
    connections_.push_back(CreatureNews::Of(world_).AggroStarted.Connect([windows] {
        if (WindowGame* hud = windows ? windows->game() : nullptr) hud->Aggro();
    }));
}

void GameWiring::ConnectAchievements() {
    QuestManager* quests = Managers::Of(world_).questManager.get();
    if (!quests) return;
    engine::Ref<PlayerManager> player = Managers::Of(world_).playerManager;
    // A plain assignment, so a second call replaces the question and does not add one. An
    // achievement counts as open when it is in the player's list and not complete; an unknown id
    // or a missing list gives false.
    quests->achievementOpen = [player](std::string_view id) {
        const Achievements* tracker = Achievements::Of(player.get());
        return tracker && tracker->achieves && tracker->achieves->contains(std::string(id)) && !tracker->IsComplete(id);
    };
}

void GameWiring::ConnectSeasons() {
    SeasonManager* seasons = Managers::Of(world_).seasonManager.get();
    if (!seasons) return;
    engine::Ref<QuestManager> quests = Managers::Of(world_).questManager;
    connections_.push_back(seasons->CurrentQuestEnded.Connect([quests](int questXP, bool nextQuest) {
        if (QuestSpawner* board = quests ? quests->FindComponent<QuestSpawner>() : nullptr)
            board->QuestCompleted(questXP, nextQuest);
    }));
    connections_.push_back(seasons->QuestTextsCleared.Connect([world = &world_] {
        const QuestHud& hud = QuestHud::Of(*world);
        hud.SetName({});
        hud.SetProgress({});
        hud.SetRewardText({});
    }));
    engine::Ref<WindowManager> windows = Managers::Of(world_).windowManager;
    connections_.push_back(seasons->SeasonProgressChanged.Connect([windows](bool changeIcons) {
        if (WindowMenu* menu = windows ? windows->menu() : nullptr) menu->SeasonProgressUpdate(changeIcons);
    }));
}

void GameWiring::ConnectChild() {
    engine::Ref<ChildManager> child = Managers::Of(world_).childManager;
    engine::Ref<WindowManager> windows = Managers::Of(world_).windowManager;
    if (!child) return;
    // Fetches the HUD at each event, so no handler holds on to a window pointer between events.
    auto hudOf = [windows] { return windows ? windows->game() : nullptr; };
    ChildHud& childHud = child->hud;
    connections_.push_back(childHud.BarChanged.Connect([child, hudOf](bool needSatisfied) {
        WindowGame* hud = hudOf();
        if (!hud || !child) return;
        // The bar takes a fraction of the stage's requirement: progress 30 of 120 gives 0.25. A
        // requirement of 0 or less gives 0 and avoids the division. The result is not capped at 1
        // here.
        const float required = child->Requirement(child->childStage);
        hud->ChildBarUpdate(required > 0 ? child->curStageProgressValue / required : 0, child->childStage,
                            needSatisfied);
    }));
    // The child's request: its picture on the HUD's need icon and on the billboard above it.
    connections_.push_back(childHud.NeedChanged.Connect([child, hudOf](int need) {
        WindowGame* hud = hudOf();
        // The need is an index into the HUD's sprites: with 3 sprites, 0 to 2 pass, while -1 and 3
        // change nothing and leave the last picture. Without a HUD the billboard is not updated
        // either, as the sprite names are kept there.
        if (!hud || need < 0 || need >= static_cast<int>(hud->childNeedSprites.size())) return;
        const std::string& sprite = hud->childNeedSprites[static_cast<std::size_t>(need)];
        if (hud->childIconImage) {
            hud->childIconImage->sprite = sprite;
            hud->childIconImage->sceneObject().Activate(true);
        }
        if (child && child->hud.needIcon) child->hud.needIcon->sprite = sprite;
    }));
    connections_.push_back(childHud.Released.Connect([hudOf] {
        if (WindowGame* hud = hudOf()) hud->ChildRelease();
    }));
    connections_.push_back(childHud.EnemyBarChanged.Connect([hudOf] {
        if (WindowGame* hud = hudOf()) hud->EnemyBarUpdate();
    }));
}
