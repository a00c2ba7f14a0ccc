/*
 * Runs the child as a state machine whose current state is stored in the ChildManager. ChangeState
 * stops the old state's routine, undoes what that state set up, records the new state and starts
 * its routine; the routines watch CurState and end when it is no longer theirs. Changes that move
 * the child out of sight or back go through Disappearing, a separate task that shrinks it,
 * switches state and grows it again. Walking states steer a navigation agent and ease its speed by
 * the path left, while eating and drinking report to ChildNeedsScript. The volume callbacks only
 * show or hide the buttons that offer those actions.
 */
#include "game/family/ChildScript.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshView.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "game/world/WorldContext.h"

using engine::Vector3;
using State = ChildScript::ChildState;
using Need = ChildNeedsScript::ChildNeed;

namespace {

constexpr double kStep = 0.1;
constexpr double kScaleWait = 0.01;
constexpr double kGrowWait = 0.2;
// Added once per kGrowWait, this is 0.005 a second, so growing by 0.1 takes about 20 seconds.
constexpr float kGrowStep = 0.001f;
constexpr float kArriveMargin = 0.1f;
constexpr float kBiteReachMargin = 0.4f;
constexpr float kFoodStopDistance = 0.1f;
constexpr float kStopDistanceAfterFood = 2;
constexpr float kMinVanishStep = 0.01f;
constexpr float kMinGrowScale = 0.05f;
constexpr float kStepF = static_cast<float>(kStep);
constexpr float kRepathDistance = 0.5f;
// Far from the follow point the path's end may lag by this share of the way: a long path is
// not searched again for every half unit the squirrel runs, and the lag shrinks on arrival.
constexpr float kRepathShare = 0.05f;

ChildManager* Manager(engine::World& world) { return Managers::Of(world).childManager.get(); }

bool Reached(float elapsed, float length) { return engine::LengthReached(elapsed, length); }

// Maps corn to the acorn need. Food of another kind gives no need; Eating still lets the child eat
// it, without progress.
std::optional<Need> NeedOf(ItemScript::ItemResource kind) {
    switch (kind) {
        case ItemScript::ItemResource::BERRY: return Need::EAT_BERRY;
        case ItemScript::ItemResource::MUSHROOM: return Need::EAT_MUSHROOM;
        case ItemScript::ItemResource::CORN: return Need::EAT_ACORN;
        default: return std::nullopt;
    }
}

bool Wholesome(const ItemScript* item) { return item && item->isFood && item->IsWholesome(); }

// The component the water's volume carries is looked up by its registered name.
bool IsWater(const engine::SceneObject& o) {
    for (const auto& c : o.components()) {
        if (c->typeName() == "WaterScript") return true;
    }
    return false;
}

// The screen has one special button shared by several actions, so it is hidden only while it still
// shows the given one.
void HideContextButtonIf(engine::World& world, IGameScreen::SpecialButtonState s) {
    IGameScreen* screen = IGameScreen::Of(world);
    if (screen && screen->SpecialState() == s) screen->HideSpecialButton();
}

// Asks for a path and returns when the search is over, found or not; the caller has to test
// holdsPath. The target is taken by value because a reference could dangle across the waits.
engine::Task PathTo(engine::NavAgent* agent, Vector3 target) {
    if (!agent || !agent->activeAndEnabled() || !agent->SteerTo(target)) {
        co_await engine::NextFrame();
        co_return;
    }
    // The agent may be destroyed during the waits, so the loop goes through a reference that can
    // turn empty.
    engine::Ref<engine::NavAgent> held = agent;
    while (held && held->awaitingPath()) co_await engine::NextFrame();
}

}  // namespace

void ChildScript::Visit(engine::FieldVisitor& v) {
    v.Field("followSpeed", followSpeed);
    v.Field("idleSpeed", idleSpeed);
    v.Field("attackRange", attackRange);
    v.Field("attackInterval", attackInterval);
    v.Field("aggressionOffInterval", aggressionOffInterval);
    v.Field("nestPosObj", nestPosObj);
    v.Field("backPosObj", backPosObj);
}

void ChildScript::OnCreate() {
    if (!_navAgent) _navAgent = FindComponent<engine::NavAgent>();
    if (!_animator) _animator = FindInChildren<engine::Animator>(true);
    if (engine::Animator* a = _animator.get()) {
        // Filled by position, so the names must stay in the order of the fields.
        parameters_ = {a->ParameterId("speed"), a->ParameterId("eat"), a->ParameterId("drink"),
                       a->ParameterId("backSitting"), a->ParameterId("Attack")};
    }
    if (!_mesh) _mesh = FindInChildren<engine::SkinnedMeshView>(true);
    // A scene that names no seat finds the one on the squirrel's back by its name.
    if (!backPosObj) {
        if (engine::SceneObject* seat = world().FindIncludingInactive("ChildBackSeat")) backPosObj = seat;
    }
}

void ChildScript::OnDeactivate() {
    // The object's tasks have stopped: a vanish left half done must not keep the buttons off.
    if (disappearingEnabled_) {
        disappearingEnabled_ = false;
        if (PlayerManager* player = Managers::Of(world()).playerManager.get(); player && player->playerScript)
            player->playerScript->childButtonsEnable = true;
    }
}

// --- State changes ---

State ChildScript::CurState() const {
    // Without a manager the child counts as DISABLED, which ends routines that wait in another
    // state.
    const ChildManager* m = Manager(world());
    return m ? m->state : State::DISABLED;
}

// Asking for the current state does nothing and does not restart its routine. Only currentCor_ is
// stopped; a running Disappearing task survives the change, as it must, since it calls this method
// halfway through.
void ChildScript::ChangeState(ChildState next) {
    ChildManager* m = Manager(world());
    if (!m || next == m->state) return;
    StopTask(currentCor_);
    const ChildState current = m->state;
    // SUMMON keeps the child hidden until it has been placed; Disappearing then makes it visible.
    if (next != State::SUMMON && current == State::DISABLED) Disabled(false);
    // Takes back what BackSitting set up: the seat as parent and the sitting flag.
    if (current == State::BACK_SITTING) {
        ToPlayersParent();
        SetFlag(parameters_.backSitting, false);
    }
    if (current == State::FOLLOWING) {
        SetAgentSpeed(0);
        SetSpeedParameter(0);
    }
    // Stored before the routine starts, because the routines test CurState first and would end at
    // once on the old value.
    m->state = next;
    // A routine may change the state again before its first wait: only the latest is kept.
    const unsigned change = ++changes_;
    // Stays empty for DISABLED, SUMMON and RELEASE, which have no routine of their own to stop
    // later.
    engine::TaskHandle started;
    switch (next) {
        case State::FOLLOWING: started = StartTask(Following()); break;
        case State::BACK_SITTING: started = StartTask(BackSitting()); break;
        case State::NEST_SITTING: started = StartTask(NestSitting()); break;
        case State::IDLE: started = StartTask(Idle()); break;
        case State::DISABLED: Disabled(true); break;
        case State::SUMMON: Spawning(State::FOLLOWING, State::BACK_SITTING); break;
        case State::RELEASE: StartDisappearing(State::DISABLED); break;
        // Eating gets the state it came from, both to choose the food and to return to it.
        case State::EAT: started = StartTask(Eating(current)); break;
        case State::ATTACK: started = StartTask(Attack()); break;
        case State::DRINK: started = StartTask(Drink()); break;
        default: break;
    }
    // Example: Drink without thirst calls ChangeState(FOLLOWING) while it is being started. If the
    // outer call counted 7, the inner one counts 8 and stores the Following task; 7 no longer
    // equals changes_, so the outer call leaves that handle alone.
    if (change == changes_) currentCor_ = started;
}

// Calling it during a fight swaps the target and restarts the give-up time without restarting
// Attack. In states other than IDLE and FOLLOWING the target is noted but no fight starts.
void ChildScript::PlayerAttack(AIScript& creature) {
    curPlayerTarget = &creature;
    aggressionCooldown = 0;
    const ChildState s = CurState();
    if (s == State::IDLE || s == State::FOLLOWING) ChangeState(State::ATTACK);
}

// One growing task at a time; a second would double the pace. The task ends by itself, so Grow
// must be called again after curScale is raised later.
void ChildScript::Grow() {
    if (!growTask_.running()) growTask_ = StartTask(Growing());
}

// --- Routines ---

engine::Task ChildScript::Following() {
    SetAgentEnabled(true);
    SetAgentSpeed(followSpeed);
    for (;;) {
        if (CurState() != State::FOLLOWING) co_return;
        if (_navAgent && engine::SqrMagnitude(_navAgent->velocity()) == 0) {
            SetAgentSpeed(0);
            SetSpeedParameter(0);
        }
        const std::optional<Vector3> point = FollowPoint();
        // No walkable ground near the player, so the child goes to ride on the back. This routine
        // ends now, though the state changes only when Disappearing gets to it.
        if (!point) {
            if (ChildManager* m = Manager(world())) m->hud.ShowIconBillboard(false);
            StartDisappearing(State::BACK_SITTING);
            co_return;
        }
        // Steering comes before the test for a standing player, so the child still walks to the
        // latest follow point under Idle.
        if (NeedsPathTo(*point)) SteerTo(*point);
        if (!PlayerMoves()) {
            ChangeState(State::IDLE);
            co_return;
        }
        // Set before the frame runs, so that a child that had stopped starts again.
        SetAgentSpeed(EasedSpeed(followSpeed));
        SetSpeedParameter(GaitValue());
        co_await engine::NextFrame();
    }
}

// The first stroll is due after 3 seconds whatever r is: with r = 2 the timer starts at 5 and is
// due at 8. Later ones wait the full 6.5 to 7.5 seconds.
engine::Task ChildScript::Idle() {
    SetAgentEnabled(true);
    float r = random().Range(0.5f, 3.5f);
    float timer = r + 3;
    float due = 6 + r;
    for (;;) {
        if (CurState() != State::IDLE) co_return;
        if (PlayerMoves()) {
            ChangeState(State::FOLLOWING);
            co_return;
        }
        // Blends from idleSpeed far from the goal to 1 near it. With idleSpeed 3, stop distance 2
        // and 8 units left, the ratio is 0.25 and the speed 2.5.
        SetAgentSpeed(idleSpeed + (1 - idleSpeed) * StopRatio());
        SetSpeedParameter(GaitValue());
        if (Reached(timer, due) && Arrived()) {
            // When no point is found the timer stays due, so the next step draws again.
            if (const std::optional<Vector3> point = DrawWanderPoint()) {
                r = random().Range(0.5f, 1.5f);
                due = 6 + r;
                timer = 0;
                ++wanders_;
                SteerTo(*point);
            }
        }
        if (!Reached(timer, due)) timer += kStepF;
        co_await engine::Seconds(kStep);
    }
}

// Looks for a spot around the player, not around the child, so strolling does not carry the child
// away. The least distance is checked on the snapped point, because snapping to walkable ground
// can bring it close to the child. Gives nothing when all tries fail.
std::optional<Vector3> ChildScript::DrawWanderPoint() {
    const engine::Transform* player = PlayerTransform();
    const auto* navigation = world().FindSystem<engine::NavigationSystem>();
    if (!player || !navigation) return std::nullopt;
    for (int i = 0; i < kWanderDraws; ++i) {
        const engine::Vector2 disc = random().insideUnitCircle();
        // The centre of the disc has no direction and cannot be normalized.
        if (disc.x == 0 && disc.y == 0) continue;
        const Vector3 direction = engine::Normalized(Vector3(disc.x, 0, disc.y));
        const Vector3 target = player->position() + direction * kWanderDistance;
        engine::NavPoint hit;
        if (!navigation->NearestPoint(target, kMeshReach, hit)) continue;
        if (engine::Distance(hit.position, transform().position()) >= kWanderMinFromChild) return hit.position;
    }
    return std::nullopt;
}

// Closes in on the target and bites at intervals until the target is gone or dead, or
// aggressionOffInterval has passed since PlayerAttack was last called. Facing the target is left
// to TargetLook, which needs to run each frame rather than each step.
engine::Task ChildScript::Attack() {
    lookTask_ = StartTask(TargetLook());
    const float savedStop = _navAgent ? _navAgent->stopDistance : 0;
    // EasedSpeed falls to 0 at the stop distance, so the child halts at attackRange. Biting begins
    // 0.4 earlier, since the last stretch is covered ever more slowly.
    if (_navAgent) _navAgent->stopDistance = attackRange;
    for (;;) {
        if (CurState() != State::ATTACK) co_return;
        if (!curPlayerTarget || curPlayerTarget->curHealth <= 0 || Reached(aggressionCooldown, aggressionOffInterval)) {
            aggressionCooldown = 0;
            ChangeState(State::FOLLOWING);
            if (_navAgent) _navAgent->stopDistance = savedStop;
            co_return;
        }
        // Distances come from the path asked for one step before; the new one is asked below.
        if (InBiteReach()) {
            SetAgentSpeed(0);
            SetSpeedParameter(0);
            // The cooldown is a member and outlives the routine, so leaving and rejoining a fight
            // gives no extra bite. It fills only while Attack runs.
            if (Reached(attackCooldown_, attackInterval)) {
                attackCooldown_ = 0;
                if (_animator) _animator->FireTrigger(parameters_.attack);
                const ChildManager* m = Manager(world());
                // A smaller child bites more weakly, and the cast below drops the fraction: scale
                // 0.6 with power 12 gives 7.2, so 7 damage.
                const float power = m ? m->curScale * m->childAttackPower : 0;
                curPlayerTarget->Damage(static_cast<int>(power));
                if (m) m->hud.EnemyBarUpdate();
            }
        } else {
            SetAgentSpeed(EasedSpeed(followSpeed));
            SetSpeedParameter(GaitValue());
        }
        if (!Reached(attackCooldown_, attackInterval)) attackCooldown_ += kStepF;
        if (aggressionCooldown <= aggressionOffInterval) aggressionCooldown += kStepF;
        SteerTo(curPlayerTarget->transform().position());
        co_await engine::Seconds(kStep);
    }
}

engine::Task ChildScript::TargetLook() {
    while (CurState() == State::ATTACK) {
        if (curPlayerTarget && InBiteReach()) {
            const Vector3 target = curPlayerTarget->transform().position();
            // Aims at the target's place but at the child's own height, so the child turns without
            // tilting up or down.
            transform().LookAt(Vector3(target.x, transform().position().y, target.z));
        }
        co_await engine::NextFrame();
    }
}

// Rides on the seat until walkable ground has been near for kBackJumpDelay without a break, then
// gets down through SUMMON.
engine::Task ChildScript::BackSitting() {
    // The seat carries the child from here on, so the agent must not steer it.
    SetAgentEnabled(false);
    if (backPosObj) {
        transform().Reparent(&backPosObj->transform(), false);
        transform().SetLocalPosition(Vector3(0));
        transform().SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    }
    SetFlag(parameters_.backSitting, true);
    float onGround = 0;
    for (;;) {
        if (CurState() != State::BACK_SITTING) co_return;
        if (FollowPoint()) {
            onGround += kStepF;
            if (Reached(onGround, kBackJumpDelay)) {
                // Taken off the seat first, so that the child shrinks where it is instead of
                // moving on with the player.
                ToPlayersParent();
                StartDisappearing(State::SUMMON);
                co_return;
            }
        } else {
            // One step without a follow point starts the count over, so a brief patch of ground
            // does not make the child jump off.
            onGround = 0;
        }
        co_await engine::Seconds(kStep);
    }
}

// Holds the child at its nest spot while the player is in a house. When the player leaves, the
// child becomes DISABLED, the state in which the HUD offers the call button.
engine::Task ChildScript::NestSitting() {
    SetAgentEnabled(false);
    SetSpeedParameter(0);
    ClearActionFlags();
    for (;;) {
        if (CurState() != State::NEST_SITTING) co_return;
        // Placed every frame: the family may have moved to another home.
        transform().SetPose(NestPosition(), NestRotation());
        const PlayerManager* player = Managers::Of(world()).playerManager.get();
        if (!player || !player->insideHouse) {
            ChangeState(State::DISABLED);
            co_return;
        }
        co_await engine::NextFrame();
    }
}

// Hides the child, or shows it again. Showing leaves the agent off, because Following and Idle
// switch it on themselves and the sitting states need it off.
void ChildScript::Disabled(bool activate) {
    SetSpeedParameter(0);
    ClearActionFlags();
    if (activate) {
        if (_mesh) _mesh->SetEnabled(false);
        if (_animator) _animator->SetEnabled(false);
        SetAgentEnabled(false);
    } else {
        if (_animator) _animator->SetEnabled(true);
        if (_mesh) _mesh->SetEnabled(true);
    }
}

// Places the child at the follow point while it is hidden or fully shrunk, then lets it appear in
// the success state. Without a follow point it stays where it is and takes the fail state.
void ChildScript::Spawning(ChildState successState, ChildState failState) {
    ToPlayersParent();
    if (const std::optional<Vector3> point = FollowPoint()) {
        transform().SetPosition(*point);
        // A disabled agent is not warped; setting the transform is then enough.
        if (_navAgent && _navAgent->activeAndEnabled()) _navAgent->Warp(*point);
        StartDisappearing(successState);
    } else {
        StartDisappearing(failState);
    }
}

void ChildScript::StartDisappearing(ChildState nextState) {
    // Reached when Disappearing itself caused the change. Getting off the back, for example:
    // Disappearing(SUMMON) shrinks the child and calls ChangeState(SUMMON), Spawning moves it and
    // arrives here with FOLLOWING, the state changes at once, and the first task goes on to grow
    // the child. A second task would shrink it again.
    if (disappearingEnabled_) {
        ChangeState(nextState);
        return;
    }
    disappearTask_ = StartTask(Disappearing(nextState));
}

// Shrinks the child, changes state while it is at size 0, and grows it back. The child buttons
// stay off throughout, so the player cannot call or dismiss it midway; OnDeactivate turns them on
// if the task is cut short.
engine::Task ChildScript::Disappearing(ChildState nextState) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    engine::Ref<PlayerScript> script = player ? player->playerScript.get() : nullptr;
    if (script) script->childButtonsEnable = false;
    HideContextButtonIf(world(), IGameScreen::SpecialButtonState::CHILD_EAT);
    disappearingEnabled_ = true;
    float s = transform().scale().x;
    // A child already at size 0 still needs a step to grow back by.
    const float d = std::max(s / 10, kMinVanishStep);
    // A hidden child skips the shrinking, so a call from DISABLED reaches ChangeState without a
    // wait. Otherwise scale 0.6 gives steps of 0.06, about ten in all.
    if (MeshShown()) {
        while (s > 0) {
            s = std::max(s - d, 0.0f);
            SetUniformScale(s);
            co_await engine::Seconds(kScaleWait);
        }
    }
    // Must come before ChangeState: a change to DISABLED switches both off again, and the other
    // order would leave a dismissed child visible.
    if (_animator) _animator->SetEnabled(true);
    if (_mesh) _mesh->SetEnabled(true);
    ChangeState(nextState);
    const ChildManager* m = Manager(world());
    // Read after the waits, so a curScale that changed meanwhile is used. On the back the child
    // has a size of its own.
    const float target = !m ? 1 : nextState == State::BACK_SITTING ? m->childBackSittingScale : m->curScale;
    s = 0;
    while (s < target) {
        // The first step jumps to at least 0.05, and the last is cut to the target. A child that
        // began at size 0 grows by 0.01 and needs about 56 steps to reach 0.6.
        s = std::clamp(s + d, kMinGrowScale, std::max(target, kMinGrowScale));
        SetUniformScale(s);
        co_await engine::Seconds(kScaleWait);
    }
    if (script) {
        script->childButtonsEnable = true;
        script->UpdateButtons();
    }
    disappearingEnabled_ = false;
}

// Plays the drinking for kDrinkTime and reports it only when the time is complete, so breaking off
// leaves the thirst in place. Without thirst the child goes straight back to following.
engine::Task ChildScript::Drink() {
    ChildManager* m = Manager(world());
    const ChildNeedsScript* needs = m ? m->needsScript.get() : nullptr;
    if (!needs || !needs->isChildThirst) {
        if (m) m->hud.HideDrinkButton();
        ChangeState(State::FOLLOWING);
        co_return;
    }
    SetFlag(parameters_.drink, true);
    SetAgentEnabled(false);
    float drunk = 0;
    while (!Reached(drunk, kDrinkTime)) {
        co_await engine::Seconds(kStep);
        if (CurState() != State::DRINK) {
            SetFlag(parameters_.drink, false);
            co_return;
        }
        drunk += kStepF;
    }
    SetFlag(parameters_.drink, false);
    if (m && m->needsScript) m->needsScript->ReportProgress(Need::DRINK);
    // Checked again, so that a state set while the report was handled is not overwritten.
    if (CurState() == State::DRINK) ChangeState(State::FOLLOWING);
}

// Feeds the child from one of two sources. Coming from IDLE or FOLLOWING it walks to curFood on
// the ground; from another state, such as the nest, it takes what the player carries. When the
// food turns out unusable it returns to the earlier state without eating.
engine::Task ChildScript::Eating(ChildState prevState) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    engine::Ref<PlayerScript> script = player ? player->playerScript.get() : nullptr;
    if (!script) {
        ChangeState(prevState);
        co_return;
    }
    // True while the player holds this very item; the child then gives up on it rather than eat it
    // out of the player's hands.
    auto carriedPresent = [&](const ItemScript* food) {
        return script && script->picked && script->pickedItem.get() == food && food && food->respawned;
    };
    engine::Ref<ItemScript> food = script->pickedItem;
    const bool fromGround = prevState == State::IDLE || prevState == State::FOLLOWING;
    if (fromGround) {
        food = curFood;
        if (carriedPresent(food.get())) {
            ChangeState(prevState);
            co_return;
        }
        const auto* navigation = world().FindSystem<engine::NavigationSystem>();
        engine::NavPoint hit;
        if (food && navigation && navigation->NearestPoint(food->transform().position(), kMeshReach, hit)) {
            // Brings the child right up to the food; the usual stop distance would end the walk
            // well short of it.
            if (_navAgent) _navAgent->stopDistance = kFoodStopDistance;
            // Waits for the search to finish, since the loop below would end at once without a
            // path.
            co_await PathTo(_navAgent.get(), hit.position);
            // The agent keeps its path when it stops short of the end: arriving ends the walk too.
            while (_navAgent && _navAgent->holdsPath() && !Arrived()) {
                if (carriedPresent(food.get())) {
                    ChangeState(prevState);
                    co_return;
                }
                SetAgentSpeed(EasedSpeed(followSpeed));
                SetSpeedParameter(GaitValue());
                co_await engine::Seconds(kStep);
            }
            if (_navAgent) _navAgent->stopDistance = kStopDistanceAfterFood;
        }
    }
    const ChildManager* m = Manager(world());
    const bool feedsCarried = script->picked && m && m->childStage != 0 && Wholesome(food.get());
    // The walk takes time, so ground food must still be the current choice and still wholesome.
    // Past this test food is not null, because Wholesome refuses null.
    if (!feedsCarried && (!food || food.get() != curFood.get() || !Wholesome(food.get()))) {
        ChangeState(prevState);
        co_return;
    }
    // Progress is given at the first bite, so a meal broken off later still counts.
    if (const std::optional<Need> need = NeedOf(food->itemId); need && m && m->needsScript)
        m->needsScript->ReportProgress(*need);
    food->ChildPick();
    food->Respawn(true);
    SetFlag(parameters_.eat, true);
    while (food && food->_mesh && food->_mesh->shown() && CurState() == State::EAT) co_await engine::Seconds(kStep);
    // Still eating means the food's mesh went out of sight or the food is gone: the meal ended
    // normally and the child goes back. Otherwise another state has taken over and only the food
    // is cleared away.
    if (CurState() == State::EAT) {
        SetFlag(parameters_.eat, false);
        if (food) ReleaseEatenFood(*food);
        ChangeState(prevState);
    } else if (food) {
        food->ChildPick();
        food->Respawn(true);
        ReleaseEatenFood(*food);
    }
}

// Clears the player's hands only if they hold this item, then drops it from the items in reach.
// The buttons are updated last, so they no longer offer the eaten food.
void ChildScript::ReleaseEatenFood(ItemScript& food) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    PlayerScript* script = player ? player->playerScript.get() : nullptr;
    if (!script) return;
    if (script->pickedItem.get() == &food) {
        script->picked = false;
        script->pickedItem = nullptr;
        script->pickedItemObj = nullptr;
    }
    script->ForgetItemInReach(food.sceneObject());
    script->UpdateButtons();
}

// Adds a little scale per wait until curScale, which is read anew each time, so raising it midway
// simply prolongs the growth. Ends on the back, where the child's size does not follow curScale.
engine::Task ChildScript::Growing() {
    for (;;) {
        const ChildManager* m = Manager(world());
        if (!m || transform().scale().x >= m->curScale || CurState() == State::BACK_SITTING) co_return;
        transform().SetScale(transform().scale() + Vector3(kGrowStep));
        co_await engine::Seconds(kGrowWait);
    }
}

// --- Trigger ---

void ChildScript::OnVolumeStay(engine::Collider& other) {
    ChildManager* m = Manager(world());
    IGameScreen* screen = IGameScreen::Of(world());
    if (!m || !screen) return;
    if (WorldContext(world()).IsPlayerBody(other)) {
        const PlayerManager* player = Managers::Of(world()).playerManager.get();
        const PlayerScript* script = player ? player->playerScript.get() : nullptr;
        // Hand feeding is offered only at stage 1, with wholesome food in the player's hands,
        // inside the family home.
        const bool feeding = m->childStage == 1 && script && script->picked && Wholesome(script->pickedItem.get()) &&
                             player->insideHouse && player->house && player->house->IsFamilyHome();
        if (feeding) {
            screen->ShowSpecialButton(IGameScreen::SpecialButtonState::CHILD_EAT);
        } else {
            HideContextButtonIf(world(), IGameScreen::SpecialButtonState::CHILD_EAT);
        }
        return;
    }
    if (IsWater(other.sceneObject())) {
        // Tested while the child stays in the water, so the button goes away once drinking has
        // ended the thirst.
        const ChildNeedsScript* needs = m->needsScript.get();
        const ChildState s = CurState();
        if (needs && needs->isChildThirst && (s == State::IDLE || s == State::FOLLOWING))
            m->hud.ShowDrinkButton();
        else
            m->hud.HideDrinkButton();
    }
}

void ChildScript::OnVolumeExit(engine::Collider& other) {
    if (WorldContext(world()).IsPlayerBody(other)) {
        HideContextButtonIf(world(), IGameScreen::SpecialButtonState::CHILD_EAT);
    } else if (IsWater(other.sceneObject())) {
        if (ChildManager* m = Manager(world())) m->hud.HideDrinkButton();
    }
}

// --- Helpers ---

std::optional<Vector3> ChildScript::FollowPoint() const {
    const engine::Transform* player = PlayerTransform();
    const auto* navigation = world().FindSystem<engine::NavigationSystem>();
    if (!player || !navigation) return std::nullopt;
    // Two units to the left and four ahead: a player at the origin facing +z with +x to the right
    // gives (-2, 0, 4). Having no walkable point near it is what sends the child to the player's
    // back.
    const Vector3 point = player->position() - 2.0f * player->right() + 4.0f * player->forward();
    engine::NavPoint hit;
    if (!navigation->NearestPoint(point, kMeshReach, hit, followNear_)) return std::nullopt;
    return hit.position;
}

bool ChildScript::MeshShown() const { return _mesh && _mesh->shown(); }

// Animation speed from the agent's speed, toned down as the child outgrows its stage 2 starting
// size. With a start of 0.6 and curScale 0.8 the factor is 0.8, so at half followSpeed the result
// is 0.4.
float ChildScript::GaitValue() const {
    const ChildManager* m = Manager(world());
    if (!m || !_navAgent || followSpeed <= 0) return 0;
    const float size = std::clamp(m->startStageScale[2] - m->curScale + 1, 0.0f, 1.0f);
    return std::fabs(size * (engine::Magnitude(_navAgent->velocity()) / followSpeed));
}

// A path is asked for again only once the follow point has moved off the last one's end:
// a path query every frame would cost more than the rest of the child together.
bool ChildScript::NeedsPathTo(const Vector3& point) const {
    if (!_navAgent || _navAgent->awaitingPath()) return false;
    if (!_navAgent->holdsPath()) return true;
    // Up to 10 units away the fixed 0.5 applies; at 40 units the path's end may lag by 2.
    const float allowed = std::max(kRepathDistance, kRepathShare * engine::Distance(transform().position(), point));
    return engine::Distance(_navAgent->destination(), point) > allowed;
}

// Share of the remaining way covered by the stop distance: 2 of 8 units gives 0.25, and at or
// inside the stop distance it is 1. No agent or nothing left also gives 1, which avoids dividing
// by 0.
float ChildScript::StopRatio() const {
    if (!_navAgent) return 1;
    const float left = _navAgent->distanceLeft();
    if (left <= 0) return 1;
    return std::clamp(_navAgent->stopDistance / left, 0.0f, 1.0f);
}

// Slows smoothly to a halt: a top speed of 4 becomes 3 at ratio 0.25 and 0 at the stop distance.
float ChildScript::EasedSpeed(float top) const { return top * (1 - StopRatio()); }

// The margin is needed because EasedSpeed nears 0 at the stop distance, so the child might creep
// toward it without getting there. No agent counts as arrived, so nothing waits for a walk that
// cannot happen.
bool ChildScript::Arrived() const {
    return !_navAgent || _navAgent->distanceLeft() <= _navAgent->stopDistance + kArriveMargin;
}

bool ChildScript::InBiteReach() const {
    // While a path is being searched there is no distance to go by, so the child does not bite.
    if (!_navAgent || !curPlayerTarget || _navAgent->awaitingPath()) return false;
    const float reach = attackRange + kBiteReachMargin;
    // Without a path (not asked yet, or the end reached) the straight distance decides.
    if (!_navAgent->holdsPath())
        return engine::Distance(transform().position(), curPlayerTarget->transform().position()) <= reach;
    return _navAgent->distanceLeft() <= reach;
}

void ChildScript::SteerTo(const Vector3& target) const {
    if (_navAgent && _navAgent->activeAndEnabled()) _navAgent->SteerTo(target);
}

void ChildScript::SetAgentSpeed(float speed) const {
    if (_navAgent) _navAgent->speed = speed;
}

void ChildScript::SetAgentEnabled(bool enabled) const {
    if (_navAgent) _navAgent->SetEnabled(enabled);
}

void ChildScript::SetFlag(engine::AnimatorParameterId id, bool value) const {
    if (_animator) _animator->SetFlag(id, value);
}

void ChildScript::SetSpeedParameter(float value) const {
    if (_animator) _animator->SetNumber(parameters_.speed, value);
}

// The attack is a trigger, not a flag, so it is not among these.
void ChildScript::ClearActionFlags() const {
    for (engine::AnimatorParameterId flag : {parameters_.eat, parameters_.drink, parameters_.backSitting})
        SetFlag(flag, false);
}

void ChildScript::SetUniformScale(float s) { transform().SetScale(Vector3(s)); }

// Makes the child a sibling of the player, so it no longer moves along with the player or the
// seat.
void ChildScript::ToPlayersParent() {
    const engine::Transform* player = PlayerTransform();
    transform().Reparent(player ? player->parent() : nullptr, true);
}

engine::Transform* ChildScript::PlayerTransform() const { return WorldContext(world()).Player(); }

// A missing player counts as standing still, so Following falls back to Idle.
bool ChildScript::PlayerMoves() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    return player && player->playerMove && player->playerMove->isMoved;
}

// Tries the home's kid spot, then nestPosObj, then the child's own place, which leaves it where it
// is. NestRotation keeps the same order, so both halves of the pose come from one object.
Vector3 ChildScript::NestPosition() const {
    if (const House* home = NestHome(); home && home->kid()) return home->kid()->transform().position();
    return nestPosObj ? nestPosObj->transform().position() : transform().position();
}

engine::Quaternion ChildScript::NestRotation() const {
    if (const House* home = NestHome(); home && home->kid()) return home->kid()->transform().rotation();
    return nestPosObj ? nestPosObj->transform().rotation() : transform().rotation();
}

// The home the player is in (the family home, or any home the child rode into), else the
// family home.
const House* ChildScript::NestHome() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player) return nullptr;
    // Comes first so that a child brought into another home sits there and not in the family's.
    if (player->insideHouse && player->house) return player->house.get();
    for (const engine::Ref<House>& home : player->houses) {
        if (home && home->houseId == player->familyHouseId) return home.get();
    }
    return nullptr;
}
