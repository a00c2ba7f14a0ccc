/*
 * Checks which listener hears an event when several could. One test registers two quest boards and
 * sends a quest event through WorldContext; the other builds two objects carrying a GPScript and
 * an Achievements, and raises events while the player's gpScript points first at one, then at the
 * other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/core/AchievementEvents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/services/GPScript.h"
#include "game/world/WorldContext.h"
#include "tests/support/ManagerObjects.h"
#include "tests/support/RecordingQuest.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(RegisteredListenersTest, AQuestEventReachesOnlyTheQuestManagersBoard) {
    test::TestWorld w;
    test::ManagerObjects managers(w.world());
    test::RecordingQuest replaced, current;
    managers.AddQuestBoard(replaced);
    managers.AddQuestBoard(current);  // the registry now holds this one

    WorldContext(w.world()).SendQuestEvent(QuestEvent::HOUSE_ENTER, 2, 3);

    EXPECT_EQ(current.calls, (std::vector<test::QuestCall>{{QuestEvent::HOUSE_ENTER, 2, 3}}));
    EXPECT_TRUE(replaced.calls.empty());
}

TEST(RegisteredListenersTest, AnAchievementEventReachesOnlyTheTrackerBesideThePlayersClient) {
    test::TestWorld w;
    test::ManagerObjects managers(w.world());
    auto& player = managers.Add<PlayerManager>("PlayerManager", Managers::Of(w.world()).playerManager);
    auto tracker = [&w](const char* name) -> Achievements& {
        engine::SceneObject& object = w->CreateObject(name);
        // Both components go on one object because the player is tied to a tracker through the
        // GPScript beside it, which FindComponent fetches below.
        object.Attach<GPScript>();
        return object.Attach<Achievements>();
    };
    Achievements& other = tracker("OtherClient");
    Achievements& players = tracker("PlayersClient");
    player.gpScript = players.FindComponent<GPScript>();

    WorldContext(w.world()).RaiseAchievement(AchievementsEvent::FLY_START);
    EXPECT_TRUE(players.flyDistStarted);
    EXPECT_FALSE(other.flyDistStarted);

    // Repointing gpScript is enough: nothing is registered again, so the receiver has to be chosen
    // when the event is raised. Had the first tracker still heard FLY_END, its flyDistStarted
    // would have dropped to false.
    player.gpScript = other.FindComponent<GPScript>();
    AchievementEvents::Of(w.world()).Happened.Raise(AchievementsEvent::FLY_END, {});
    EXPECT_TRUE(players.flyDistStarted) << "no longer the player's: it heard nothing";
    EXPECT_FALSE(other.flyDistStarted) << "the flight it never saw start has ended";
}

}  // namespace
