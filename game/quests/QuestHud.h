#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class World;
class MotionClipPlayer;
class Button;
class Text;
}  // namespace engine

// The HUD elements the quest board and the quests write: the quest's name, progress and
// reward labels, the quest-help button with its attention animation, and the cancel button.
// The HUD binds its elements once; until then (and for elements it lacks) writes are dropped.
class QuestHud {
public:
    engine::Ref<engine::Text> questName, questProgress, questReward;
    engine::Ref<engine::Button> questHelpOpen, questCancelButton;
    engine::Ref<engine::MotionClipPlayer> questHelpOpenAnimation;

    // The elements in use in `world` (none until its HUD binds them).
    static QuestHud& Of(engine::World& world);
    static void Bind(engine::World& world, const QuestHud& elements) { Of(world) = elements; }

    // The HUD window is on screen.
    static bool Showing(engine::World& world);
    // The HUD's block screen is up (a sleep, a death or a family event).
    static bool BlockScreenOn(engine::World& world);

    void SetName(const std::string& text) const;
    void SetProgress(const std::string& text) const;
    std::string Progress() const;
    // Writes the reward label and shows its object.
    void ShowReward(const std::string& text) const;
    void SetRewardText(const std::string& text) const;
    void HideReward() const;
    bool RewardShown() const;
    void SetHelpInteractable(bool interactable) const;
    void PlayHelpAnimation() const;
    // Back to the animation's first frame, stopped.
    void RewindHelpAnimation() const;
    void SetCancelInteractable(bool interactable) const;
};
