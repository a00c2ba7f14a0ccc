#include "game/quests/QuestSpawner.h"

#include "engine/scene/FieldVisitor.h"
#include "game/quests/IQuest.h"

void QuestSpawner::Visit(engine::FieldVisitor& v) {
    v.Field("questInterval", questInterval);
}

void QuestSpawner::SendQuestEvent(QuestEvent e, int value1, int value2) {
    if (curQuest)
        curQuest->EventAction(e, value1, value2);
}

void QuestSpawner::LoadQuest(int, int, int) {}

engine::Task QuestSpawner::Prepare() {
    co_await engine::Seconds(questInterval);
}
