/*
 * Keeps one set of HUD element references per world and writes quest texts, button states and the
 * help animation through them. Of hands out the stored set, which Bind overwrites. Each operation
 * tests its own element, so a partly bound HUD still shows what it has.
 */
#include "game/quests/QuestHud.h"

#include "engine/animation/MotionClipPlayer.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/world/IGameScreen.h"

namespace {

// The elements one world's HUD bound.
struct BoundQuestHud : GamePart {
    explicit BoundQuestHud(engine::World&) {}
    QuestHud elements;
};

}  // namespace

// The result refers to the stored set, not a copy: a caller that holds it sees elements bound
// later.
QuestHud& QuestHud::Of(engine::World& world) { return Managers::Of(world).Part<BoundQuestHud>().elements; }

bool QuestHud::Showing(engine::World& world) {
    const IGameScreen* screen = IGameScreen::Of(world);
    return screen && screen->HudShown();
}

bool QuestHud::BlockScreenOn(engine::World& world) {
    const IGameScreen* screen = IGameScreen::Of(world);
    // Without a game screen nothing counts as blocking, so a wait on the block screen ends at
    // once.
    return screen && screen->HudBlocked();
}

// The setters can be const because they change the element referred to, not the reference.
void QuestHud::SetName(const std::string& text) const {
    if (questName) questName->text = text;
}

void QuestHud::SetProgress(const std::string& text) const {
    if (questProgress) questProgress->text = text;
}

// An empty result can mean an empty label or no label at all.
std::string QuestHud::Progress() const { return questProgress ? questProgress->text : std::string(); }

void QuestHud::ShowReward(const std::string& text) const {
    // The text goes in before the object is shown, so an earlier reward does not appear.
    SetRewardText(text);
    if (questReward) questReward->sceneObject().Activate(true);
}

void QuestHud::SetRewardText(const std::string& text) const {
    if (questReward) questReward->text = text;
}

void QuestHud::HideReward() const {
    if (questReward) questReward->sceneObject().Activate(false);
}

bool QuestHud::RewardShown() const { return questReward && questReward->sceneObject().activeFlag(); }

void QuestHud::SetHelpInteractable(bool interactable) const {
    if (questHelpOpen) questHelpOpen->interactable = interactable;
}

void QuestHud::PlayHelpAnimation() const {
    if (questHelpOpenAnimation) questHelpOpenAnimation->Play();
}

void QuestHud::RewindHelpAnimation() const {
    if (!questHelpOpenAnimation) return;
    // Time 0 is sampled before stopping so that the button rests in the first frame.
    questHelpOpenAnimation->Sample(0);
    questHelpOpenAnimation->Stop();
}

void QuestHud::SetCancelInteractable(bool interactable) const {
    if (questCancelButton) questCancelButton->interactable = interactable;
}
