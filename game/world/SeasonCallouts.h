#pragma once

#include <functional>

// Calls the season change makes into parts that stand above the world: the quest board's
// QuestCompleted, the HUD's quest texts and the menu's season display
// (WindowMenu::SeasonProgressUpdate). The owning part fills its slot when it starts; an
// empty slot does nothing.
class SeasonCallouts {
public:
    // Ends the current quest; questXP -1 is an end without reward.
    static inline std::function<void(int questXP, bool nextQuest)> questCompleted;
    // Empties the HUD's quest name, progress and reward texts.
    static inline std::function<void()> clearQuestTexts;
    // Shows the season clock over the season's length; changeIcons redraws the season icons.
    static inline std::function<void(bool changeIcons)> seasonProgressUpdate;
};
