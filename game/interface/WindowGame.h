#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/PlayerManager.h"

// The HUD. Only the entry points the gameplay calls exist so far; the bars, panels and
// buttons come with the interface.
class WindowGame : public engine::Component {
public:
    // Nest state of the home the squirrel is in; the panel shows while it is inside.
    engine::Ref<engine::GameObject> houseNestPanel;
    engine::Ref<engine::Text> houseNestText;
    // The child's stage progress outside the home and above the child inside it.
    engine::Ref<engine::GameObject> childBarOutside, childBarInside;
    engine::Ref<engine::Button> childCallButton, childUncallButton, childEatButton;
    // Icon of the special button.
    engine::Ref<engine::Image> curSpecialImage;
    // From BlockScreen until the block screen has faded out.
    bool blockScreenOn = false;
    // The pause the block screen is showing.
    PlayerManager::ActionPauseType pauseType = PlayerManager::ActionPauseType::SLEEP;

    void Visit(engine::FieldVisitor& v) override;

    // The HUD of the window manager, if the interface has one.
    static WindowGame* Current();
    // The HUD is on screen.
    bool IsShowing() const;

    // Announces the level just reached.
    void LevelUp();
    // Hides the child's bars and buttons.
    void HideChildControls();
    void HealthBarUpdate();
    void HungryBarUpdate();
    void SleepBarUpdate();
    void EXPBarUpdate();
    void LevelBarUpdate();
    void FreezeBarUpdate();
    // Covers the screen for a sleep, a death or a family event; a fast block skips the fade-in
    // and the hold. Only the pause is taken so far: the fades, and ending the sleep or the
    // death when the screen clears, come with the HUD's panels.
    void BlockScreen(PlayerManager::ActionPauseType pause, bool fastBlock);
};
