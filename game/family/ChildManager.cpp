#include "game/family/ChildManager.h"

#include <algorithm>
#include <vector>

#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"

void ChildManager::Visit(engine::FieldVisitor& v) {
    std::vector<float> scales(startStageScale.begin(), startStageScale.end());
    v.Field("startStageScale", scales);
    if (v.reading()) {
        if (scales.size() != startStageScale.size())
            engine::FieldVisitor::Fail(v.place(), "startStageScale needs four entries");
        std::copy(scales.begin(), scales.end(), startStageScale.begin());
    }
    v.Field("childPickScale", childPickScale);
}

void ChildManager::OnCreate() {
    Messenger<>::AddListener(GameEvent::CHILD_EAT_BUTTON, this, &ChildManager::ChildEatButton);
    Messenger<>::AddListener(GameEvent::CHILD_SPECIAL_BUTTON, this,
                             &ChildManager::ChildSpecialButton);
    Messenger<>::AddListener(GameEvent::CHILD_CALL_BUTTON, this, &ChildManager::ChildCallButton);
    Messenger<>::AddListener(GameEvent::CHILD_UNCALL_BUTTON, this,
                             &ChildManager::ChildUncallButton);
}

void ChildManager::OnRemove() {
    Messenger<>::RemoveListener(GameEvent::CHILD_EAT_BUTTON, this, &ChildManager::ChildEatButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_SPECIAL_BUTTON, this,
                                &ChildManager::ChildSpecialButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_CALL_BUTTON, this, &ChildManager::ChildCallButton);
    Messenger<>::RemoveListener(GameEvent::CHILD_UNCALL_BUTTON, this,
                                &ChildManager::ChildUncallButton);
}

void ChildManager::Init() {
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { Load(scene, mode); });
}

void ChildManager::Load(const engine::Scene&, engine::LoadMode) {}

void ChildManager::ChangeState(ChildScript::ChildState next) {
    if (next == state)
        return;
    state = next;
}

void ChildManager::ChildEatButton() {}
void ChildManager::ChildSpecialButton() {}
void ChildManager::ChildCallButton() {}
void ChildManager::ChildUncallButton() {}

void ChildManager::LoadData(const std::optional<SaveDataClass>& record) {
    loadedData = record;
    if (!record)
        return;
    childStage = record->childStage;
    curStageProgressValue = record->curStageProgressValue;
    curScale = record->curScale;
    haveData = true;
}
