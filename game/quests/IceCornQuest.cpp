/*
 * Offers the quest in winter with a home, ice acorns left, signed in, its achievement open.
 */
#include "game/quests/IceCornQuest.h"

#include "game/quests/QuestContext.h"

bool IceCornQuest::IsSatisfies() {
    return HasHome() && QuestContext::Winter() && QuestContext::IceCornsLeft() && QuestContext::SignedIn() &&
           QuestContext::AchievementOpen(kAchievement);
}
