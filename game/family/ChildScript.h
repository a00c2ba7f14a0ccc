#pragma once

#include <optional>

#include "engine/animation/AnimatorParameterId.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "engine/navigation/NavMesh.h"
#include "game/world/IFamilyChild.h"

namespace engine {
class Animator;
class Collider;
class NavAgent;
class SkinnedMeshView;
class Transform;
}  // namespace engine

class AIScript;
class House;
class ItemScript;

// The child figure of the summer scene: it follows the player, wanders around a resting
// player, rides on its back where it cannot walk, sits in the nest, eats, drinks and bites the
// creatures the player fights. The state value lives in the child manager; every change goes
// through ChangeState, which stops the running state routine and starts the next one.
class ChildScript : public engine::Component {
public:
    using ChildState = IFamilyChild::ChildState;

    // Wander points drawn in one step before the next step tries again.
    static constexpr int kWanderDraws = 8;
    static constexpr float kWanderDistance = 7;
    static constexpr float kWanderMinFromChild = 4;
    static constexpr float kMeshReach = 4;
    static constexpr float kBackJumpDelay = 1.5f;
    static constexpr float kDrinkTime = 2;

    float followSpeed = 8;
    float idleSpeed = 2;
    float attackRange = 3;
    float attackInterval = 1.5f;
    float aggressionOffInterval = 4;
    float aggressionCooldown = 0;
    engine::Ref<AIScript> curPlayerTarget;
    engine::Ref<ItemScript> curFood;
    engine::Ref<engine::NavAgent> _navAgent;
    engine::Ref<engine::Animator> _animator;
    // Its parameters, looked up once.
    struct AnimatorParameters {
        engine::AnimatorParameterId speed, eat, drink, backSitting, attack;
    } parameters_;
    engine::Ref<engine::SkinnedMeshView> _mesh;
    engine::Ref<engine::SceneObject> nestPosObj;
    engine::Ref<engine::SceneObject> backPosObj;

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnDeactivate() override;
    void OnVolumeStay(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;

    void ChangeState(ChildState next);
    void PlayerAttack(AIScript& creature);
    // Starts the growing routine (once; a running one carries on).
    void Grow();
    // 2 to the left of and 4 ahead of the player, on the mesh within 4 units.
    std::optional<engine::Vector3> FollowPoint() const;
    bool disappearing() const { return disappearingEnabled_; }
    // Wander points chosen since the start.
    int wanderCount() const { return wanders_; }
    bool MeshShown() const;

private:
    engine::Task Following();
    engine::Task Idle();
    engine::Task Attack();
    engine::Task TargetLook();
    engine::Task BackSitting();
    engine::Task NestSitting();
    void Disabled(bool activate);
    void Spawning(ChildState successState, ChildState failState);
    engine::Task Disappearing(ChildState nextState);
    engine::Task Drink();
    engine::Task Eating(ChildState prevState);
    engine::Task Growing();
    // A wander point 7 units from the player, at least 4 from the child; none after
    // kWanderDraws draws without one.
    std::optional<engine::Vector3> DrawWanderPoint();

    void StartDisappearing(ChildState nextState);
    ChildState CurState() const;
    float StopRatio() const;
    bool NeedsPathTo(const engine::Vector3& point) const;
    bool InBiteReach() const;
    const House* NestHome() const;
    float GaitValue() const;
    // Agent speed `top` eased down as the agent nears its stopping point.
    float EasedSpeed(float top) const;
    void SetAgentSpeed(float speed) const;
    void SetAgentEnabled(bool enabled) const;
    void SteerTo(const engine::Vector3& target) const;
    bool Arrived() const;
    void SetFlag(engine::AnimatorParameterId id, bool value) const;
    void SetSpeedParameter(float value) const;
    void ClearActionFlags() const;
    void SetUniformScale(float s);
    void ToPlayersParent();
    engine::Transform* PlayerTransform() const;
    bool PlayerMoves() const;
    engine::Vector3 NestPosition() const;
    engine::Quaternion NestRotation() const;
    // The food was taken by the child: release the player's hold and forget it.
    void ReleaseEatenFood(ItemScript& food);

    // Where the last follow point lay on the mesh: the next one, a step further, is looked up
    // there first.
    mutable engine::NavMesh::Location followNear_;
    engine::TaskHandle currentCor_;
    engine::TaskHandle lookTask_;
    engine::TaskHandle growTask_;
    engine::TaskHandle disappearTask_;
    float attackCooldown_ = 0;
    bool disappearingEnabled_ = false;
    unsigned changes_ = 0;
    int wanders_ = 0;
};
