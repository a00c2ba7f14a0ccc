/*
 * Exposes the two entry settings and offers the quest only while the required kinds, the sign-in,
 * the open achievement and the player's level all allow it.
 */
#include "game/quests/ExploreQuest.h"

#include "engine/scene/FieldVisitor.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestContext.h"

void ExploreQuest::Visit(engine::FieldVisitor& v) {
    v.Field("requireComplete", requireComplete);
    v.Field("requiredLevel", requiredLevel);
}

bool ExploreQuest::IsSatisfies() {
    const PlayerManager* player = Player();
    return Required(requireComplete) && QuestContext(world()).SignedIn() &&
           QuestContext(world()).AchievementOpen(kAchievement) && player && player->level >= requiredLevel;
}
