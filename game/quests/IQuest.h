#pragma once

#include "game/core/QuestEvent.h"

// A quest kind, as the quest board drives it. The order of the operations is the kinds'
// contract; every kind implements all ten.
class IQuest {
public:
    virtual ~IQuest() = default;
    // Sets the quest up: name index, progress and target, the HUD texts, its own timed task.
    virtual void Init() = 0;
    // True once the quest has reached its goal.
    virtual bool completed() const = 0;
    // Index into the quest names, descriptions and help pictures.
    virtual int helpImageId() const = 0;
    virtual int curQuestProgress() const = 0;
    virtual void SetCurQuestProgress(int progress) = 0;
    virtual int neededQuestProgress() const = 0;
    virtual void SetNeededQuestProgress(int progress) = 0;
    // Whether the quest may be offered now.
    virtual bool IsSatisfies() = 0;
    virtual void EventAction(QuestEvent e, int value1, int value2) = 0;
    // Ends the quest: stops its timed tasks, clears the board's current quest, destroys the
    // quest's object.
    virtual void Cancel() = 0;
};
