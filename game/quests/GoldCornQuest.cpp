/*
 * Offers the quest only when the home, season, sign-in and achievement checks all pass.
 */
#include "game/quests/GoldCornQuest.h"

#include "game/quests/QuestContext.h"

bool GoldCornQuest::IsSatisfies() {
    return HasHome() && !QuestContext(world()).Winter() && QuestContext(world()).SignedIn() &&
           QuestContext(world()).AchievementOpen(kAchievement);
}
