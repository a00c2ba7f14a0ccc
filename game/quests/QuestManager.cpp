/*
 * Holds the quest kinds by list position and passes the world's board requests on to the
 * QuestSpawner on the same object. Init must run before the helpers or the board can be used.
 * Whether a kind may be offered is asked of its helper, never of the running quest.
 */
#include "game/quests/QuestManager.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/ImplementationLookup.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestSpawner.h"

void QuestManager::Visit(engine::FieldVisitor& v) {
    v.Field("questTemplates", questTemplates);
    v.Field("questHelpersObj", questHelpersObj);
}

void QuestManager::OnCreate() {
    ImplementationLookup<IQuestBoard>::Set(world(), [](Managers& m) -> IQuestBoard* { return m.questManager.get(); });
}

bool QuestManager::HasBoard() const { return questSpawner.get() != nullptr; }

void QuestManager::LoadQuest(int index, int curProgress, int neededProgress) {
    // Needs a board: HasBoard must be true before this, Prepare or SaveState is called, as they
    // use questSpawner directly.
    questSpawner->LoadQuest(index, curProgress, neededProgress);
}

engine::Task QuestManager::Prepare() { return questSpawner->Prepare(); }

IQuestBoard::SavedQuest QuestManager::SaveState() { return questSpawner->SaveState(); }

bool QuestManager::HasCurrentQuest() const {
    const QuestSpawner* board = questSpawner.get();
    return board && board->curQuest;
}

bool QuestManager::KindSatisfiable(int listIndex) {
    IQuest* helper = Helper(listIndex);
    return helper && helper->IsSatisfies();
}

void QuestManager::Init() {
    questHelpers.clear();
    // A missing helper still takes a null slot, since skipping it would shift every later kind to
    // a wrong position.
    for (const engine::Ref<engine::SceneObject>& helper : questHelpersObj)
        questHelpers.push_back(helper ? helper->FindComponent<IQuest>() : nullptr);
    questSpawner = FindComponent<QuestSpawner>();
}

IQuest* QuestManager::Helper(int index) const {
    // The object is tested as well because questHelpers holds plain pointers, which would dangle
    // once their object is gone.
    if (index < 0 || index >= count() || static_cast<std::size_t>(index) >= questHelpersObj.size() ||
        !questHelpersObj[static_cast<std::size_t>(index)])
        return nullptr;
    return questHelpers[static_cast<std::size_t>(index)];
}
