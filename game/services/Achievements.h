#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TaskHandle.h"
#include "game/core/AchievementsEvent.h"
#include "game/core/Connection.h"
#include "game/services/AchievementRecord.h"

class GPScript;
class IGamesService;

// Turns gameplay events into achievement unlocks and increments on the games service. Lives
// on the games-service object beside GPScript; every grant needs a signed-in player and the
// loaded achievement list, otherwise events are ignored.
class Achievements : public engine::Component {
public:
    bool achievesLoaded = false;
    std::optional<std::map<std::string, AchievementRecord>> achieves;
    bool flyDistStarted = false;
    engine::Vector3 flyStartPos{0}, flyEndPos{0};
    float achievement_aceDistance = 5;
    bool flyTimeStarted = false;
    float secondsFly = 0;
    float achievement_glider_timeToAchieve = 18;
    int achievement_newbie_Level = 5, achievement_experienced_Level = 20, achievement_oldtimer_Level = 50;
    int achievement_squaddie_Kills = 5, achievement_soldier_Kills = 20, achievement_veteran_Kills = 50;
    int achievement_gatherer_FoodPieces = 10, achievement_gourmet_FoodPieces = 100,
        achievement_guttler_FoodPieces = 300;

    void Visit(engine::FieldVisitor& v) override;
    // Listens to the world's AchievementEvents while it is the player's tracker.
    void OnCreate() override;

    // After a successful sign-in: loads the player's achievements.
    void Init();

    // The entry points of gameplay, reaching the live tracker if there is one.
    static void EventAction(engine::World& world, AchievementsEvent e, std::any value1 = {}, std::any value2 = {});
    // EventAction bound to `world`, as a player manager's achieveEventAction.
    static std::function<void(AchievementsEvent, std::any, std::any)> EventActionFor(engine::World& world);
    static void EatAchieve(engine::World& world);
    static void AllAchieve(engine::World& world);
    static void GoldCornsAchieve(engine::World& world);
    static void IceCornAchieve(engine::World& world);
    // The tracker beside the player's games-service client, if any.
    static Achievements* Current(engine::World& world);

    void HandleEvent(AchievementsEvent e, const std::any& value1);
    void CheckAll();
    bool IsComplete(std::string_view id) const;

private:
    engine::Task FlyTimeState();
    GPScript* Client() const;
    // This tracker is the one beside the player's games-service client.
    bool PlayersTracker() const;
    IGamesService* Service() const;
    bool Granting() const;
    void Unlock(std::string_view id);
    void Advance(std::string_view id);
    void MarkSkinOwned(const char* skin);
    void Eat();
    void GoldCorns();
    void IceCorns();
    bool HudShown() const;

    engine::TaskHandle flyTimer_;
    Connection events_;
};
