#include "game/world/SeasonManager.h"

#include <algorithm>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/interface/WindowManager.h"
#include "game/world/WorldContext.h"

void SeasonManager::Visit(engine::FieldVisitor& v) {
    std::vector<std::string> scenes(seasonScenes.begin(), seasonScenes.end());
    std::vector<float> intervals(season_Interval_Min.begin(), season_Interval_Min.end());
    v.Field("seasonScenes", scenes);
    v.Field("season_Interval_Min", intervals);
    if (v.reading()) {
        if (scenes.size() != 2 || intervals.size() != 2) {
            engine::FieldVisitor::Fail(v.place(),
                                       "seasonScenes and season_Interval_Min need two entries");
        }
        std::copy(scenes.begin(), scenes.end(), seasonScenes.begin());
        std::copy(intervals.begin(), intervals.end(), season_Interval_Min.begin());
    }
    v.Field("multiplierLevelBorder", multiplierLevelBorder);
    v.Field("maxWinterSpeed", maxWinterSpeed);
    v.Field("snowFlakesInterval_secs", snowFlakesInterval_secs);
}

bool SeasonManager::CheckSeason() const {
    return curSeason_Cooldown_Mins >= CurrentSeasonLength();
}

void SeasonManager::LoadSeasonScene(bool tryNextSeason) {
    if (PlayerManager* player = Managers::playerManager.get())
        player->SaveGame();
    isSeasonChanged = tryNextSeason && CheckSeason();
    if (isSeasonChanged)
        SwapSeason();
    if (WindowManager* windows = Managers::windowManager.get())
        windows->levelLoaded = false;
    world().scenes().LoadInBackground(seasonScenes[static_cast<int>(curSeason)]);
}

void SeasonManager::SwapSeason() {
    curSeason_Cooldown_Mins = 0;
    std::swap(curSeason, nextSeason);
    if (curSeason == Season::WINTER) {
        // The loading window's next hint is the winter one.
        world().application().prefs().SetInt("curAdvice", 2);
    } else {
        WorldContext::RaiseAchievement(AchievementsEvent::WINTER_PASSED);
    }
}

engine::Task SeasonManager::SeasonTimer() {
    for (;;) {
        co_await engine::RealSeconds(30);
        auto* windows = Managers::windowManager.get();
        bool hudShown =
            windows && windows->windowGameObject && windows->windowGameObject->activeInTree();
        if (!hudShown || CheckSeason())
            continue;
        int level = Managers::playerManager ? Managers::playerManager->level : 0;
        float a = engine::Scalar::Clamp01(static_cast<float>(level) /
                                         static_cast<float>(multiplierLevelBorder));
        curCooldownMultiplier =
            curSeason == Season::SUMMER ? a : maxWinterSpeed + (1 - maxWinterSpeed) * a;
        curSeason_Cooldown_Mins = engine::Scalar::Clamp(
            curSeason_Cooldown_Mins + 0.5f * curCooldownMultiplier, 0.0f, CurrentSeasonLength());
    }
}

void SeasonManager::LoadData(const std::optional<SaveDataClass>& record) {
    loadedData = record;
    if (!record)
        return;
    haveData = true;
    curSeason = record->curSeason;
    nextSeason = record->nextSeason;
    curSeason_Cooldown_Mins = record->curSeason_Cooldown_Mins;
}

void SeasonManager::LoadDataFail() {
    if (PlayerSaveFiles().HasSave(world().application().dataFolder()))
        StartTask(ClockFromLevel());
}

engine::Task SeasonManager::ClockFromLevel() {
    co_await engine::Until(
        [] { return Managers::playerManager && Managers::playerManager->dataLoadComplete; });
    int level = Managers::playerManager->level;
    if (level <= 10)
        co_return;
    float share = level < 15 ? 0.3f : (level < 20 ? 0.4f : 0.5f);
    curSeason_Cooldown_Mins = CurrentSeasonLength() * share;
}
