/*
 * Counts one matching food drop per event and pays the flat reward once the drawn target is
 * reached.
 */
#include "game/quests/GatherQuest.h"

void GatherQuest::Init() { Begin(0, Draw(3, 5)); }

void GatherQuest::EventAction(QuestEvent e, int value1, int) {
    if (e != QuestEvent::DROP_IN_HOUSE || !Counts(value1)) return;
    ++curQuestProgress_;
    if (curQuestProgress_ >= neededQuestProgress_)
        Complete(kReward);
    else
        WriteProgress();
}
