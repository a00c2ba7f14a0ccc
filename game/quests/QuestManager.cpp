#include "game/quests/QuestManager.h"

#include "engine/core/GameObject.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestSpawner.h"

void QuestManager::Init() {
    quests = gameObject().GetComponentsInChildren<IQuest>(true);
    questSpawner = GetComponent<QuestSpawner>();
}
