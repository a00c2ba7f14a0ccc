/*
 * Plain record of the season state to save; its defaulted equality compares every field, the float
 * included, exactly and without tolerance.
 */
#pragma once

#include "game/core/save/SeasonManagerSeason.h"

// `SeasonManager.SaveDataClass` (stream class "SeasonManager+SaveDataClass").
struct SeasonManagerSaveDataClass {
    SeasonManagerSeason curSeason = SeasonManagerSeason::SUMMER;
    SeasonManagerSeason nextSeason = SeasonManagerSeason::SUMMER;
    float curSeason_Cooldown_Mins = 0;

    friend bool operator==(const SeasonManagerSaveDataClass&, const SeasonManagerSaveDataClass&) = default;
};
