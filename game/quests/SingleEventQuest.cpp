/*
 * Completes when the awaited event arrives, whatever values it carries.
 */
#include "game/quests/SingleEventQuest.h"

void SingleEventQuest::Init() { Begin(0, 1); }

void SingleEventQuest::EventAction(QuestEvent e, int, int) {
    if (e == done_) Complete(reward_);
}
