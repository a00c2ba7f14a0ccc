#pragma once

#include <string>
#include <vector>

#include "engine/animation/AnimatorParameterId.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "game/creatures/AIid.h"
#include "game/player/IDamageable.h"
#include "game/core/ManagersRef.h"

namespace engine {
class Animator;
class BoxCollider;
class NavAgent;
class Renderer;
}  // namespace engine

// A forest creature: it exists only while the player is near, patrols its waypoints, chases
// and bites the player when aggressive or hit, dies, sinks and comes back. Every routine holds
// still while the player sleeps.
class AIScript : public engine::Component, public IDamageable {
public:
    enum class AIState : int { WALKING = 0, PURSUIT = 1, ATTACK = 2, DIE = 3, SPAWNING = 4, DISABLED = 5 };

    ::AIid AIid = ::AIid::SQUIRREL;
    bool aggressive = false;
    float spawnRadius = 150;
    float aggressionOnRange = 25;
    float aggressionOffRange = 45;
    float aggressionOffInterval = 5;
    float aggressionOnInterval = 12;
    float aggressionCooldown = 0;
    bool aggressionEnable = false;
    bool aggressionPause = false;
    float repathPause = 8;
    bool destroyWayPointsObj = true;
    float attackInterval = 3;
    float attackRange = 3;
    int maxHealth = 100;
    int curHealth = 100;
    int attackDamage = 5;
    float walkSpeed = 3;
    float pursuitSpeed = 6;
    float respawnInterval = 15;
    float dieInterval = 3;
    int expGain = 15;

    // Scene-set: bite trigger names ("Attack" when empty) and the object whose children are
    // the waypoints.
    std::vector<std::string> attackAnimations;
    engine::Ref<engine::SceneObject> wayPointsParentObj;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    // The path watcher and the animator's "speed".
    void OnFrame() override;

    // Any hit creature fights back; at 0 health it dies.
    void Damage(int amount) override;

    AIState state() const { return state_; }
    const std::vector<engine::Vector3>& wayPoints() const { return wayPoints_; }
    const std::vector<bool>& wayPointsStatus() const { return wayPointsStatus_; }
    int curWayPoint() const { return curWayPoint_; }
    bool isReturningWay() const { return isReturningWay_; }
    bool walkingPaused() const { return walkingPaused_; }
    float offset() const { return offset_; }
    const engine::Vector3& spawnCenter() const { return spawnCenter_; }
    bool isPosSaved() const { return isPosSaved_; }
    const engine::Vector3& posSaved() const { return posSaved_; }
    engine::NavAgent* agent() const { return agent_.get(); }

    // Sound indices of the kind: two bites and the death.
    static int AttackSound(::AIid kind, int variant) { return 7 + 3 * static_cast<int>(kind) + variant; }
    static int DieSound(::AIid kind) { return 9 + 3 * static_cast<int>(kind); }

private:
    ManagersRef managers_;
    static constexpr float kMeshSnap = 1;  // how far waypoints and return points snap to the mesh
    static constexpr float kScaleStep = 0.05f;
    static constexpr double kGrowStep = 0.01;
    static constexpr float kSinkStep = 0.05f;
    static constexpr int kSinkSteps = 40;

    void ReadWayPoints();
    engine::Vector3 OnMesh(const engine::Vector3& point) const;
    // Ends the running state routine and starts the next one.
    void Enter(AIState next, engine::Task routine);
    bool Current(unsigned routine) const { return routine == routine_; }

    engine::Task Disabled(float pause);
    engine::Task Spawning(engine::Vector3 posToSpawn);
    engine::Task Walking();
    engine::Task Pursuit();
    engine::Task Attack();
    engine::Task PlayerLook(unsigned routine);
    engine::Task Die();
    // Seconds awake since `mark` (`first` on a routine's first step); moves the mark.
    float StepTime(double& mark, float first) const;
    // Waits `seconds`, then a frame at a time while the player sleeps.
    engine::Task Wait(double seconds);
    // A path request answered by the navigation's per-frame budget; without an answer (no
    // mesh, agent off) the agent is left without a path.
    engine::Task PathTo(engine::Vector3 target);
    // Stuck rule: a path to the mesh point below the player when the player is off the mesh.
    engine::Task PathBelowPlayer();

    void StartChase();
    void CalmDown();
    void OnDeath();
    void Patrol();
    void AdvanceWayPoint();

    bool Sleeping() const;
    bool HavePlayer() const;
    engine::Vector3 PlayerPosition() const;
    engine::Vector3 PlayerCenter() const;
    float DistanceToPlayer() const;
    int PlayerHealth() const;
    bool Arrived(float margin) const;

    void SetBodyEnabled(bool enabled);
    // A walking creature's collider takes part in physics only near the player.
    void SetColliderReach(float distanceToPlayer);
    bool MeshShown() const;
    void SetUniformScale(float s);
    // The watcher sets the same flags most frames: only a change goes to the animator.
    void SetMoveFlags(bool move, bool idle, bool pursuit) {
        const int flags = (move ? 1 : 0) | (idle ? 2 : 0) | (pursuit ? 4 : 0);
        if (flags != movedFlags_) WriteMoveFlags(flags);
    }
    void WriteMoveFlags(int flags);
    void FireTrigger(const std::string& name);
    void PlaySound(int index) const;
    void ReportKillToChild() const;
    void RaiseAggroAlert() const;

    engine::Ref<engine::NavAgent> agent_;
    engine::Ref<engine::Animator> animator_;
    // The animator's parameters set every frame, looked up once.
    struct AnimatorParameters {
        engine::AnimatorParameterId speed, move, idle, pursuit;
    } parameters_;
    engine::Ref<engine::Renderer> mesh_;
    engine::Ref<engine::BoxCollider> collider_;

    AIState state_ = AIState::DISABLED;
    unsigned routine_ = 0;
    std::vector<engine::Vector3> wayPoints_;
    std::vector<bool> wayPointsStatus_;
    int curWayPoint_ = 0;
    bool isReturningWay_ = false;
    bool walkingPaused_ = false;
    float repathCooldown_ = 0;
    float attackCooldown_ = 0;
    float offset_ = 0;
    float baseScale_ = 1;
    double awake_ = 0;     // game time this creature has seen the player awake
    int movedFlags_ = -1;  // "move", "idle", "pursuit" as last written
    float shownSpeed_ = -1;
    engine::Vector3 spawnCenter_{0};
    bool isPosSaved_ = false;
    engine::Vector3 posSaved_{0};
};
