#include "game/interface/WindowGame.h"

#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"

void WindowGame::Visit(engine::FieldVisitor& v) {
    v.Field("houseNestPanel", houseNestPanel);
    v.Field("houseNestText", houseNestText);
    v.Field("curSpecialImage", curSpecialImage);
    v.Field("childBarOutside", childBarOutside);
    v.Field("childBarInside", childBarInside);
    v.Field("childCallButton", childCallButton);
    v.Field("childUncallButton", childUncallButton);
    v.Field("childEatButton", childEatButton);
}

WindowGame* WindowGame::Current() {
    WindowManager* windows = Managers::windowManager.get();
    return windows ? dynamic_cast<WindowGame*>(windows->windowGame.get()) : nullptr;
}

void WindowGame::HideChildControls() {
    for (const engine::Ref<engine::GameObject>& bar : {childBarOutside, childBarInside}) {
        if (bar)
            bar->SetActive(false);
    }
    for (const engine::Ref<engine::Button>& button :
         {childCallButton, childUncallButton, childEatButton}) {
        if (button)
            button->gameObject().SetActive(false);
    }
}

bool WindowGame::IsShowing() const {
    return gameObject().activeInHierarchy();
}

// The panel, its animation and the bars' fills are drawn by the HUD's scripts.
void WindowGame::LevelUp() {}
void WindowGame::HealthBarUpdate() {}
void WindowGame::HungryBarUpdate() {}
void WindowGame::SleepBarUpdate() {}
void WindowGame::EXPBarUpdate() {}
void WindowGame::LevelBarUpdate() {}
void WindowGame::FreezeBarUpdate() {}

void WindowGame::BlockScreen(PlayerManager::ActionPauseType pause, bool) {
    pauseType = pause;
    blockScreenOn = true;
}
