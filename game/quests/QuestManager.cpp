#include "game/quests/QuestManager.h"

#include "engine/core/SceneObject.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestSpawner.h"

void QuestManager::Init() {
    quests = sceneObject().FindAllInChildren<IQuest>(true);
    questSpawner = FindComponent<QuestSpawner>();
}
