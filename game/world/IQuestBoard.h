#pragma once

#include "engine/core/Task.h"

// The list of quest kinds and its board as the parts below the quests see them: what a save
// keeps of the board, whether a quest is current, and the kinds' entry tests. The quest
// manager answers; QuestBoard::Of finds the one the world's Managers registered.
class IQuestBoard {
public:
    // The mate quest's position in the list.
    static constexpr int kWifeQuestIndex = 6;

    // What a save stores of the board; id -1 when no quest is current.
    struct SavedQuest {
        int id = -1;
        int curProgress = 0;
        int neededProgress = 0;
    };

    virtual ~IQuestBoard() = default;

    // The board is there; the three calls below need it.
    virtual bool HasBoard() const = 0;
    virtual void LoadQuest(int index, int curProgress, int neededProgress) = 0;
    virtual engine::Task Prepare() = 0;
    virtual SavedQuest SaveState() = 0;
    // A quest is current on the board (false without a board).
    virtual bool HasCurrentQuest() const = 0;
    // The kind at `listIndex` would be accepted now; false outside the list.
    virtual bool KindSatisfiable(int listIndex) = 0;
};
