/*
 * Offers the quest while curSleep is below the player's threshold and the home's nest has
 * durability left; a SLEEPED event then completes it.
 */
#include "game/quests/Sleep.h"

#include "game/player/PlayerManager.h"
#include "game/player/House.h"

void Sleep::Init() { Begin(0, 1); }

bool Sleep::IsSatisfies() {
    const PlayerManager* player = Player();
    const House* home = Home();
    return HasHome() && home && home->nestDurability > 0 && player && player->curSleep < player->sleepEnableValue;
}

void Sleep::EventAction(QuestEvent e, int, int) {
    if (e != QuestEvent::SLEEPED) return;
    curQuestProgress_ = 1;
    if (neededQuestProgress_ == 1) Complete(kReward);
}
