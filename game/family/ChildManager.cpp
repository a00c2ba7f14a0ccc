/*
 * Moves the child through its stages and turns button presses into state changes. LoadData
 * restores stage and progress, and Load then finds the figure in the summer scene, sizes it, picks
 * its first state and binds the HUD. AddStageProgress is the way forward from there: it adds
 * points, steps the stage through StageUp and recomputes the size. State changes go to the
 * ChildScript figure when there is one, so the other methods work with or without it.
 */
#include "game/family/ChildManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvent.h"
#include "game/core/ImplementationLookup.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/creatures/AIScript.h"
#include "game/family/ChildNeedsScript.h"
#include "game/world/ISoundEffects.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldContext.h"

namespace {

using State = ChildScript::ChildState;

// Passes a fixed array through the visitor as a list. On reading, the length is checked before the
// copy, which would run past the array if the list were longer.
template <std::size_t N>
void ArrayField(engine::FieldVisitor& v, const char* name, std::array<float, N>& values) {
    std::vector<float> list(values.begin(), values.end());
    v.Field(name, list);
    if (!v.reading()) return;
    if (list.size() != N)
        engine::FieldVisitor::Fail(v.place(), std::string(name) + " needs " + std::to_string(N) + " entries");
    std::copy(list.begin(), list.end(), values.begin());
}

// A stage without a requirement, such as stage 0, gives an empty bar instead of a division by
// zero.
float Ratio(float value, float requirement) { return requirement > 0 ? value / requirement : 0; }

void RefreshPlayerButtons(engine::World& world) {
    PlayerManager* player = Managers::Of(world).playerManager.get();
    if (player && player->playerScript) player->playerScript->UpdateButtons();
}

std::string Number(float value) {
    std::string s = std::to_string(value);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

void ChildManager::Visit(engine::FieldVisitor& v) {
    ArrayField(v, "neededStageProgressValue", neededStageProgressValue);
    ArrayField(v, "startStageScale", startStageScale);
    ArrayField(v, "progressForNeeds", progressForNeeds);
    v.Field("childNeedMultiplier", childNeedMultiplier);
    v.Field("childPickScale", childPickScale);
    v.Field("childBackSittingScale", childBackSittingScale);
    v.Field("childAttackPower", childAttackPower);
}

void ChildManager::OnCreate() {
    // Parts below the family reach the child through IFamilyChild, without knowing this class.
    ImplementationLookup<IFamilyChild>::Set(world(), [](Managers& m) -> IFamilyChild* { return m.childManager.get(); });
    // Attached here so that HUD calls made before the first Bind already have a world.
    hud.Attach(world());
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, this, &ChildManager::ChildEatButton);
    Messenger<>::AddListener(GameEvent::CHILD_SPECIAL_BUTTON, this, &ChildManager::ChildSpecialButton);
    Messenger<>::AddListener(GameEvent::CHILD_CALL_BUTTON, this, &ChildManager::ChildCallButton);
    Messenger<>::AddListener(GameEvent::CHILD_UNCALL_BUTTON, this, &ChildManager::ChildUncallButton);
}

void ChildManager::OnRemove() {
    // Must mirror the listeners added in OnCreate, event by event; one left behind would still
    // point at this component after its removal.
    Messenger<>::RemoveListener(GameEvent::CHILD_EAT_BUTTON, this, &ChildManager::ChildEatButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_SPECIAL_BUTTON, this, &ChildManager::ChildSpecialButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_CALL_BUTTON, this, &ChildManager::ChildCallButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_UNCALL_BUTTON, this, &ChildManager::ChildUncallButton);
}

void ChildManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { Load(scene, mode); });
}

// --- Save record ---

void ChildManager::LoadData(const std::optional<SaveDataClass>& record) {
    loadedData = record;
    // Without a record the current values stay as they are; only loadedData is emptied.
    if (!record) return;
    // One bad value discards all three, since stage, progress and size belong together. A negative
    // progress alone is milder: the stage is kept and progress starts at 0.
    const bool sound = record->childStage >= 0 && record->childStage <= 2 &&
                       std::isfinite(record->curStageProgressValue) && std::isfinite(record->curScale);
    childStage = sound ? record->childStage : 0;
    curStageProgressValue = sound ? std::max(record->curStageProgressValue, 0.0f) : 0;
    curScale = sound ? record->curScale : 0;
    haveData = true;
}

// --- Scene load ---

void ChildManager::Load(const engine::Scene& scene, engine::LoadMode) {
    if (!IGameScreen::IsGameScene(scene.name)) return;
    // Stage 3 exists only in passing while the child grows up, so a scene never starts with it.
    if (childStage > 2) childStage = 0;
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    // Without a season manager the summer scene is recognised by its name, "Main".
    const bool summer = seasons ? scene.name == seasons->seasonScenes[0] : scene.name == "Main";
    if (summer) {
        // FOLLOWING is neither of the two states chosen below, so the ChangeState call asks for a
        // different state even if the last scene ended in that same one.
        state = State::FOLLOWING;
        engine::SceneObject* figure = world().FindIncludingInactive("Squirrel_Child");
        child = figure ? figure->FindComponent<ChildScript>() : nullptr;
        if (childStage > 0 && child) {
            // The size is worked out again from stage and progress, so a saved curScale does not
            // count here. The clamp keeps the figure between 0.3 and full size.
            curScale = std::clamp(ScaleFor(childStage, curStageProgressValue), 0.3f, 1.0f);
            ApplyScale();
        }
        needsScript = figure ? figure->FindComponent<ChildNeedsScript>() : nullptr;
        const PlayerManager* player = Managers::Of(world()).playerManager.get();
        const House* home = player ? player->house.get() : nullptr;
        const bool elsewhere = home && !home->IsFamilyHome();
        // The child starts in the nest, unless there is no child, the player's house is not the
        // family home, or it is winter.
        State first = State::NEST_SITTING;
        if (childStage == 0 || elsewhere || WorldContext(world()).InWinterScene()) first = State::DISABLED;
        ChangeState(first);
        engine::SceneObject* slot = world().FindIncludingInactive("ChildSlotToPick");
        slotToPick = slot;
    } else {
        // The figures belong to the summer scene. With child null, ChangeState only stores the
        // state and ApplyScale does nothing.
        child = nullptr;
        needsScript = nullptr;
        childHouseObj = world().FindIncludingInactive("House_Family_Child");
    }
    hud.Bind(world());
    hud.SetBarsFill(Ratio(curStageProgressValue, Requirement(childStage)));
    // Comes after Bind, so it hides the new scene's elements, and after the state change, so
    // nothing that one showed stays visible.
    hud.HideAll();
}

// --- Growth ---

float ChildManager::Requirement(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(neededStageProgressValue.size())) return 0;
    return neededStageProgressValue[static_cast<std::size_t>(stage)];
}

// Interpolates between two start sizes: stage 1 at 50 of 100 points gives 0.3 + 0.2 * 0.5 = 0.4.
// The last stage has no next size and stays at its own, and a requirement of 0 gives the start
// size.
float ChildManager::ScaleFor(int stage, float progress) const {
    const int last = static_cast<int>(startStageScale.size()) - 1;
    const int from = std::clamp(stage, 0, last);
    const float a = startStageScale[static_cast<std::size_t>(from)];
    const float b = startStageScale[static_cast<std::size_t>(std::min(from + 1, last))];
    const float requirement = Requirement(from);
    const float f = requirement > 0 ? std::clamp(progress / requirement, 0.0f, 1.0f) : 0;
    return a + (b - a) * f;
}

// With the default values, 10 points at stage 1 with 95 make 105, which reaches 100: the stage
// becomes 2, 5 points carry over, and the size is 0.5 + 0.3 * 5 / 200 = 0.5075.
void ChildManager::AddStageProgress(float progress, bool needSatisfied) {
    // The bars get the fill from before the new points; ChildBarUpdate below tells the HUD's
    // listeners to move them on.
    hud.SetBarsFill(Ratio(curStageProgressValue, Requirement(childStage)));
    curStageProgressValue += progress;
    const float requirement = Requirement(childStage);
    if (curStageProgressValue >= requirement) {
        ++childStage;
        curStageProgressValue -= requirement;
        StageReached.Raise(childStage);
        StageUp();
    }
    // Read after StageUp, which may have set stage and progress back to 0; the size is then that
    // of stage 0.
    curScale = ScaleFor(childStage, curStageProgressValue);
    hud.ChildBarUpdate(needSatisfied);
    if (child) child->Grow();
    engine::Debug::Log("child stage : " + std::to_string(childStage));
    engine::Debug::Log("progress : " + Number(curStageProgressValue) + " / " + Number(Requirement(childStage)));
}

// Acts on the stage just entered, so childStage must already be raised and the finished
// requirement subtracted.
void ChildManager::StageUp() {
    switch (childStage) {
        case 3:
            WorldContext(world()).RaiseAchievement(AchievementsEvent::CHILD_GROW);
            ChangeState(State::RELEASE);
            // From here the child counts as absent and a new one can start. The leftover points
            // are dropped, not carried into the next child.
            childStage = 0;
            curStageProgressValue = 0;
            if (needsScript) needsScript->curNeed = ChildNeedsScript::ChildNeed::NONE;
            hud.ChildRelease();
            break;
        case 1:
            // A newborn is given its size at once, and never less than the start size of stage 1.
            curScale = std::max(ScaleFor(1, curStageProgressValue), startStageScale[1]);
            ApplyScale();
            break;
        // The bars still show the nearly full stage 1, so they drop to the leftover: 5 of 200
        // points is 0.025.
        case 2: hud.SetBarsFill(Ratio(curStageProgressValue, Requirement(2))); break;
        default: break;
    }
}

void ChildManager::ApplyScale() const {
    if (child) child->transform().SetScale(engine::Vector3(curScale));
}

// --- State ---

void ChildManager::ChangeState(State next) {
    if (child) {
        child->ChangeState(next);
        return;
    }
    state = next;
}

void ChildManager::PlayerAttack(AIScript& creature) {
    if (child) child->PlayerAttack(creature);
}

// Lets callers that know only scene objects start a fight; an object without an AIScript is
// ignored.
void ChildManager::JoinFight(engine::SceneObject& creature) {
    if (auto* ai = creature.FindComponent<AIScript>()) PlayerAttack(*ai);
}

bool ChildManager::ChildIsOut() const {
    return state == State::FOLLOWING || state == State::BACK_SITTING || state == State::IDLE || state == State::ATTACK;
}

// --- Buttons ---

void ChildManager::ChildEatButton() { ChangeState(State::EAT); }

void ChildManager::ChildDrinkButton() { ChangeState(State::DRINK); }

void ChildManager::ChildSpecialButton() {
    // The button counts only while the HUD offers a drink on it; otherwise the press is dropped.
    if (hud.specialButtonState == ChildHud::ChildSpecialButtonState::CHILD_DRINK) ChangeState(State::DRINK);
}

void ChildManager::ChildCallButton() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    // Only a young child, stage 2, answers the call, and not while it is already out or the player
    // is inside a house.
    if (childStage < 2 || ChildIsOut() || (player && player->insideHouse)) return;
    if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(SoundIndex::CHILD_CALL);
    ChangeState(State::SUMMON);
    // The player's buttons depend on the child's state, so they are refreshed after the change.
    RefreshPlayerButtons(world());
}

void ChildManager::ChildUncallButton() {
    if (childStage < 2 || !ChildIsOut()) return;
    ChangeState(State::RELEASE);
    RefreshPlayerButtons(world());
}

engine::Transform* ChildManager::PickSlot() const { return slotToPick ? &slotToPick->transform() : nullptr; }

// Sets stage and size directly, so StageReached is not raised and StageUp does not run.
void ChildManager::StartAsNewborn() {
    childStage = 1;
    curScale = startStageScale[1];
}

void ChildManager::UpdateChildEatButton() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const PlayerScript* script = player ? player->playerScript.get() : nullptr;
    // A script implies a player manager, so the second test can use player without a check. Inside
    // a house the button is left as it is.
    if (!script || player->insideHouse) return;
    const bool ready = childStage != 0 && (state == State::FOLLOWING || state == State::IDLE);
    if (!ready) {
        hud.ShowEatButton(false);
        return;
    }
    if (!child) return;
    // The picked flag decides whether something is carried; pickedItem alone is not enough.
    const ItemScript* carried = script->picked ? script->pickedItem.get() : nullptr;
    const ItemScript* offered = child->curFood.get();
    // Withdraws an offer the player has picked up or that is no longer there; the loop may then
    // find another.
    if (offered && (offered == carried || !offered->respawned)) hud.ShowEatButton(false);
    for (const engine::Ref<engine::SceneObject>& o : script->foods) {
        ItemScript* food = o ? o->FindComponent<ItemScript>() : nullptr;
        // Food must be wholesome and not in the player's hold. The first match in the list wins,
        // without comparing distances.
        if (!food || !food->isFood || !food->IsWholesome() || food == carried) continue;
        // Stored before the button appears, so the offer shown has its food behind it.
        child->curFood = food;
        hud.ShowEatButton(true);
        return;
    }
}
