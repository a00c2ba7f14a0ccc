#include "game/autoplay/RunSummary.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "game/autoplay/CountingSaveFileSystem.h"
#include "game/core/Managers.h"
#include "game/core/SaveManager.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SavePaths.h"
#include "game/creatures/AIid.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/LocalGamesService.h"
#include "game/world/House.h"
#include "game/world/SeasonManager.h"
#include "game/quests/QuestNews.h"
#include "game/services/AchievementNews.h"

namespace {

constexpr int kFirstNonFoodItem = 10;  // item ids below are food (ItemScript::IsWholesome)

}  // namespace

RunSummary::RunSummary(engine::World& world)
    : world_(world), saves_(std::make_unique<CountingSaveFileSystem>(PosixSaveFileSystem::Durable())) {
    connections_.push_back(QuestNews::Of(world_).QuestEventSent.Connect({this, &RunSummary::OnQuestEvent}));
    connections_.push_back(QuestNews::Of(world_).QuestRewarded.Connect({this, &RunSummary::OnQuestRewarded}));
    connections_.push_back(
        AchievementNews::Of(world_).AchievementUnlocked.Connect({this, &RunSummary::OnAchievementUnlocked}));
}

RunSummary::~RunSummary() {
    connections_.clear();
    if (childWatched_) childWatched_->StageReached.Remove({this, &RunSummary::RecordChildStage});
    // The managers outlive this summary: give them back the plain disk.
    if (savesWatched_) {
        if (PlayerManager* player = Managers::Of(world_).playerManager.get())
            player->SetFileSystem(PosixSaveFileSystem::Durable());
        if (auto* saveManager = world_.FindFirstOfType<SaveManager>(true))
            saveManager->SetFileSystem(PosixSaveFileSystem::Durable());
    }
}

void RunSummary::WatchSaves() {
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    auto* saveManager = world_.FindFirstOfType<SaveManager>(true);
    if (!player || !saveManager) return;
    const std::string& folder = world_.application().dataFolder();
    saves_->Watch(SavePaths::Data(folder));
    saves_->Watch(SavePaths::Managers(folder));
    player->SetFileSystem(*saves_);
    saveManager->SetFileSystem(*saves_);
    savesWatched_ = true;
}

void RunSummary::Observe() {
    if (!savesWatched_) WatchSaves();
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    if (!player) return;
    if (!startSeen_ && player->dataLoadComplete) {
        startSeen_ = true;
        startLevel_ = player->level;
    }
    level_ = player->level;
    if (player->isDead && !dead_) ++deaths_;
    dead_ = player->isDead;
    mate_ = mate_ || player->haveWife;
    for (const engine::Ref<House>& house : player->houses) {
        if (!house) continue;
        home_ = home_ || house->playerVisited;
        nest_ = nest_ || house->haveNest;
    }
    if (SeasonManager* seasons = Managers::Of(world_).seasonManager.get()) {
        const int season = static_cast<int>(seasons->curSeason);
        if (season_ >= 0 && season != season_) ++seasonsPassed_;
        season_ = season;
    }
    if (ChildManager* child = Managers::Of(world_).childManager.get()) {
        // A grown child passes through stage 3 within one call: heard, not polled.
        if (!childWatched_) {
            childWatched_ = engine::Ref<ChildManager>(child);
            child->StageReached.Add({this, &RunSummary::RecordChildStage});
        }
        RecordChildStage(child->childStage);
    }
}

void RunSummary::RecordChildStage(int stage) {
    if (stage > 0 && std::find(childStages_.begin(), childStages_.end(), stage) == childStages_.end())
        childStages_.push_back(stage);
}

void RunSummary::OnQuestEvent(QuestEvent e, int value1, int value2) {
    if (e == QuestEvent::AI_KILLED) ++kills_[CreatureName(value1)];
    if (e == QuestEvent::DROP_IN_HOUSE && value1 < kFirstNonFoodItem) foodStored_ += value2;
}

void RunSummary::OnAchievementUnlocked(const AchievementDefinition& achievement) {
    if (std::find(achievementsUnlocked_.begin(), achievementsUnlocked_.end(), achievement.id) ==
        achievementsUnlocked_.end())
        achievementsUnlocked_.push_back(achievement.id);
}

void RunSummary::OnQuestRewarded(int kindIndex, int) { ++questsCompleted_[QuestKindName(kindIndex)]; }

std::string RunSummary::QuestKindName(int kindIndex) const {
    const QuestManager* quests = Managers::Of(world_).questManager.get();
    if (quests && kindIndex >= 0 && static_cast<std::size_t>(kindIndex) < quests->questTemplates.size()) {
        if (const engine::SceneObject* kind = quests->questTemplates[static_cast<std::size_t>(kindIndex)].get())
            return kind->name();
    }
    return "quest " + std::to_string(kindIndex);
}

std::string RunSummary::CurrentQuest() const {
    QuestManager* quests = Managers::Of(world_).questManager.get();
    QuestSpawner* board = quests ? quests->questSpawner.get() : nullptr;
    if (!board || !board->Current()) return "none";
    return QuestKindName(board->curQuestIndex);
}

int RunSummary::questsCompletedTotal() const {
    int total = 0;
    for (const auto& [kind, count] : questsCompleted_) total += count;
    return total;
}

int RunSummary::savesWritten() const { return saves_->savesWritten(); }

std::string RunSummary::CreatureName(int kind) {
    switch (static_cast<AIid>(kind)) {
        case AIid::MOUSE: return "mouse";
        case AIid::SNAKE: return "snake";
        case AIid::SQUIRREL: return "squirrel";
        case AIid::WOLF: return "wolf";
        case AIid::BADGER: return "badger";
    }
    return "creature " + std::to_string(kind);
}

nlohmann::json RunSummary::ToJson(const Run& run) const {
    nlohmann::json byDay = nlohmann::json::array();
    for (const MemorySample& s : run.memoryByDay) byDay.push_back({{"day", s.day}, {"rssKiB", s.rssKiB}});
    return {
        {"build", run.build},
        {"seed", run.seed},
        {"days", run.days},
        {"frames", run.frames},
        {"simulatedSeconds", run.simulatedSeconds},
        {"realSeconds", run.realSeconds},
        {"framesPerSecond", run.realSeconds > 0 ? static_cast<double>(run.frames) / run.realSeconds : 0.0},
        {"level", {{"start", startLevel_}, {"end", level_}}},
        {"questsCompleted", questsCompleted_},
        {"questsCompletedTotal", questsCompletedTotal()},
        {"seasonsPassed", seasonsPassed_},
        {"deaths", deaths_},
        {"kills", kills_},
        {"foodStored", foodStored_},
        {"home", home_},
        {"nest", nest_},
        {"mate", mate_},
        {"childStages", childStages_},
        {"achievementsUnlocked", AchievementsUnlocked()},
        {"savesWritten", savesWritten()},
        {"memory", {{"peakKiB", run.peakKiB}, {"byDay", byDay}}},
    };
}

std::string RunSummary::ToText(const Run& run) const {
    auto list = [](const std::map<std::string, int>& counts) {
        if (counts.empty()) return std::string("none");
        std::string out;
        for (const auto& [name, count] : counts) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count);
        return out;
    };
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::string stages;
    for (int s : childStages_) stages += (stages.empty() ? "" : ", ") + std::to_string(s);
    std::string achieved;
    for (const std::string& id : AchievementsUnlocked()) achieved += (achieved.empty() ? "" : ", ") + id;
    char numbers[512];
    std::snprintf(numbers, sizeof numbers,
                  "Run summary (build %s, seed %u)\n"
                  "  simulated      %.2f days, %lld frames, %.0f s of game time\n"
                  "  real time      %.1f s, %.0f frames per second\n"
                  "  level          %d -> %d\n",
                  run.build.c_str(), run.seed, run.days, static_cast<long long>(run.frames), run.simulatedSeconds,
                  run.realSeconds, run.realSeconds > 0 ? static_cast<double>(run.frames) / run.realSeconds : 0.0,
                  startLevel_, level_);
    std::string out = numbers;
    out += "  quests         " + std::to_string(questsCompletedTotal()) + " (" + list(questsCompleted_) + ")\n";
    out += "  seasons passed " + std::to_string(seasonsPassed_) + "\n";
    out += "  deaths         " + std::to_string(deaths_) + "\n";
    out += "  kills          " + list(kills_) + "\n";
    out += "  food stored    " + std::to_string(foodStored_) + "\n";
    out += std::string("  home ") + yesNo(home_) + ", nest " + yesNo(nest_) + ", mate " + yesNo(mate_) + "\n";
    out += "  child stages   " + (stages.empty() ? std::string("none") : stages) + "\n";
    out += "  achievements   " + (achieved.empty() ? std::string("none") : achieved) + "\n";
    out += "  saves written  " + std::to_string(savesWritten()) + "\n";
    out += "  memory         peak " + std::to_string(run.peakKiB) + " KiB";
    if (!run.memoryByDay.empty()) out += ", last day " + std::to_string(run.memoryByDay.back().rssKiB) + " KiB";
    out += "\n";
    return out;
}
