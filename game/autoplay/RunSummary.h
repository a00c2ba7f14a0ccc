#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "game/core/Connection.h"
#include "game/core/QuestEvent.h"

namespace engine {
class World;
}

class ChildManager;
class CountingSaveFileSystem;
struct AchievementDefinition;

// What a run of the game achieved, gathered while it runs: from the quest board's events
// (quests rewarded, creatures killed, food dropped into a home) and from the managers' state
// read after every frame (level, seasons, deaths, the child's stages, home, nest, mate,
// achievements unlocked, from the games service's notification). It only reads, except that it counts the saves by
// passing the managers' file operations through a counter to the same disk.
class RunSummary {
public:
    struct DayLevel {
        int day = 0;
        int level = 0;
    };
    struct MemorySample {
        int day = 0;
        std::int64_t rssKiB = 0;
    };
    // Filled by the runner: what the game itself does not know.
    struct Run {
        std::string build;
        std::uint32_t seed = 0;
        double days = 0;
        std::int64_t frames = 0;
        double simulatedSeconds = 0;
        double realSeconds = 0;
        std::int64_t peakKiB = 0;
        std::vector<MemorySample> memoryByDay;
    };

    explicit RunSummary(engine::World& world);
    ~RunSummary();
    RunSummary(const RunSummary&) = delete;
    RunSummary& operator=(const RunSummary&) = delete;

    // After every frame.
    void Observe();
    // When simulated day `day` (1, 2, ...) has ended.
    void EndOfDay(int day);

    int startLevel() const { return startLevel_; }
    int level() const { return level_; }
    // The current quest's kind, "none" between quests.
    std::string CurrentQuest() const;
    const std::map<std::string, int>& questsCompleted() const { return questsCompleted_; }
    int questsCompletedTotal() const;
    int seasonsPassed() const { return seasonsPassed_; }
    int deaths() const { return deaths_; }
    const std::map<std::string, int>& kills() const { return kills_; }
    int foodStored() const { return foodStored_; }
    bool home() const { return home_; }
    bool nest() const { return nest_; }
    bool mate() const { return mate_; }
    const std::vector<int>& childStages() const { return childStages_; }
    // In the order they were unlocked during the run.
    const std::vector<std::string>& AchievementsUnlocked() const { return achievementsUnlocked_; }
    int savesWritten() const;
    int goldCorns() const { return goldCorns_; }
    int iceCorns() const { return iceCorns_; }
    // The region achievements unlocked during the run.
    std::vector<std::string> RegionsVisited() const;
    const std::set<int>& homesVisited() const { return homesVisited_; }
    const std::map<std::string, std::int64_t>& leaderboards() const { return leaderboards_; }
    const std::map<std::string, int>& deathCauses() const { return deathCauses_; }
    // Deaths while the wings were open: the death hides them without ending the glide, so the
    // game's glide timer runs on through death and respawn.
    int glidesCutByDeath() const { return glidesCutByDeath_; }
    // "glider" was unlocked by the timer of a glide that a death had cut off.
    bool gliderAfterDeath() const { return gliderAfterDeath_; }
    const std::vector<DayLevel>& levelByDay() const { return levelByDay_; }
    // A simulated day of game time, in seconds.
    static constexpr double kDaySeconds = 3600;
    // Every achievement and quest kind the game has that the run did not reach.
    std::vector<std::string> AchievementsNotReached() const;
    std::vector<std::string> QuestKindsNotReached() const;
    // Why no player can reach it, for those the game's own rules put out of reach; empty otherwise.
    static std::string UnreachableWhy(const std::string& id);

    nlohmann::json ToJson(const Run& run) const;
    std::string ToText(const Run& run) const;

    static std::string CreatureName(int kind);

private:
    void OnQuestEvent(QuestEvent e, int value1, int value2);
    void OnQuestRewarded(int kindIndex, int questXP);
    void OnAchievementUnlocked(const AchievementDefinition& achievement);
    void RecordChildStage(int stage);
    void WatchSaves();
    std::string QuestKindName(int kindIndex) const;
    // What the slower-changing state shows: acorns, scores, the game's lists.
    void ObserveServices();
    std::string DeathCause() const;
    double Day() const;

    engine::World& world_;
    std::unique_ptr<CountingSaveFileSystem> saves_;
    bool savesWatched_ = false;
    bool startSeen_ = false;
    int startLevel_ = 0;
    int level_ = 0;
    int season_ = -1;
    bool dead_ = false;
    bool wingsShown_ = false;
    int glidesCutByDeath_ = 0;
    bool glideCutByDeath_ = false;  // the latest glide ended in a death
    bool gliderAfterDeath_ = false;
    std::map<std::string, int> questsCompleted_;
    int seasonsPassed_ = 0;
    int deaths_ = 0;
    std::map<std::string, int> kills_;
    int foodStored_ = 0;
    bool home_ = false, nest_ = false, mate_ = false;
    std::vector<int> childStages_;
    // The child manager whose stages are heard, while it lives.
    engine::Ref<ChildManager> childWatched_;
    std::vector<Connection> connections_;
    std::vector<std::string> achievementsUnlocked_;
    std::int64_t frames_ = 0;
    int goldCorns_ = 0, iceCorns_ = 0;
    std::set<int> homesVisited_;
    int homesTotal_ = 0;
    std::map<std::string, std::int64_t> leaderboards_;
    std::map<std::string, int> deathCauses_;
    std::vector<DayLevel> levelByDay_;
    std::vector<std::string> achievementIds_, questKindNames_;
    // The simulated day (from 0, fractional) when each was first reached.
    std::map<std::string, double> achievementDays_, questKindDays_;
};
