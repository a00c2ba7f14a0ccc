#pragma once

#include "engine/core/Component.h"
#include "game/core/QuestEvent.h"

class IQuest;

// The quest board: holds the current quest and hands it the gameplay events.
class QuestSpawner : public engine::Component {
public:
    IQuest* curQuest = nullptr;

    // Passes the event to the current quest; without one the event is lost.
    void SendQuestEvent(QuestEvent e, int value1, int value2);
};
