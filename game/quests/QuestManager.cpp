/*
 * Turns the helper objects into quest pointers in Init and hands them out by list position. Init
 * has to run before Helper, which finds nothing in an empty list.
 */
#include "game/quests/QuestManager.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestSpawner.h"

void QuestManager::Visit(engine::FieldVisitor& v) {
    v.Field("questTemplates", questTemplates);
    v.Field("questHelpersObj", questHelpersObj);
}

void QuestManager::Init() {
    questHelpers.clear();
    // A missing helper adds null, so later positions do not shift.
    for (const engine::Ref<engine::SceneObject>& helper : questHelpersObj)
        questHelpers.push_back(helper ? helper->FindComponent<IQuest>() : nullptr);
    questSpawner = FindComponent<QuestSpawner>();
}

IQuest* QuestManager::Helper(int index) const {
    // The object's Ref is tested too, since the raw pointer cannot tell that its object is gone.
    if (index < 0 || index >= count() || static_cast<std::size_t>(index) >= questHelpersObj.size() ||
        !questHelpersObj[static_cast<std::size_t>(index)])
        return nullptr;
    return questHelpers[static_cast<std::size_t>(index)];
}
