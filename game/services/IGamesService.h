#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/services/AchievementRecord.h"

// What the game asks of a games service: sign-in, achievements, leaderboards and their
// screens. Callbacks may come at once or later, on the main loop.
class IGamesService {
public:
    virtual ~IGamesService() = default;

    virtual void Activate() = 0;
    virtual void SignIn(std::function<void(bool success)> done) = 0;
    virtual void LoadAchievements(std::function<void(std::vector<AchievementRecord>)> done) = 0;
    // Unlocks at 100 percent.
    virtual void ReportProgress(const std::string& id, double percentCompleted, std::function<void(bool)> done) = 0;
    // Adds steps to an incremental achievement, unlocking it at its configured total.
    virtual void Increment(const std::string& id, int steps, std::function<void(bool)> done) = 0;
    virtual void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> done) = 0;
    virtual void ShowAchievementsUI() = 0;
    virtual void ShowLeaderboardUI() = 0;
};
