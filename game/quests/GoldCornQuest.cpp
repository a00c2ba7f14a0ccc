/*
 * Offers the quest with a home, outside winter, signed in, its achievement open.
 */
#include "game/quests/GoldCornQuest.h"

#include "game/quests/QuestContext.h"

bool GoldCornQuest::IsSatisfies() {
    return HasHome() && !QuestContext::Winter() && QuestContext::SignedIn() &&
           QuestContext::AchievementOpen(kAchievement);
}
