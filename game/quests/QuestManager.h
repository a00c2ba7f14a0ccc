#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class IQuest;
class QuestSpawner;

// Collects the quest kinds and the quest board on its object.
class QuestManager : public engine::Component {
public:
    std::vector<IQuest*> quests;
    engine::Ref<QuestSpawner> questSpawner;

    void Init();
};
