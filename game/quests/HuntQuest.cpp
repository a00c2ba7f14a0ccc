/*
 * Counts kills of the one prey kind and pays per kill, so two kills at 40 give 80.
 */
#include "game/quests/HuntQuest.h"

void HuntQuest::Init() { Begin(0, Draw(1, 2)); }

void HuntQuest::EventAction(QuestEvent e, int value1, int) {
    if (e != QuestEvent::AI_KILLED || value1 != static_cast<int>(prey_)) return;
    ++curQuestProgress_;
    WriteProgress();
    if (curQuestProgress_ == neededQuestProgress_) Complete(curQuestProgress_ * rewardPerKill_);
}
