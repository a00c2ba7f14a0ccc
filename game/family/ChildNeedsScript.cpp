/*
 * Chooses what the child asks for and turns met needs into growth points. Activation starts three
 * endless routines that share the component's fields: one draws curNeed, one raises isChildThirst
 * after a wait, and one refreshes the HUD about ten times a second. Needs that were met come in
 * through ReportProgress, from creature news or from the child's eating and drinking; a report
 * that matches the request empties curNeed, which makes the drawing routine choose again. Growth
 * stage and HUD belong to the ChildManager, which is looked up afresh and may be absent.
 */
#include "game/family/ChildNeedsScript.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/creatures/CreatureNews.h"
#include "game/family/ChildManager.h"
#include "game/world/ISoundEffects.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/WorldContext.h"

namespace {

using Need = ChildNeedsScript::ChildNeed;
using State = ChildScript::ChildState;

constexpr double kStep = 0.1;
constexpr double kNoChildCheck = 1;
constexpr double kThirstCheck = 0.5;

ChildManager* Manager(engine::World& world) { return Managers::Of(world).childManager.get(); }

std::size_t Index(Need need) { return static_cast<std::size_t>(static_cast<int>(need)); }

// The child is out of sight or away: no need icon over it, no icon billboard.
bool Unseen(State s) {
    return s == State::BACK_SITTING || s == State::DISABLED || s == State::SUMMON || s == State::DISAPPEARING;
}

}  // namespace

void ChildNeedsScript::Visit(engine::FieldVisitor& v) {
    std::vector<float> chances(childNeedChance.begin(), childNeedChance.end());
    v.Field("childNeedChance", chances);
    if (v.reading()) {
        // The copy below writes as many entries as were read, so the count must match the fixed
        // array first.
        if (chances.size() != childNeedChance.size())
            engine::FieldVisitor::Fail(v.place(), "childNeedChance needs eight entries");
        std::copy(chances.begin(), chances.end(), childNeedChance.begin());
    }
    v.Field("childNeedPause", childNeedPause);
    v.Field("childNeedUpdateInterval", childNeedUpdateInterval);
    v.Field("childThirstInterval", childThirstInterval);
}

void ChildNeedsScript::OnActivate() {
    // The two enums are matched by number, so both must number their needs alike. The handler
    // holds this, which is why OnRemove drops the connection.
    creatureKills_ = CreatureNews::Of(world()).ChildNeedReported.Connect(
        [this](CreatureNews::ChildNeed need) { ReportProgress(static_cast<Need>(static_cast<int>(need))); });
    StartTask(NeedChoice());
    StartTask(Thirst());
    StartTask(HudActivity());
}

void ChildNeedsScript::OnRemove() { creatureKills_.Reset(); }

// --- Progress ---

void ChildNeedsScript::ReportProgress(Need need) {
    ChildManager* manager = Manager(world());
    // NONE is -1 and would become a huge index, so it is turned away before progressForNeeds is
    // read.
    if (!manager || need == Need::NONE || Index(need) >= manager->progressForNeeds.size()) return;
    // A drink ends the thirst whether or not it was asked for; Thirst then begins a new wait.
    if (need == Need::DRINK) isChildThirst = false;
    const bool requested = need == curNeed;
    float factor = 1;
    if (requested) {
        if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(SoundIndex::CHILD_NEED);
        WorldContext(world()).SendQuestEvent(QuestEvent::CHILD_GROW_ACTION, 0, 0);
        factor = manager->childNeedMultiplier;
        // An empty request makes NeedChoice draw again on its next pass instead of waiting out the
        // interval.
        curNeed = Need::NONE;
    }
    const float points = factor * manager->progressForNeeds[Index(need)];
    // The fraction is cut off after multiplying: 2.5 points with a multiplier of 3 give 7.5 and
    // count as 7, where cutting first would give 6.
    manager->AddStageProgress(static_cast<float>(static_cast<int>(points)), requested);
}

// Decides by growth stage: food from stage 1 on, hunting and drinking at stage 2 alone. SLEEP
// falls to the default and is refused, and without a manager the stage counts as 0, which refuses
// everything.
bool ChildNeedsScript::IsSatisfied(Need need) const {
    const ChildManager* manager = Manager(world());
    const int stage = manager ? manager->childStage : 0;
    switch (need) {
        case Need::EAT_ACORN:
        case Need::EAT_BERRY:
        case Need::EAT_MUSHROOM: return stage >= 1;
        case Need::ATTACK_MOUSE:
        case Need::ATTACK_SNAKE:
        case Need::ATTACK_BADGER: return stage == 2;
        case Need::DRINK: return stage == 2 && isChildThirst;
        default: return false;
    }
}

// The need indexes childNeedChance directly, so it must not be NONE. Ruling out the previous need
// keeps the child from asking for the same thing twice running.
bool ChildNeedsScript::Eligible(Need need, Need previous) const {
    return need != previous && childNeedChance[Index(need)] > 0 && IsSatisfied(need);
}

bool ChildNeedsScript::AnyEligible(Need previous) const {
    for (int i = 0; i < kNeedCount; ++i) {
        if (Eligible(static_cast<Need>(i), previous)) return true;
    }
    return false;
}

// --- Routines ---

// One draw a frame: a need uniformly among the eight, accepted with its chance. The drawing
// goes on only while some need can be accepted at all; otherwise the request stays empty and
// the next step tries again.
engine::Task ChildNeedsScript::NeedChoice() {
    // Lives as long as the routine, so the last choice is still barred after its request was met
    // or went stale.
    Need previous = Need::NONE;
    for (;;) {
        ChildManager* manager = Manager(world());
        if (!manager || manager->childStage == 0) {
            co_await engine::Seconds(kNoChildCheck);
            continue;
        }
        // A request nobody meets is replaced once the cooldown reaches the interval.
        const bool stale = childNeedUpdateCooldown >= childNeedUpdateInterval;
        if ((stale || curNeed == Need::NONE) && manager->hud.needIcon) {
            childNeedUpdateCooldown = 0;
            manager->hud.ShowNeedIcon(false);
            std::optional<Need> chosen;
            // Tested again each frame, because stage and thirst can change while the draw goes on.
            // With the default chances and no previous need, stage 1 accepts with 3/8 * 0.5, about
            // 19 percent a frame.
            while (AnyEligible(previous)) {
                const auto need = static_cast<Need>(random().Range(0, kNeedCount));
                const float r = random().value();
                // A drawn value of exactly 0 would pass the comparison for a need whose chance is
                // 0; Eligible still refuses it.
                if (r <= childNeedChance[Index(need)] && Eligible(need, previous)) {
                    chosen = need;
                    break;
                }
                co_await engine::NextFrame();
            }
            curNeed = chosen.value_or(Need::NONE);
            if (chosen) {
                previous = *chosen;
                // curNeed is already set during this pause, so a matching report counts as
                // requested before the icon has appeared.
                co_await engine::Seconds(childNeedPause);
            }
        }
        ShowRequest();
        // Stops growing at the interval, where the request counts as stale. The pause after a
        // choice is not counted.
        if (childNeedUpdateCooldown < childNeedUpdateInterval) childNeedUpdateCooldown += static_cast<float>(kStep);
        co_await engine::Seconds(kStep);
    }
}

// Only ever shows the icon. NeedChoice calls it each step, so a request held back by the inside
// bar or an unseen child appears once that has passed.
void ChildNeedsScript::ShowRequest() const {
    const ChildManager* manager = Manager(world());
    if (!manager || curNeed == Need::NONE || !manager->hud.needIcon || manager->hud.BarInsideShown() ||
        Unseen(manager->state))
        return;
    manager->hud.ChildNeedUpdate(static_cast<int>(curNeed));
}

engine::Task ChildNeedsScript::Thirst() {
    for (;;) {
        if (!isChildThirst) {
            co_await engine::Seconds(childThirstInterval);
            isChildThirst = true;
        } else {
            // Polls for the drink, so thirst returns between 10 and about 10.5 seconds after it
            // with the default interval.
            co_await engine::Seconds(kThirstCheck);
        }
    }
}

engine::Task ChildNeedsScript::HudActivity() {
    for (;;) {
        UpdateHud();
        co_await engine::Seconds(kStep);
    }
}

void ChildNeedsScript::UpdateHud() const {
    ChildManager* manager = Manager(world());
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!manager || !player) return;
    ChildHud& hud = manager->hud;
    const int stage = manager->childStage;
    const State state = manager->state;
    auto hideAll = [&] {
        hud.ShowBarInside(false);
        hud.ShowBarOutside(false);
        hud.ShowCallButton(false);
        hud.ShowUncallButton(false);
        hud.ShowEatButton(false);
        hud.HideSpecialButton();
        hud.ShowIconBillboard(false);
    };
    // Winter ends the update here. Stage 0 runs on, but none of the later branches match it, so
    // everything stays hidden.
    if (stage == 0 || WorldContext(world()).InWinterScene()) {
        hideAll();
        if (WorldContext(world()).InWinterScene()) return;
    }
    if (stage == 1) hud.ShowIconBillboard(state == State::NEST_SITTING);
    if (stage == 2 && player->insideHouse) {
        hud.ShowBarInside(state == State::NEST_SITTING);
        hud.ShowBarOutside(false);
        hud.ShowCallButton(false);
        hud.ShowUncallButton(false);
        hud.ShowIconBillboard(false);
    }
    if (stage == 2 && !player->insideHouse) {
        hud.ShowBarInside(false);
        const PlayerScript* script = player->playerScript.get();
        // The flag is off while the child shrinks and grows in ChildScript. Both buttons are then
        // hidden, but the billboard and the outside bar keep their last setting.
        if (script && script->childButtonsEnable) {
            hud.ShowIconBillboard(!Unseen(state));
            if (state == State::NEST_SITTING) {
                hud.ShowCallButton(false);
                hud.ShowUncallButton(false);
                hud.ShowBarOutside(false);
            } else if (state == State::DISABLED) {
                hud.ShowCallButton(true);
                hud.ShowUncallButton(false);
                hud.ShowBarOutside(false);
            } else {
                hud.ShowUncallButton(true);
                hud.ShowBarOutside(true);
                hud.ShowCallButton(false);
            }
        } else {
            hud.ShowCallButton(false);
            hud.ShowUncallButton(false);
        }
    }
    if (stage > 2) hideAll();
}
