/*
 * Progress mirrors the home's own nest counters instead of counting events, so it is read again
 * after each branch drop and each entry.
 */
#include "game/quests/CraftNest.h"

#include "game/player/PlayerManager.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"

void CraftNest::Init() {
    const House* home = Home();
    // Without a home the quest starts at 0 of 0.
    Begin(home ? home->curNest : 0, home ? home->completeNest : 0);
}

bool CraftNest::IsSatisfies() {
    const House* home = Home();
    return home && !home->haveNest;
}

void CraftNest::TakeFromHome(const House& home) {
    curQuestProgress_ = home.curNest;
    neededQuestProgress_ = home.completeNest;
}

void CraftNest::EventAction(QuestEvent e, int value1, int) {
    const House* home = Home();
    if (!home) return;
    if (e == QuestEvent::DROP_IN_HOUSE && value1 == static_cast<int>(ItemScript::ItemResource::BRANCH)) {
        TakeFromHome(*home);
        if (home->haveNest)
            Complete(kReward);
        else
            WriteProgress();
    } else if (e == QuestEvent::HOUSE_ENTER) {
        // A nest already standing on entry fills the progress and pays the smaller reward.
        if (home->haveNest) {
            curQuestProgress_ = neededQuestProgress_;
            Complete(kNestFoundReward);
        } else {
            TakeFromHome(*home);
            WriteProgress();
        }
    }
}
