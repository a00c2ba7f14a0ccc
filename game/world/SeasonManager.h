#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"

// The season clock and the season scenes.
class SeasonManager : public engine::Component {
public:
    enum class Season : int { SUMMER = 0, WINTER = 1 };

    Season curSeason = Season::SUMMER;
    Season nextSeason = Season::WINTER;
    std::array<std::string, 2> seasonScenes{"Main", "Winter"};
    bool isSeasonChanged = false;
    std::array<float, 2> season_Interval_Min{30, 20};
    float curSeason_Cooldown_Mins = 0;
    float curCooldownMultiplier = 1;
    int multiplierLevelBorder = 20;
    float maxWinterSpeed = 3;
    float snowFlakesInterval_secs = 60;
    bool haveData = false;

    void Visit(engine::FieldVisitor& v) override;

    // The season clock: every 30 s of real time while the HUD shows, the current season
    // advances by half a game minute times the clock speed.
    engine::Task SeasonTimer();
    bool CheckSeason() const;
    float CurrentSeasonLength() const { return season_Interval_Min[static_cast<int>(curSeason)]; }
};
