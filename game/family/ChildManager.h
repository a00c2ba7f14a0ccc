#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/Notification.h"
#include "game/core/save/ChildManagerSaveDataClass.h"
#include "game/family/ChildHud.h"
#include "game/family/ChildScript.h"

class AIScript;
class ChildNeedsScript;

// The child's stage, progress, size and state. It finds the child figure when the summer scene
// loads, turns the HUD's child buttons (messenger events) into state changes, and keeps stage,
// progress and size in the managers' save file.
class ChildManager : public engine::Component, public IFamilyChild {
public:
    using SaveDataClass = ChildManagerSaveDataClass;
    static constexpr int kNeedCount = 8;

    std::int32_t childStage = 0;  // 0 no child, 1 newborn, 2 young; 3 only on growing up
    float curStageProgressValue = 0;
    // Progress that completes each stage.
    std::array<float, 4> neededStageProgressValue{0, 100, 200, 300};
    // The child's size at the start of each stage (and the end of the one before).
    std::array<float, 4> startStageScale{0, 0.3f, 0.5f, 0.8f};
    // The size the child is growing towards.
    float curScale = 0;
    float childNeedMultiplier = 3;
    // Progress points per ChildNeedsScript::ChildNeed (SLEEP is never reported).
    std::array<float, kNeedCount> progressForNeeds{10, 10, 10, 15, 20, 30, 0, 10};
    // Size of a food item in the child's mouth.
    float childPickScale = 0.7f;
    float childBackSittingScale = 0.5f;
    // Bite damage per unit of size.
    float childAttackPower = 20;
    // What the child is doing; derived anew on every scene load.
    ChildScript::ChildState state = ChildScript::ChildState::FOLLOWING;
    engine::Ref<ChildScript> child;
    engine::Ref<ChildNeedsScript> needsScript;
    // The child's mouth slot.
    engine::Ref<engine::SceneObject> slotToPick;
    // The child figure in the family home of the winter scene.
    engine::Ref<engine::SceneObject> childHouseObj;
    bool haveData = false;
    std::optional<SaveDataClass> loadedData;
    ChildHud hud;
    // Raised with each stage the child grows into, 3 (grown up) included, before StageUp
    // acts on it: a grown child is back at stage 0 by the time the call returns.
    Notification<int> StageReached;

    void Visit(engine::FieldVisitor& v) override;

    SaveDataClass SaveData() const { return {childStage, curScale, curStageProgressValue}; }
    // Keeps the record; a present one restores the child's stage, progress and size (a stage
    // outside 0..2 or a progress that is not a number comes back as no child).
    void LoadData(const std::optional<SaveDataClass>& record);

    void OnCreate() override;
    void OnRemove() override;

    // Subscribes Load to scene loads.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadMode mode);

    // Adds progress to the current stage; reaching its requirement raises the stage (once per
    // call: the rest carries over) and runs StageUp.
    void AddStageProgress(float progress, bool needSatisfied) override;
    void StageUp();
    // The size for a stage and its progress: from the stage's start size towards the next's.
    float ScaleFor(int stage, float progress) const;
    // The progress requirement of a stage (0 outside 0..3).
    float Requirement(int stage) const;

    // Forwards to the child figure; without one only the state is kept. Asking for the state
    // the child is in changes nothing.
    void ChangeState(ChildScript::ChildState next) override;
    // The player hit `creature`; a following or wandering child joins in.
    void PlayerAttack(AIScript& creature);

    void ChildEatButton();
    void ChildDrinkButton();
    void ChildSpecialButton();
    void ChildCallButton();
    void ChildUncallButton();
    // The player's button refresh: offers the child food lying in the player's reach.
    void UpdateChildEatButton() override;
    // The child is with the player outside: following, riding, wandering or fighting.
    bool ChildIsOut() const;

    // What the parts below the family ask of the child.
    int Stage() const override { return childStage; }
    ChildState CurrentState() const override { return state; }
    float PickScale() const override { return childPickScale; }
    engine::Transform* PickSlot() const override;
    void StartAsNewborn() override;
    void JoinFight(engine::SceneObject& creature) override;

private:
    void ApplyScale() const;
    int subscription_ = 0;
};
