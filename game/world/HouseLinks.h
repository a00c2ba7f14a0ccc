#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/PlayerManager.h"
#include "game/family/ChildScript.h"

class House;

// The calls the homes and items make into the player's actions, the HUD's context button and
// home panel, the achievements and the child that those classes do not offer yet. Each link
// does nothing (or gives its neutral answer) until it is set.
class HouseLinks {
public:
    // Context-button states; each value is also the index of its sprite.
    static constexpr int ENTER_HOME = 0;
    static constexpr int EXIT_HOME = 1;
    static constexpr int SLEEP = 2;

    // PlayerScript.curTargetHouse.
    static inline std::function<void(House&)> setTargetHouse;
    // PlayerScript.pickedItemObj; unset, the carried item is the one under the pick slot.
    static inline std::function<engine::GameObject*()> pickedItemObj;
    // Removes an object from the player's lists of items and foods within reach.
    static inline std::function<void(engine::GameObject&)> forgetItemInReach;
    // PlayerScript.StartPause.
    static inline std::function<void(PlayerManager::ActionPauseType)> startPause;

    // WindowManager.specialButton / specialButtonState and WindowGame.curSpecialImage.
    static inline std::function<void(int state)> showSpecialButton;
    static inline std::function<void()> hideSpecialButton;
    static inline std::function<bool()> specialButtonShown;
    static inline std::function<int()> specialButtonState;
    // WindowGame.houseNestPanel and houseNestText.
    static inline std::function<void(bool shown)> showHouseNestPanel;
    static inline std::function<void(const std::string&)> setHouseNestText;

    // Achievements.EatAchieve followed by AllAchieve.
    static inline std::function<void()> eatAchieve;

    // ChildManager.childPickScale, slotToPick, state and ChangeState.
    static inline std::function<float()> childPickScale;
    static inline std::function<engine::GameObject*()> childSlotToPick;
    static inline std::function<ChildScript::ChildState()> childState;
    static inline std::function<void(ChildScript::ChildState)> changeChildState;

    static void ShowSpecialButton(int state) {
        if (showSpecialButton)
            showSpecialButton(state);
    }
    static void HideSpecialButton() {
        if (hideSpecialButton)
            hideSpecialButton();
    }
    static bool SpecialButtonShown() { return specialButtonShown && specialButtonShown(); }
    static int SpecialButtonState() { return specialButtonState ? specialButtonState() : -1; }
    static float ChildPickScale() { return childPickScale ? childPickScale() : 1.0f; }

    static void Reset() {
        setTargetHouse = {};
        pickedItemObj = {};
        forgetItemInReach = {};
        startPause = {};
        showSpecialButton = {};
        hideSpecialButton = {};
        specialButtonShown = {};
        specialButtonState = {};
        showHouseNestPanel = {};
        setHouseNestText = {};
        eatAchieve = {};
        childPickScale = {};
        childSlotToPick = {};
        childState = {};
        changeChildState = {};
    }
};
