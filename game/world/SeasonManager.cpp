/*
 * Keeps the season clock and carries out the move between the two season scenes. SeasonTimer
 * drives AdvanceClock until the clock reaches the season's length, where it stays; LoadSeasonScene
 * swaps the seasons if asked and due, then loads the scene in the background, holding a snapshot
 * of the old state for a load that fails. Quest endings and clock changes go out through
 * notifications. LoadData restores a saved clock, while LoadDataFail derives one from the player's
 * level.
 */
#include "game/world/SeasonManager.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/core/Managers.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/world/IGameScreen.h"
#include "game/world/QuestBoard.h"
#include "game/world/WorldContext.h"
#include "game/world/WorldPlayer.h"

namespace {
// Far below the smallest moving step with the default settings, 0.5 * 1/20 = 0.025 at level 1 in
// summer, so it cannot stand in for a real step.
constexpr float kClockSlack = 1e-3f;  // game minutes
}  // namespace

void SeasonManager::Visit(engine::FieldVisitor& v) {
    std::vector<std::string> scenes(seasonScenes.begin(), seasonScenes.end());
    std::vector<float> intervals(season_Interval_Min.begin(), season_Interval_Min.end());
    v.Field("seasonScenes", scenes);
    v.Field("season_Interval_Min", intervals);
    if (v.reading()) {
        // Checked before copying, as the arrays have room for two entries and std::copy would
        // write past them with a third.
        if (scenes.size() != 2 || intervals.size() != 2) {
            engine::FieldVisitor::Fail(v.place(), "seasonScenes and season_Interval_Min need two entries");
        }
        std::copy(scenes.begin(), scenes.end(), seasonScenes.begin());
        std::copy(intervals.begin(), intervals.end(), season_Interval_Min.begin());
    }
    v.Field("multiplierLevelBorder", multiplierLevelBorder);
    v.Field("maxWinterSpeed", maxWinterSpeed);
    v.Field("snowFlakesInterval_secs", snowFlakesInterval_secs);
}

bool SeasonManager::CheckSeason() const { return curSeason_Cooldown_Mins >= CurrentSeasonLength(); }

float SeasonManager::MultiplierFor(Season season, int level) const {
    // No border level: normal speed for everyone.
    const float a =
        multiplierLevelBorder > 0
            ? engine::Scalar::ClampUnit(static_cast<float>(level) / static_cast<float>(multiplierLevelBorder))
            : 1.0f;
    // With the defaults level 10 gives a = 0.5: summer runs at 0.5, winter at 3 + (1 - 3) * 0.5 =
    // 2. From level 20 both run at 1; at level 0 summer stands still.
    return season == Season::SUMMER ? a : maxWinterSpeed + (1 - maxWinterSpeed) * a;
}

float SeasonManager::ClockShareForLevel(int level) {
    if (level <= 10) return 0;
    if (level < 15) return 0.3f;
    return level < 20 ? 0.4f : 0.5f;
}

void SeasonManager::LoadSeasonScene(bool tryNextSeason) {
    if (IWorldPlayer* player = WorldPlayer::Of(world())) player->SaveGame();
    const bool change = tryNextSeason && CheckSeason();
    const Season target = change ? nextSeason : curSeason;
    const std::string& scene = seasonScenes[static_cast<int>(target)];
    // A scene missing from the build list would leave the player on an endless loading
    // screen; stay where we are instead, season and clock untouched.
    if (!world().scenes().content().BuildIndexOf(scene)) {
        engine::Debug::Error("Season scene \"" + scene + "\" is not in the build list");
        return;
    }
    // Taken before SwapSeason, since SceneLoadFailed restores the seasons and the clock from it.
    const SaveDataClass before = SaveData();
    // ItemManager::ApplyRecord reads this once the winter scene has loaded, so it must be set
    // before the load starts.
    isSeasonChanged = change;
    if (change) SwapSeason();
    StartSceneLoad(scene, before);
}

void SeasonManager::SwapSeason() {
    curSeason_Cooldown_Mins = 0;
    std::swap(curSeason, nextSeason);
    EndCurrentQuest();
    if (curSeason == Season::WINTER) {
        // The loading window's next hint is the winter one.
        world().application().prefs().SetInt("curAdvice", 2);
    } else {
        WorldContext(world()).RaiseAchievement(AchievementsEvent::WINTER_PASSED);
    }
}

void SeasonManager::EndCurrentQuest() {
    const IQuestBoard* quests = QuestBoard::Of(world());
    if (!quests || !quests->HasCurrentQuest()) return;
    CurrentQuestEnded.Raise(-1, false);
    QuestTextsCleared.Raise();
}

void SeasonManager::StartSceneLoad(const std::string& scene, const SaveDataClass& before) {
    if (IGameScreen* screen = IGameScreen::Of(world())) {
        screen->OpenLoadingWindow();
        screen->SetLevelLoaded(false);
    }
    SeasonProgressUpdate(true);
    auto load = world().scenes().LoadInBackground(scene);
    // The load can finish after this component is gone; the Ref then tests false and nothing is
    // restored.
    engine::Ref<SeasonManager> self = this;
    load->OnCompleted([load = load.get(), self, before] {
        if (load->failed() && self) self->SceneLoadFailed(before);
    });
}

void SeasonManager::SceneLoadFailed(const SaveDataClass& before) {
    // The old scene is still there: its season comes back, and so does its window.
    curSeason = before.curSeason;
    nextSeason = before.nextSeason;
    curSeason_Cooldown_Mins = before.curSeason_Cooldown_Mins;
    isSeasonChanged = false;
    SeasonProgressUpdate(true);
    IGameScreen* screen = IGameScreen::Of(world());
    if (!screen) return;
    screen->OpenLevelWindow();
    screen->SetLevelLoaded(true);
}

void SeasonManager::SeasonProgressUpdate(bool changeIcons) const { SeasonProgressChanged.Raise(changeIcons); }

engine::Task SeasonManager::SeasonTimer() {
    SeasonProgressUpdate(false);
    for (;;) {
        co_await engine::RealSeconds(30);
        AdvanceClock();
    }
}

bool SeasonManager::HudShown() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen && screen->HudObjectActive();
}

void SeasonManager::AdvanceClock() {
    // Ticks that pass with the HUD hidden are lost, not made up later. A full clock stays put
    // until LoadSeasonScene(true) starts the next season.
    if (!HudShown() || CheckSeason()) return;
    const IWorldPlayer* player = WorldPlayer::Of(world());
    const int level = player ? player->Level() : 0;
    curCooldownMultiplier = MultiplierFor(curSeason, level);
    const float length = CurrentSeasonLength();
    // At level 10 in summer a tick adds 0.5 * 0.5 = 0.25 minutes, so the default 30-minute season
    // takes 120 ticks, one hour of real time.
    float clock = curSeason_Cooldown_Mins + 0.5f * curCooldownMultiplier;
    // Small steps summed in single precision fall just short of the length; without this
    // a slow season would need one step more than its length.
    if (length - clock < kClockSlack) clock = length;
    curSeason_Cooldown_Mins = engine::Scalar::Clamp(clock, 0.0f, length);
    SeasonProgressUpdate(false);
}

void SeasonManager::LoadData(const std::optional<SaveDataClass>& record) {
    loadedData = record;
    if (!record) return;
    haveData = true;
    curSeason = record->curSeason;
    // Both seasons the same would make every change a no-op: the year would stand still.
    nextSeason = record->nextSeason != curSeason ? record->nextSeason
                                                 : (curSeason == Season::SUMMER ? Season::WINTER : Season::SUMMER);
    const float saved = record->curSeason_Cooldown_Mins;
    // This is the length of the season just restored, so curSeason has to be set first.
    const float length = CurrentSeasonLength();
    // NaN is handled apart because comparisons with it are false and cannot bound it. A saved 35
    // in a 30-minute summer becomes 30, and CheckSeason then holds at once.
    curSeason_Cooldown_Mins = std::isnan(saved) ? 0.0f : engine::Scalar::Clamp(saved, 0.0f, length);
    if (curSeason_Cooldown_Mins != saved) {
        engine::Debug::Warn("Season clock " + std::to_string(saved) + " is outside 0.." + std::to_string(length) +
                            ", set to " + std::to_string(curSeason_Cooldown_Mins));
    }
}

void SeasonManager::LoadDataFail() {
    // Without a player save there is no level to go by, and the clock stays as it is.
    if (PlayerSaveFiles().HasSave(world().application().dataFolder())) StartTask(ClockFromLevel());
}

engine::Task SeasonManager::ClockFromLevel() {
    // The level counts only once the player's own data is in. The player is looked up again after
    // the wait instead of being held across it.
    co_await engine::Until([this] {
        const IWorldPlayer* player = WorldPlayer::Of(world());
        return player && player->DataLoadComplete();
    });
    const IWorldPlayer* player = WorldPlayer::Of(world());
    if (!player) co_return;
    const float share = ClockShareForLevel(player->Level());
    if (share <= 0) co_return;
    // Level 12 in a 30-minute summer gives 30 * 0.3 = 9 minutes.
    curSeason_Cooldown_Mins = CurrentSeasonLength() * share;
    SeasonProgressUpdate(false);
}
