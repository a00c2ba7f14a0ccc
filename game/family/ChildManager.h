#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Scene.h"
#include "game/core/save/ChildManagerSaveDataClass.h"
#include "game/family/ChildScript.h"

// The child's manager: the HUD's child buttons reach it through the messenger.
class ChildManager : public engine::Component {
public:
    using SaveDataClass = ChildManagerSaveDataClass;

    std::int32_t childStage = 0;  // 0 no child, 1 newborn, 2 young
    float curStageProgressValue = 0;
    float curScale = 0;
    // The child's size at the start of each stage (and the end of the one before).
    std::array<float, 4> startStageScale{0, 0.3f, 0.5f, 0.8f};
    bool haveData = false;
    std::optional<SaveDataClass> loadedData;
    // Size of a food item in the child's mouth.
    float childPickScale = 0.7f;
    // What the child is doing; derived anew on every scene load.
    ChildScript::ChildState state = ChildScript::ChildState::FOLLOWING;
    // The child's mouth slot.
    engine::Ref<engine::SceneObject> slotToPick;

    void Visit(engine::FieldVisitor& v) override;

    SaveDataClass SaveData() const { return {childStage, curScale, curStageProgressValue}; }
    // Keeps the record; a present one restores the child's stage, progress and size.
    void LoadData(const std::optional<SaveDataClass>& record);

    void OnCreate() override;
    void OnRemove() override;

    // Subscribes Load to scene loads.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadMode mode);

    // Moves the child to `next`; asking for the state it is in changes nothing. The figure's
    // state routines come with the child's behaviour; until then only the state is kept.
    void ChangeState(ChildScript::ChildState next);

    void ChildEatButton();
    void ChildSpecialButton();
    void ChildCallButton();
    void ChildUncallButton();

private:
    int subscription_ = 0;
};
