#include "game/quests/QuestSpawner.h"

#include "game/quests/IQuest.h"

void QuestSpawner::SendQuestEvent(QuestEvent e, int value1, int value2) {
    if (curQuest) curQuest->EventAction(e, value1, value2);
}
