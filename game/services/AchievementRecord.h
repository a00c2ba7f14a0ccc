#pragma once

#include <string>

// One achievement as the games service reports it.
struct AchievementRecord {
    std::string id;
    double percentCompleted = 0;  // 0 .. 100
    bool completed = false;
};
