/*
 * Runs a creature as a state machine whose states are coroutines, with a per-frame watcher beside
 * them. Enter sets the state and starts its routine under a new number; the older routine finds
 * after a wait that its number is no longer current and returns. The usual round is Disabled,
 * Spawning, Walking, then Pursuit and Attack back to Walking through CalmDown, while Damage can
 * break in with a chase or with Die, which leads back to Disabled. The routines steer the nav
 * agent, and OnFrame turns the agent's progress into animator flags, one of which Pursuit reads
 * back. Timers run on awake_, which stands still while the player sleeps.
 */
#include "game/creatures/AIScript.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/creatures/CreatureNews.h"
#include "game/world/FamilyChild.h"
#include "game/creatures/WayPoint.h"
#include "game/world/ISoundEffects.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/WorldContext.h"

using engine::Distance;
using engine::Magnitude;
using engine::Vector3;

namespace {

// Seconds between steps: slow while walking or absent, quick while chasing or biting.
constexpr float kSlowStep = 1;
// The routines add offset_ (0 to 0.1 s, drawn once per creature) to these steps, so creatures
// created together do not all step in the same frame.
constexpr float kQuickStep = 0.1f;
// The "speed" parameter is the agent's speed over this.
constexpr float kSpeedScale = 3;
// Smaller changes of "speed" are not sent to the animator.
constexpr float kSpeedShownStep = 0.01f;
// Margins on top of the agent's stopping distance. With the walking distance of 0.1, the watcher
// shows idle at 0.2 left, while patrol already counts a waypoint as reached at 0.6.
constexpr float kArrivedWatch = 0.1f;
constexpr float kArrivedPatrol = 0.5f;
constexpr float kWalkStopDistance = 0.1f;
// Must stay below attackRange: with a range of 3 the agent stops at 2.5, close enough for Pursuit
// to go over to Attack.
constexpr float kChaseStopShort = 0.5f;
// Nothing farther from the player than this can touch a creature's collider (the squirrel's
// attack reaches about 5), so a walking creature beyond it keeps its collider out of the
// physics world; the margin keeps a creature at the edge from toggling it every step.
constexpr float kColliderReach = 20;
constexpr float kColliderMargin = 5;

// At the end of the path (or without one) up to `margin` beyond the stopping distance.
bool AgentArrived(const engine::NavAgent& agent, float margin) {
    // A request still waiting for its answer is not an arrival, although the agent may hold no
    // path yet.
    if (agent.awaitingPath()) return false;
    return !agent.holdsPath() || agent.distanceLeft() <= agent.stopDistance + margin;
}

}  // namespace

void AIScript::Visit(engine::FieldVisitor& v) {
    v.Field("AIid", AIid);
    v.Field("aggressive", aggressive);
    v.Field("spawnRadius", spawnRadius);
    v.Field("aggressionOnRange", aggressionOnRange);
    v.Field("aggressionOffRange", aggressionOffRange);
    v.Field("aggressionOffInterval", aggressionOffInterval);
    v.Field("aggressionOnInterval", aggressionOnInterval);
    v.Field("aggressionCooldown", aggressionCooldown);
    v.Field("aggressionEnable", aggressionEnable);
    v.Field("aggressionPause", aggressionPause);
    v.Field("repathPause", repathPause);
    v.Field("destroyWayPointsObj", destroyWayPointsObj);
    v.Field("attackInterval", attackInterval);
    v.Field("attackRange", attackRange);
    v.Field("maxHealth", maxHealth);
    v.Field("curHealth", curHealth);
    v.Field("attackDamage", attackDamage);
    v.Field("walkSpeed", walkSpeed);
    v.Field("pursuitSpeed", pursuitSpeed);
    v.Field("respawnInterval", respawnInterval);
    v.Field("dieInterval", dieInterval);
    v.Field("expGain", expGain);
    v.Field("attackAnimations", attackAnimations);
    v.Field("wayPointsParentObj", wayPointsParentObj);
}

// --- Creation ---

void AIScript::OnCreate() {
    agent_ = FindComponent<engine::NavAgent>();
    animator_ = FindComponent<engine::Animator>();
    if (!animator_) animator_ = FindInChildren<engine::Animator>(true);
    // The ids are looked up on this one animator, so they have to be read again if animator_ is
    // ever pointed elsewhere.
    if (engine::Animator* a = animator_.get())
        parameters_ = {a->ParameterId("speed"), a->ParameterId("move"), a->ParameterId("idle"),
                       a->ParameterId("pursuit")};
    mesh_ = FindComponent<engine::Renderer>();
    if (!mesh_) mesh_ = FindInChildren<engine::Renderer>(true);
    collider_ = FindComponent<engine::BoxCollider>();
    // Only x is kept: SetUniformScale applies it to all three axes, so a creature scaled unevenly
    // in the scene becomes even once it first shrinks or grows.
    baseScale_ = transform().scale().x;
    // Must come before Enter below: Disabled with a pause picks an index into wayPoints_.
    ReadWayPoints();
    spawnCenter_ = transform().position();
    offset_ = random().Range(0.0f, 0.1f);
    // The tiny non-zero pause selects Disabled's fresh start at a random waypoint; 0 would mean a
    // return to a saved place.
    Enter(AIState::DISABLED, Disabled(0.01f));
}

// Leaves at least one waypoint, falling back to the creature's own position, and keeps
// wayPointsStatus_ the same length. Disabled and Walking index both lists by the same number.
void AIScript::ReadWayPoints() {
    wayPoints_.clear();
    wayPointsStatus_.clear();
    if (wayPointsParentObj && wayPointsParentObj->transform().childTotal() > 0) {
        for (engine::Transform* child : wayPointsParentObj->transform().children()) {
            const WayPoint* point = child->sceneObject().FindComponent<WayPoint>();
            wayPoints_.push_back(OnMesh(child->position()));
            // A child without a WayPoint component counts as a place to stop.
            wayPointsStatus_.push_back(point ? point->stopHere : true);
        }
        // Only after the loop: the positions and stop flags are copied by then, so the scene
        // object is no longer needed.
        if (destroyWayPointsObj) world().Destroy(*wayPointsParentObj);
        return;
    }
    wayPoints_.push_back(OnMesh(transform().position()));
    wayPointsStatus_.push_back(true);
}

Vector3 AIScript::OnMesh(const Vector3& point) const {
    const auto* navigation = world().FindSystem<engine::NavigationSystem>();
    engine::NavPoint hit;
    if (navigation && navigation->NearestPoint(point, kMeshSnap, hit)) return hit.position;
    return point;
}

// The number goes up before the new task is started, because a routine reads routine_ as its own
// on its first line. A routine that calls this, directly or through StartChase or CalmDown, is no
// longer current and must return straight away.
void AIScript::Enter(AIState next, engine::Task routine) {
    state_ = next;
    ++routine_;
    StartTask(std::move(routine));
}

// --- Every frame ---

void AIScript::OnFrame() {
    const bool sleeping = Sleeping();
    // Counted before the returns below, so the clock also runs while the agent is switched off.
    if (!sleeping) awake_ += time().frameTime();
    engine::NavAgent* agent = agent_.get();
    if (!agent || !agent->activeAndEnabled()) return;
    agent->SetIsStopped(sleeping);
    if (engine::Animator* animator = animator_.get(); animator && animator->activeAndEnabled()) {
        const float speed = Magnitude(agent->velocity()) / kSpeedScale;
        // shownSpeed_ starts at -1, so the first speed gets through even when it is 0. At the
        // default speeds, walking at 3 shows as 1 and pursuit at 6 as 2.
        if (std::fabs(speed - shownSpeed_) > kSpeedShownStep) {
            shownSpeed_ = speed;
            animator->SetNumber(parameters_.speed, speed);
        }
    }
    // In the other states the flags belong to the routines: Attack sets idle and Die clears all
    // three.
    if (sleeping || (state_ != AIState::WALKING && state_ != AIState::PURSUIT)) return;
    if (AgentArrived(*agent, kArrivedWatch)) {
        agent->DropPath();
        SetMoveFlags(false, true, false);
    } else if (state_ == AIState::PURSUIT) {
        SetMoveFlags(false, false, true);
    } else {
        SetMoveFlags(true, false, false);
    }
}

// Needs a live agent_: callers test it first.
bool AIScript::Arrived(float margin) const { return AgentArrived(*agent_, margin); }

// --- Routines ---

// The timers count the awake game time between two steps: a step also waits for its path
// requests, so a fixed increment would stretch every interval.
float AIScript::StepTime(double& mark, float first) const {
    const double last = mark;
    mark = awake_;
    return last < 0 ? first : static_cast<float>(awake_ - last);
}

engine::Task AIScript::Wait(double seconds) {
    co_await engine::Seconds(seconds);
    while (Sleeping()) co_await engine::NextFrame();
}

engine::Task AIScript::PathTo(Vector3 target) {
    // A refused request also drops the path held before, so that holdsPath and Arrived do not
    // answer for an old target.
    if (!agent_ || !agent_->activeAndEnabled() || !agent_->SteerTo(target)) {
        if (agent_) agent_->DropPath();
        co_return;
    }
    while (agent_ && agent_->awaitingPath()) co_await engine::NextFrame();
}

// Takes the first hit, in the order CastRayAll returns them, that has mesh within kMeshSnap. With
// no such hit the agent stays without a path, and Pursuit's standing timer then runs towards
// calming down.
engine::Task AIScript::PathBelowPlayer() {
    const auto* navigation = world().FindSystem<engine::NavigationSystem>();
    if (!navigation) co_return;
    const Vector3 from = PlayerCenter();
    for (const engine::RayHit& hit : engine::Physics(world()).CastRayAll(from, Vector3(0, -1, 0))) {
        engine::NavPoint below;
        if (navigation->NearestPoint(hit.point, kMeshSnap, below)) {
            co_await PathTo(below.position);
            co_return;
        }
    }
}

engine::Task AIScript::Disabled(float pause) {
    const unsigned self = routine_;
    // A non-zero pause is a fresh start after creation or death, at a random waypoint. Zero is a
    // creature the player walked away from, which comes back where it was. A respawnInterval of 0
    // therefore takes the second way too.
    if (pause != 0) {
        curWayPoint_ = random().Range(0, static_cast<int>(wayPoints_.size()));
        // The order matters with a single waypoint, where index 0 is also the last: the second
        // test wins and the direction is forward. An index in the middle keeps the earlier
        // direction.
        if (curWayPoint_ == static_cast<int>(wayPoints_.size()) - 1) isReturningWay_ = true;
        if (curWayPoint_ == 0) isReturningWay_ = false;
    }
    if (MeshShown()) {
        // Shrinks from full size to 0 in steps of 0.05, about 20 of them; the max keeps rounding
        // from giving a negative scale.
        float s = 1;
        while (s > 0) {
            s = std::max(s - kScaleStep, 0.0f);
            SetUniformScale(s);
            co_await Wait(kGrowStep);
            if (!Current(self)) co_return;
        }
    }
    SetBodyEnabled(false);
    if (pause != 0) {
        co_await Wait(pause);
        if (!Current(self)) co_return;
    }
    while (Current(self) && state_ == AIState::DISABLED) {
        // Read again at each poll but settled by the pause: the chosen waypoint on a fresh start,
        // otherwise the saved position, or the spawn centre if none was saved.
        Vector3 back = pause != 0 ? wayPoints_[curWayPoint_] : isPosSaved_ ? posSaved_ : spawnCenter_;
        if (HavePlayer() && Distance(PlayerPosition(), back) < spawnRadius) {
            Enter(AIState::SPAWNING, Spawning(back));
            co_return;
        }
        co_await Wait(offset_ + kSlowStep);
    }
}

engine::Task AIScript::Spawning(Vector3 posToSpawn) {
    const unsigned self = routine_;
    // Place and zero scale are set while the body is still off, so the creature does not show at
    // its old place or at full size when SetBodyEnabled switches it on.
    transform().SetPosition(OnMesh(posToSpawn));
    SetUniformScale(0);
    curHealth = maxHealth;
    SetBodyEnabled(true);
    // SetBodyEnabled has just switched the collider on; this takes it out again if the player is
    // far off.
    SetColliderReach(DistanceToPlayer());
    float s = kScaleStep;
    SetUniformScale(s);
    while (s < 1) {
        co_await Wait(kGrowStep);
        if (!Current(self)) co_return;
        s = std::min(s + kScaleStep, 1.0f);
        SetUniformScale(s);
    }
    // Set before the path below is awaited, so that OnFrame already animates the walk and Damage
    // no longer treats the creature as growing. Enter then makes Walking the current routine.
    state_ = AIState::WALKING;
    if (agent_) agent_->stopDistance = kWalkStopDistance;
    if (isPosSaved_ && !wayPoints_.empty()) {
        isPosSaved_ = false;
        curWayPoint_ += isReturningWay_ ? -1 : 1;
        // At an end of the route the step can leave the list: going forward from index 4 of five
        // points gives 5, which is brought back to 4.
        curWayPoint_ = std::clamp(curWayPoint_, 0, static_cast<int>(wayPoints_.size()) - 1);
        co_await PathTo(wayPoints_[curWayPoint_]);
        if (!Current(self)) co_return;
    }
    Enter(AIState::WALKING, Walking());
}

engine::Task AIScript::Walking() {
    const unsigned self = routine_;
    // Each pass checks in a fixed order: leave if the player is too far, run down the calm period,
    // start a chase, and only then patrol. The first and third end the routine.
    aggressionEnable = false;
    if (agent_) agent_->speed = walkSpeed;
    double mark = -1;
    for (;;) {
        const float step = StepTime(mark, offset_ + kSlowStep);
        const float d = DistanceToPlayer();
        if (d > spawnRadius) {
            // Saved before Enter, since Disabled(0) reads it to choose where to bring the creature
            // back.
            isPosSaved_ = true;
            posSaved_ = transform().position();
            Enter(AIState::DISABLED, Disabled(0));
            co_return;
        }
        SetColliderReach(d);
        // After CalmDown an aggressive creature leaves the player alone until aggressionOnInterval
        // has passed, 12 s by default. Pursuit uses the same aggressionCooldown for its standing
        // time, so it is set to 0 before a chase starts from here or from Damage.
        if (aggressive && aggressionPause) {
            if (aggressionCooldown < aggressionOnInterval) aggressionCooldown += step;
            if (aggressionCooldown >= aggressionOnInterval) aggressionPause = false;
        }
        const PlayerManager* player = managers_.Of(*this).playerManager.get();
        if (aggressive && player && player->beastAggressionEnabled && d <= aggressionOnRange && !aggressionPause) {
            RaiseAggroAlert();
            isPosSaved_ = true;
            // Also the centre of the chase: Pursuit gives up when the player is more than
            // aggressionOffRange from this point, wherever the creature is.
            posSaved_ = transform().position();
            aggressionCooldown = 0;
            co_await PathTo(PlayerPosition());
            // A hit during the wait for the path may already have started a chase; going on would
            // start a second one over it.
            if (!Current(self)) co_return;
            StartChase();
            co_return;
        }
        if (agent_ && Arrived(kArrivedPatrol)) {
            if (walkingPaused_) {
                agent_->DropPath();
                repathCooldown_ += step;
                // With offset_ at 0.05 and repathPause at 8 the stop lasts 8.5 s, rounded up to
                // the next step. The block below then sends the creature on in the same pass.
                if (repathCooldown_ >= 10 * offset_ + repathPause) {
                    walkingPaused_ = false;
                    repathCooldown_ = 0;
                }
            }
            if (!walkingPaused_ && !wayPoints_.empty()) {
                const int target = wayPoints_.size() >= 2 ? curWayPoint_ : 0;
                co_await PathTo(wayPoints_[target]);
                if (!Current(self)) co_return;
                if (wayPoints_.size() >= 2) {
                    // Set on departure but takes effect on arrival: the flag is only looked at
                    // once Arrived holds again, by which time the creature stands at `target`.
                    // curWayPoint_ already names the point after it.
                    walkingPaused_ = wayPointsStatus_[target];
                    AdvanceWayPoint();
                }
            }
        }
        // Runs in Walking, Pursuit and Attack alike, so a creature that has not bitten for
        // attackInterval can bite on its first step in Attack.
        if (attackCooldown_ < attackInterval) attackCooldown_ += step;
        co_await Wait(offset_ + kSlowStep);
        if (!Current(self)) co_return;
    }
}

// Walks the route back and forth: three points give 0, 1, 2, 1, 0, 1. Needs at least two points,
// because index 0 always leads to 1.
void AIScript::AdvanceWayPoint() {
    if (curWayPoint_ == static_cast<int>(wayPoints_.size()) - 1) isReturningWay_ = true;
    if (curWayPoint_ == 0) {
        isReturningWay_ = false;
        curWayPoint_ = 1;
    } else {
        curWayPoint_ += isReturningWay_ ? -1 : 1;
    }
}

void AIScript::StartChase() {
    // SetColliderReach is not called during a chase or an attack, so the collider stays on at any
    // distance until the creature walks again.
    if (collider_) collider_->SetEnabled(true);
    if (agent_) agent_->stopDistance = attackRange - kChaseStopShort;
    Enter(AIState::PURSUIT, Pursuit());
}

engine::Task AIScript::Pursuit() {
    const unsigned self = routine_;
    aggressionEnable = true;
    if (agent_) agent_->speed = pursuitSpeed;
    double mark = -1;
    for (;;) {
        const float step = StepTime(mark, offset_ + kQuickStep);
        if (Distance(PlayerPosition(), posSaved_) > aggressionOffRange) {
            CalmDown();
            co_return;
        }
        if (DistanceToPlayer() <= attackRange) {
            Enter(AIState::ATTACK, Attack());
            // Must follow Enter: the argument is the number Enter has just given out, and with the
            // old one PlayerLook would end at once.
            StartTask(PlayerLook(routine_));
            co_return;
        }
        co_await PathTo(PlayerPosition());
        if (!Current(self)) co_return;
        // No path after the request means it was refused or found nothing, as when the player
        // stands off the mesh.
        if (agent_ && !agent_->holdsPath()) {
            co_await PathBelowPlayer();
            if (!Current(self)) co_return;
        }
        // The idle flag is written by OnFrame when the agent has arrived or has no path. A
        // creature that stands like this for aggressionOffInterval without getting into attack
        // range gives up; any step on the move starts the count again.
        const bool standing = animator_ ? animator_->GetFlag(parameters_.idle) : agent_ && Arrived(kArrivedWatch);
        if (standing) {
            if (aggressionCooldown < aggressionOffInterval) aggressionCooldown += step;
        } else {
            aggressionCooldown = 0;
        }
        if (aggressionCooldown >= aggressionOffInterval) {
            CalmDown();
            co_return;
        }
        if (attackCooldown_ < attackInterval) attackCooldown_ += step;
        co_await Wait(offset_ + kQuickStep);
        if (!Current(self)) co_return;
    }
}

engine::Task AIScript::Attack() {
    const unsigned self = routine_;
    if (agent_) agent_->DropPath();
    SetMoveFlags(false, true, false);
    double mark = -1;
    for (;;) {
        const float step = StepTime(mark, offset_ + kQuickStep);
        // PlayerHealth is also 0 without a player manager, so the attack ends in that case too.
        if (PlayerHealth() <= 0) {
            CalmDown();
            co_return;
        }
        if (DistanceToPlayer() > attackRange) {
            co_await PathTo(PlayerPosition());
            if (!Current(self)) co_return;
            StartChase();
            co_return;
        }
        if (attackCooldown_ >= attackInterval) {
            attackCooldown_ = 0;
            const int bites = static_cast<int>(attackAnimations.size());
            FireTrigger(bites == 0 ? std::string("Attack") : attackAnimations[random().Range(0, bites)]);
            // Variant 0 or 1. Each kind has three indices in a row: kind 0 bites with 7 or 8 and
            // dies with 9, kind 1 with 10 or 11 and 12.
            PlaySound(AttackSound(AIid, random().Range(0, 2)));
            const PlayerManager* player = managers_.Of(*this).playerManager.get();
            if (player && player->playerScript) player->playerScript->Damage(attackDamage, true);
            // Checked again right after the bite, so a killed player ends the attack now and not a
            // step later.
            if (PlayerHealth() <= 0) {
                CalmDown();
                co_return;
            }
        }
        if (attackCooldown_ < attackInterval) attackCooldown_ += step;
        co_await Wait(offset_ + kQuickStep);
        if (!Current(self)) co_return;
    }
}

// Runs beside Attack under the same number and ends with it. The target takes the creature's own
// height, so it turns without tilting; the distance test skips a player straight above or below,
// who gives no direction to turn to.
engine::Task AIScript::PlayerLook(unsigned routine) {
    while (Current(routine) && state_ == AIState::ATTACK) {
        if (!Sleeping() && HavePlayer()) {
            const Vector3 player = PlayerPosition();
            const Vector3 self = transform().position();
            if (Distance(Vector3(player.x, self.y, player.z), self) > 1e-4f)
                transform().LookAt(Vector3(player.x, self.y, player.z));
        }
        co_await engine::NextFrame();
    }
}

// Ends a chase or attack with a full heal and the calm period that Walking counts down. With the
// path dropped and walkingPaused_ cleared, Walking heads for a waypoint on its first step.
void AIScript::CalmDown() {
    aggressionCooldown = 0;
    walkingPaused_ = false;
    aggressionEnable = false;
    aggressionPause = true;
    curHealth = maxHealth;
    if (agent_) {
        agent_->DropPath();
        agent_->stopDistance = kWalkStopDistance;
    }
    Enter(AIState::WALKING, Walking());
}

engine::Task AIScript::Die() {
    const unsigned self = routine_;
    if (agent_) agent_->SetEnabled(false);
    if (collider_) collider_->SetEnabled(false);
    SetMoveFlags(false, false, false);
    FireTrigger("Die");
    PlaySound(DieSound(AIid));
    // Counts whole seconds, so a dieInterval of 2.5 lasts 3. It waits with Seconds and not Wait,
    // to be able to tell a second that ended in sleep and leave it out.
    for (int lain = 0; lain < dieInterval;) {
        co_await engine::Seconds(1);
        if (!Current(self)) co_return;
        if (Sleeping()) {
            while (Sleeping()) co_await engine::NextFrame();
            continue;  // the sleeping player's second does not count
        }
        ++lain;
    }
    // 40 steps of 0.05 sink the body by 2 units before Disabled hides it.
    for (int i = 0; i < kSinkSteps; ++i) {
        transform().SetPosition(transform().position() - Vector3(0, kSinkStep, 0));
        co_await Wait(kGrowStep);
        if (!Current(self)) co_return;
    }
    Enter(AIState::DISABLED, Disabled(respawnInterval));
}

// --- Damage ---

void AIScript::Damage(int amount) {
    // A dying or absent creature takes no hits: a second death would pay its rewards again.
    if (state_ == AIState::DIE || state_ == AIState::DISABLED) return;
    curHealth = std::clamp(curHealth - amount, 0, maxHealth);
    // Death is decided first: the chase started below may calm the creature down at once
    // (player beyond its off range), and its full heal must not undo a lethal hit.
    if (curHealth <= 0) {
        OnDeath();
        return;
    }
    if (state_ != AIState::PURSUIT && state_ != AIState::ATTACK) {
        // StartChase below ends Spawning wherever its growth stands, which would leave the
        // creature at that size.
        if (state_ == AIState::SPAWNING) SetUniformScale(1);  // the growing routine ends with the state
        aggressionEnable = true;
        aggressionPause = false;
        aggressionCooldown = 0;
        // The place of the hit becomes the centre of the chase, also for a creature that is not
        // aggressive.
        isPosSaved_ = true;
        posSaved_ = transform().position();
        StartChase();
    }
    FireTrigger("TakeDamage");
}

// Pays the rewards and sends the news once per death: Enter sets DIE, and Damage turns away hits
// in that state.
void AIScript::OnDeath() {
    aggressionEnable = false;
    curHealth = 0;
    if (PlayerManager* player = managers_.Of(*this).playerManager.get()) player->ExpGain(expGain);
    ReportKillToChild();
    const int kind = static_cast<int>(AIid);
    WorldContext game(managers_.Of(*this));
    game.SendQuestEvent(QuestEvent::AI_KILLED, kind, 0);
    game.RaiseAchievement(AchievementsEvent::ENEMY_DEFEAT, AIid);
    Enter(AIState::DIE, Die());
}

// Reports only for a child in stage 2 that is following, idle or attacking, and only for the three
// kinds below; other kills pass without news.
void AIScript::ReportKillToChild() const {
    const IFamilyChild* child = FamilyChild::Of(managers_.Of(*this));
    if (!child || child->Stage() != 2) return;
    using State = IFamilyChild::ChildState;
    if (child->CurrentState() != State::FOLLOWING && child->CurrentState() != State::IDLE &&
        child->CurrentState() != State::ATTACK)
        return;
    using Need = CreatureNews::ChildNeed;
    switch (AIid) {
        case ::AIid::MOUSE: CreatureNews::Of(world()).ChildNeedReported.Raise(Need::ATTACK_MOUSE); break;
        case ::AIid::SNAKE: CreatureNews::Of(world()).ChildNeedReported.Raise(Need::ATTACK_SNAKE); break;
        case ::AIid::BADGER: CreatureNews::Of(world()).ChildNeedReported.Raise(Need::ATTACK_BADGER); break;
        default: break;
    }
}

// --- The player ---

bool AIScript::Sleeping() const {
    const PlayerManager* player = managers_.Of(*this).playerManager.get();
    return player && player->sleeping;
}

bool AIScript::HavePlayer() const {
    const PlayerManager* player = managers_.Of(*this).playerManager.get();
    return player && player->playerScript;
}

Vector3 AIScript::PlayerPosition() const {
    // Without a player the creature behaves as if the player were out of reach.
    if (!HavePlayer()) return transform().position() + Vector3(0, 1e6f, 0);
    return managers_.Of(*this).playerManager->playerScript->transform().position();
}

Vector3 AIScript::PlayerCenter() const {
    if (HavePlayer()) {
        const PlayerScript& script = *managers_.Of(*this).playerManager->playerScript;
        if (script.center) return script.center->transform().position();
    }
    return PlayerPosition();
}

float AIScript::DistanceToPlayer() const { return Distance(transform().position(), PlayerPosition()); }

// No player manager counts as a dead player, which makes Attack calm down.
int AIScript::PlayerHealth() const {
    const PlayerManager* player = managers_.Of(*this).playerManager.get();
    return player ? player->curHealth : 0;
}

// --- Body ---

void AIScript::SetColliderReach(float distanceToPlayer) {
    if (!collider_) return;
    if (distanceToPlayer <= kColliderReach)
        collider_->SetEnabled(true);
    else if (distanceToPlayer > kColliderReach + kColliderMargin)
        collider_->SetEnabled(false);
}

void AIScript::SetBodyEnabled(bool enabled) {
    if (mesh_) mesh_->SetEnabled(enabled);
    if (animator_) animator_->SetEnabled(enabled);
    if (agent_) agent_->SetEnabled(enabled);
    if (collider_) collider_->SetEnabled(enabled);
}

bool AIScript::MeshShown() const { return mesh_ && mesh_->shown(); }

// `s` is a share of the creature's scene size: with a baseScale_ of 1.2, 0.5 gives 0.6.
void AIScript::SetUniformScale(float s) { transform().SetScale(Vector3(s * baseScale_)); }

void AIScript::WriteMoveFlags(int flags) {
    if (!animator_) return;
    // Stored only when there is an animator to write to. It starts at -1, which no combination of
    // flags gives, so the first SetMoveFlags gets through.
    movedFlags_ = flags;
    animator_->SetFlag(parameters_.move, (flags & 1) != 0);
    animator_->SetFlag(parameters_.idle, (flags & 2) != 0);
    animator_->SetFlag(parameters_.pursuit, (flags & 4) != 0);
}

void AIScript::FireTrigger(const std::string& name) {
    if (animator_) animator_->FireTrigger(name);
}

void AIScript::PlaySound(int index) const {
    if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(static_cast<SoundIndex>(index));
}

void AIScript::RaiseAggroAlert() const { CreatureNews::Of(world()).AggroStarted.Raise(); }
