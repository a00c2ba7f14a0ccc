#pragma once

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/core/PlayerManager.h"
#include "game/family/ChildScript.h"

// The calls the homes and items make into the HUD's home panel, the achievements and the
// child that those classes do not offer yet. Each link does nothing (or gives its neutral
// answer) until it is set.
class HouseLinks {
public:
    // Replaces the squirrel's own action pause when eating from a heap (tests watch it).
    static inline std::function<void(PlayerManager::ActionPauseType)> startPause;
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

    static float ChildPickScale() { return childPickScale ? childPickScale() : 1.0f; }

    static void Reset() {
        startPause = {};
        showHouseNestPanel = {};
        setHouseNestText = {};
        eatAchieve = {};
        childPickScale = {};
        childSlotToPick = {};
        childState = {};
        changeChildState = {};
    }
};
