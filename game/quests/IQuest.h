#pragma once

#include "game/core/QuestEvent.h"

// A quest kind, as the quest board drives it.
class IQuest {
public:
    virtual ~IQuest() = default;
    virtual void EventAction(QuestEvent e, int value1, int value2) = 0;
};
