#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/core/save/PlayerManagerHouseData.h"

// The player's save record "data.dat": `PlayerManager.SaveData` (class name in the stream
// "PlayerManager+SaveData"). Members in stream order with their types (int 32-bit,
// long 64-bit, float single precision); the stream layout is SaveRecordLayout (SaveRecordCodec.h). A
// default-constructed record is the fresh record: maxGoldCorns 30, curQuestId -1, everything else 0, false or absent.
// Arrays that the stream may hold as null are optional (absent = null). The lead aliases it as PlayerManager::SaveData.
struct PlayerManagerSaveData {
    std::int32_t curHealth = 0;  // percentage of maxHealth (PlayerSaveConversions)
    std::int32_t maxHealth = 0;  // not read back
    bool isDead = false;
    std::int32_t curHungry = 0;
    std::int32_t maxHungry = 0;
    std::int32_t curSleep = 0;
    std::int32_t maxSleep = 0;
    std::int32_t curExp = 0;
    std::int32_t maxExp = 0;  // not read back
    std::int64_t totalExp = 0;
    std::int32_t level = 0;
    bool thirsty = false;
    bool sleeping = false;
    std::int32_t lastHouseId = 0;  // -1 without a home
    float savePosX = 0;
    float savePosY = 0;
    float savePosZ = 0;
    bool haveSavePos = false;
    bool haveWife = false;
    bool haveKid = false;  // legacy flag
    std::int32_t familyHouseId = 0;
    std::optional<std::vector<PlayerManagerHouseData>> houses;  // one per home, scene order
    std::int32_t totalCornAmount = 0;
    std::int32_t totalCornForGame = 0;
    std::optional<std::vector<bool>> goldCornsState;  // per golden acorn: picked
    std::int32_t curGoldCorns = 0;
    std::int32_t maxGoldCorns = 30;
    std::int32_t curQuestId = -1;
    std::int32_t curQuestProgress = 0;
    std::int32_t neededQuestProgress = 0;
    bool adPause = false;
    std::int64_t startPauseSystemTime = 0;
    std::int32_t timeFromSpawnAd = 0;
    std::int32_t adPoints = 0;
    std::int64_t rewardedStartTimer = 0;
    bool rewardedEnable = false;
    float curViewDistance = 0;
    std::int32_t curLanguage = 0;
    std::int32_t curGraphic = 0;
    float curUIScale = 0;
    float curSound = 0;
    std::int32_t curSkinSelected = 0;
    std::optional<std::vector<bool>> productState;        // parallel to productName
    std::optional<std::vector<std::string>> productName;  // skin names, map order

    friend bool operator==(const PlayerManagerSaveData&, const PlayerManagerSaveData&) = default;
};
