#include "game/interface/WindowGame.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerScript.h"
#include "game/world/House.h"
#include "game/world/SeasonManager.h"

namespace {

using Pause = PlayerManager::ActionPauseType;

bool SquirrelInsideHouse() {
    const PlayerManager* player = Managers::playerManager.get();
    return player && player->insideHouse;
}

}  // namespace

void WindowGame::Visit(engine::FieldVisitor& v) {
    v.Field("houseNestPanel", houseNestPanel);
    v.Field("houseNestText", houseNestText);
    v.Field("curSpecialImage", curSpecialImage);
    v.Field("childBarOutside", childBarOutside);
    v.Field("childBarInside", childBarInside);
    v.Field("childCallButton", childCallButton);
    v.Field("childUncallButton", childUncallButton);
    v.Field("childEatButton", childEatButton);
    v.Field("blockScreenText", blockScreenText);
    v.Field("blockAdviceObj", blockAdviceObj);
}

WindowGame* WindowGame::Current() {
    WindowManager* windows = Managers::windowManager.get();
    return windows ? dynamic_cast<WindowGame*>(windows->windowGame.get()) : nullptr;
}

void WindowGame::HideChildControls() {
    for (const engine::Ref<engine::SceneObject>& bar : {childBarOutside, childBarInside}) {
        if (bar)
            bar->Activate(false);
    }
    for (const engine::Ref<engine::Button>& button :
         {childCallButton, childUncallButton, childEatButton}) {
        if (button)
            button->sceneObject().Activate(false);
    }
}

bool WindowGame::IsShowing() const {
    return sceneObject().activeInTree();
}

// The panel, its animation and the bars' fills are drawn by the HUD's scripts.
void WindowGame::LevelUp() {}
void WindowGame::HealthBarUpdate() {}
void WindowGame::HungryBarUpdate() {}
void WindowGame::SleepBarUpdate() {}
void WindowGame::EXPBarUpdate() {}
void WindowGame::LevelBarUpdate() {}
void WindowGame::FreezeBarUpdate() {}

void WindowGame::BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock) {
    if (blockTask_.running()) {
        StopTask(blockTask_);
        SetAdviceShown(false);
    }
    pauseType = pause;
    blockScreenOn = true;
    SetCaptionShown(!fastBlock);
    // The caption's text is left to the localisation.
    if (!fastBlock && pause == Pause::SLEEP && !SquirrelInsideHouse())
        SetAdviceShown(true);
    blockTask_ = StartTask(BlockScreenOn(fastBlock));
}

engine::Task WindowGame::BlockScreenOn(bool fastBlock) {
    SetPanelShown(true);
    if (fastBlock) {
        SetPanelAlpha(1);
    } else {
        float alpha = 0;
        SetPanelAlpha(alpha);
        while (alpha < 1) {
            alpha = std::min(alpha + kFadeStep, 1.0f);
            SetPanelAlpha(alpha);
            co_await engine::Seconds(kFadeStep);
        }
        co_await engine::Seconds(kHoldSeconds);
    }
    co_await BlockScreenOff();
}

engine::Task WindowGame::BlockScreenOff() {
    if (SeasonEndsInSleep()) {
        PlayerManager& player = *Managers::playerManager;
        player.sleeping = false;
        if (House* home = player.house.get())
            home->HouseStateUpdate();
        MoveMainCameraToTarget();
        SetPanelShown(false);
        SetAdviceShown(false);
        blockScreenOn = false;
        Managers::seasonManager->LoadSeasonScene(true);
        co_return;
    }
    PrepareWakeUp();
    float alpha = PanelAlpha();
    while (alpha > 0) {
        alpha = std::max(alpha - kFadeStep, 0.0f);
        SetPanelAlpha(alpha);
        co_await engine::Seconds(kFadeStep);
    }
    PlayerManager* player = Managers::playerManager.get();
    if (player && (pauseType == Pause::SLEEP || pauseType == Pause::DIE))
        player->sleeping = false;
    EndBlockScreen();
}

bool WindowGame::SeasonEndsInSleep() const {
    const SeasonManager* seasons = Managers::seasonManager.get();
    const PlayerManager* player = Managers::playerManager.get();
    return seasons && player && seasons->CheckSeason() && pauseType == Pause::SLEEP &&
           player->insideHouse;
}

void WindowGame::PrepareWakeUp() {
    SetPanelShown(true);
    SetCaptionShown(false);
    if (PlayerManager* player = Managers::playerManager.get()) {
        House* home = player->house.get();
        if (home && (pauseType == Pause::SLEEP || pauseType == Pause::DIE))
            home->HouseStateUpdate();
        if ((player->curHealth <= 0 || player->isDead) && player->playerScript)
            player->playerScript->Respawn();
        if (home && pauseType == Pause::TAKE_CHILD) {
            WindowManager* windows = Managers::windowManager.get();
            if (windows && !home->haveNest) {
                windows->specialButtonState = WindowManager::SpecialButtonState::DISABLE;
                if (windows->specialButton)
                    windows->specialButton->Activate(false);
            }
            home->HouseStateUpdate();
        }
    }
    MoveMainCameraToTarget();
}

void WindowGame::EndBlockScreen() {
    SetPanelShown(false);
    SetAdviceShown(false);
    blockScreenOn = false;
}

void WindowGame::MoveMainCameraToTarget() {
    const PlayerManager* player = Managers::playerManager.get();
    const OrbitCamera* orbit = player ? player->orbitCamera.get() : nullptr;
    engine::Camera* camera = engine::Camera::main(world());
    if (!orbit || !orbit->target || !camera)
        return;
    const engine::Transform& target = orbit->target->transform();
    camera->transform().SetPose(target.position(), target.rotation());
}

void WindowGame::SetPanelShown(bool shown) const {
    const WindowManager* windows = Managers::windowManager.get();
    if (windows && windows->blockScreen)
        windows->blockScreen->sceneObject().Activate(shown);
}

void WindowGame::SetPanelAlpha(float alpha) const {
    const WindowManager* windows = Managers::windowManager.get();
    if (windows && windows->blockScreen)
        windows->blockScreen->color.a = alpha;
}

float WindowGame::PanelAlpha() const {
    const WindowManager* windows = Managers::windowManager.get();
    return windows && windows->blockScreen ? windows->blockScreen->color.a : 1.0f;
}

void WindowGame::SetCaptionShown(bool shown) const {
    if (!blockScreenText)
        return;
    if (engine::Transform* panel = blockScreenText->transform().parent())
        panel->sceneObject().Activate(shown);
}

void WindowGame::SetAdviceShown(bool shown) const {
    if (blockAdviceObj)
        blockAdviceObj->Activate(shown);
}
