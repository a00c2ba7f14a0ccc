#pragma once

#include <array>
#include <string>

#include <optional>

#include "engine/core/Component.h"
#include "game/core/Notification.h"
#include "game/core/save/SeasonManagerSaveDataClass.h"

// The season clock and the season scenes.
class SeasonManager : public engine::Component {
public:
    using Season = SeasonManagerSeason;
    using SaveDataClass = SeasonManagerSaveDataClass;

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
    std::optional<SaveDataClass> loadedData;

    void Visit(engine::FieldVisitor& v) override;

    // The season clock: every 30 s of real time while the HUD shows, the current season
    // advances by half a game minute times the clock speed.
    engine::Task SeasonTimer();
    bool CheckSeason() const;
    // Saves the player's progress, moves on to the next season if asked and its time is up,
    // and starts loading the current season's scene in the background.
    void LoadSeasonScene(bool tryNextSeason);

    SaveDataClass SaveData() const { return {curSeason, nextSeason, curSeason_Cooldown_Mins}; }
    // Keeps the record; a present one restores the season and its clock.
    void LoadData(const std::optional<SaveDataClass>& record);
    // There is no managers' file: a player who already has progress starts further into the
    // current season, the more so the higher the level.
    void LoadDataFail();
    float CurrentSeasonLength() const { return season_Interval_Min[static_cast<int>(curSeason)]; }

    // The season clock as a share of the current season's length: 30 % from level 11, 40 %
    // from 15, 50 % from 20; 0 up to level 10.
    static float ClockShareForLevel(int level);
    // The clock speed at `level` in `season`.
    float MultiplierFor(Season season, int level) const;

    // The season change ends the running quest (questXP -1: without reward) and empties the
    // HUD's quest texts; the quest board and the HUD listen.
    Notification<int, bool> CurrentQuestEnded;  // questXP, nextQuest
    Notification<> QuestTextsCleared;
    // The season clock over the season's length; changeIcons redraws the season icons.
    Notification<bool> SeasonProgressChanged;

private:
    engine::Task ClockFromLevel();
    void AdvanceClock();
    bool HudShown() const;
    void SwapSeason();
    void EndCurrentQuest();
    // Opens the loading window and loads `scene` in the background; a load that fails
    // puts the season back as `before` and brings back the window the player came from.
    void StartSceneLoad(const std::string& scene, const SaveDataClass& before);
    void SceneLoadFailed(const SaveDataClass& before);
    void SeasonProgressUpdate(bool changeIcons) const;
};
