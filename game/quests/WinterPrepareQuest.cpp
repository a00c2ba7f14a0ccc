/*
 * Measures progress by the home's food store: Init copies curFood and maxFood, and food dropped in
 * the house makes EventAction read both again.
 */
#include "game/quests/WinterPrepareQuest.h"

#include "game/quests/QuestContext.h"
#include "game/player/House.h"

void WinterPrepareQuest::Init() {
    const House* home = Home();
    Begin(home ? home->curFood : 0, home ? home->maxFood : 0);
}

bool WinterPrepareQuest::IsSatisfies() {
    const House* home = Home();
    // With a maxFood of 20, the store must hold less than 10 once 0.8 of the summer has passed.
    return HasHome() && home && !QuestContext(world()).Winter() &&
           QuestContext(world()).SeasonPassed() >= kLateSummer && home->curFood < home->maxFood / 2;
}

void WinterPrepareQuest::EventAction(QuestEvent e, int value1, int) {
    const House* home = Home();
    if (e != QuestEvent::DROP_IN_HOUSE || !IsFood(value1) || !home) return;
    if (home->curFood >= home->maxFood) {
        curQuestProgress_ = neededQuestProgress_;
        Complete(kReward);
        return;
    }
    curQuestProgress_ = home->curFood;
    neededQuestProgress_ = home->maxFood;
    WriteProgress();
}
