/*
 * Combines the home, season, remaining acorns, sign-in and achievement checks; one failure
 * withholds the offer.
 */
#include "game/quests/IceCornQuest.h"

#include "game/quests/QuestContext.h"

bool IceCornQuest::IsSatisfies() {
    return HasHome() && QuestContext(world()).Winter() && QuestContext(world()).IceCornsLeft() &&
           QuestContext(world()).SignedIn() && QuestContext(world()).AchievementOpen(kAchievement);
}
