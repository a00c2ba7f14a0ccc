#pragma once

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/core/QuestEvent.h"

class IQuest;

// The quest board: holds the current quest and hands it the gameplay events.
class QuestSpawner : public engine::Component {
public:
    IQuest* curQuest = nullptr;
    // Seconds between the end of one quest and the draw of the next.
    float questInterval = 3;

    void Visit(engine::FieldVisitor& v) override;

    // Passes the event to the current quest; without one the event is lost.
    void SendQuestEvent(QuestEvent e, int value1, int value2);
    // Restores the saved quest `index` with its progress. The quest catalogue it is copied
    // from comes with the quest board; until then nothing is restored.
    virtual void LoadQuest(int index, int curProgress, int neededProgress);
    // The timed task that draws the next quest: waits questInterval seconds. The draw itself
    // comes with the quest catalogue.
    virtual engine::Task Prepare();
};
