#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The squirrel's child as the parts below the family see it: its stage and state, how it
// carries food, and the few things they do to it. The child manager answers; FamilyChild::Of
// finds the one the world's Managers registered.
class IFamilyChild {
public:
    enum class ChildState : int {
        FOLLOWING = 0,
        BACK_SITTING = 1,
        NEST_SITTING = 2,
        IDLE = 3,
        DISABLED = 4,
        SUMMON = 5,
        RELEASE = 6,
        DISAPPEARING = 7,
        EAT = 8,
        ATTACK = 9,
        DRINK = 10,
    };

    virtual ~IFamilyChild() = default;

    // 0 no child, 1 newborn, 2 young; 3 only on growing up.
    virtual int Stage() const = 0;
    virtual ChildState CurrentState() const = 0;
    virtual void ChangeState(ChildState next) = 0;
    // The size of a food item in the child's mouth, and the mouth slot (null when missing;
    // owned by the scene).
    virtual float PickScale() const = 0;
    virtual engine::Transform* PickSlot() const = 0;
    virtual void AddStageProgress(float progress, bool needSatisfied) = 0;
    virtual void UpdateChildEatButton() = 0;
    // The player hit the creature on `creature`; a following or wandering child joins in.
    virtual void JoinFight(engine::SceneObject& creature) = 0;
    // A save that only knew there was a child: the newborn stage at its starting size.
    virtual void StartAsNewborn() = 0;
};
