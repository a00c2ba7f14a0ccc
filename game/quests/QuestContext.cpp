/*
 * Answers the quests' questions about the running game by looking up the world's managers afresh
 * on each call. A missing manager gives a null, zero or false answer, so conditions can be chained
 * without testing for managers first. Questions about quest kinds go through the quest list to the
 * helper instance of that kind.
 */
#include "game/quests/QuestContext.h"

#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/player/GamesSignIn.h"
#include "game/player/PlayerManager.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestManager.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"

PlayerManager* QuestContext::Player() { return Managers::Of(world_).playerManager.get(); }

House* QuestContext::Home() {
    PlayerManager* player = Player();
    return player ? player->house.get() : nullptr;
}

bool QuestContext::Winter() {
    const SeasonManager* seasons = Managers::Of(world_).seasonManager.get();
    return seasons && seasons->curSeason == SeasonManager::Season::WINTER;
}

int QuestContext::ChildStage() {
    const ChildManager* child = Managers::Of(world_).childManager.get();
    return child ? child->childStage : 0;
}

bool QuestContext::SignedIn() {
    const PlayerManager* player = Player();
    const GamesSignIn* signIn = player ? player->SignIn() : nullptr;
    return signIn && signIn->authenticated;
}

bool QuestContext::AchievementOpen(std::string_view id) {
    const QuestManager* quests = Managers::Of(world_).questManager.get();
    // The function is tested before the call because calling an empty std::function throws.
    return quests && quests->achievementOpen && quests->achievementOpen(id);
}

bool QuestContext::IceCornsLeft() {
    const ItemManager* items = Managers::Of(world_).itemManager.get();
    return items && items->curIceCorns < items->maxIceCorns;
}

float QuestContext::SeasonPassed() {
    const SeasonManager* seasons = Managers::Of(world_).seasonManager.get();
    if (!seasons) return 0;
    const float length = seasons->CurrentSeasonLength();
    // With 3 minutes counted in a season of 12 the result is 0.25; a length of zero gives 0
    // instead of a division by zero.
    return length > 0 ? seasons->curSeason_Cooldown_Mins / length : 0;
}

// QuestBase::HasHome comes through here to the IsSatisfies of entry 0, so that kind's test must
// not call HasHome itself, or the two would call each other without end.
bool QuestContext::NoHomeYet() { return KindSatisfiable(0); }

bool QuestContext::KindSatisfiable(int listIndex) {
    QuestManager* quests = Managers::Of(world_).questManager.get();
    return quests && quests->KindSatisfiable(listIndex);
}

QuestSpawner* QuestContext::Spawner() {
    QuestManager* quests = Managers::Of(world_).questManager.get();
    return quests ? quests->questSpawner.get() : nullptr;
}
