/*
 * Tallies a running game along two paths and turns the tallies into a JSON or text report. Signal
 * handlers catch quests, kills and unlocks as they happen, while Observe polls the managers after
 * each frame and, on a slower beat, runs ObserveServices for acorns, scores and the lists of
 * achievements and quest kinds. EndOfDay refreshes those slower values and stores the level that
 * the last Observe saw. Home, nest and mate latch and the acorn counts keep their maximum, so a
 * later loss does not erase them. The not-reached lists compare the sampled lists with what the
 * handlers recorded.
 */
#include "game/autoplay/RunSummary.h"

#include <algorithm>
#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/autoplay/CountingSaveFileSystem.h"
#include "game/core/Managers.h"
#include "game/core/save/WholeGameSaver.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/core/save/SavePaths.h"
#include "game/creatures/AIScript.h"
#include "game/creatures/AIid.h"
#include "game/family/ChildManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/LocalGamesService.h"
#include "game/world/ItemManager.h"
#include "game/player/House.h"
#include "game/world/SeasonManager.h"
#include "game/quests/QuestNews.h"
#include "game/services/AchievementNews.h"

namespace {

constexpr int kFirstNonFoodItem = 10;  // item ids below are food (ItemScript::IsWholesome)
// Sampling falls on observed frames 0, 60, 120 and so on, which keeps the list walks in
// ObserveServices off the other frames.
constexpr int kServicesEveryFrames = 60;
constexpr float kAttackerRange = 6;  // a creature this close, attacking, dealt the last blow

bool IsRegion(const std::string& id) {
    return std::find(GPGSIds::regions.begin(), GPGSIds::regions.end(), id) != GPGSIds::regions.end();
}

// Keeps the ids that have a reason and skips the rest. Starting from an explicit object makes an
// empty result {} in the report instead of null.
nlohmann::json Unreachable(const std::vector<std::string>& ids) {
    nlohmann::json out = nlohmann::json::object();
    for (const std::string& id : ids) {
        if (std::string why = RunSummary::UnreachableWhy(id); !why.empty()) out[id] = why;
    }
    return out;
}

}  // namespace

// Events are heard from construction on. The save counter is handed over later, by Observe,
// because the managers may not exist yet.
RunSummary::RunSummary(engine::World& world)
    : world_(world), saves_(std::make_unique<CountingSaveFileSystem>(PosixSaveFileSystem::Durable())) {
    // The handlers are bound to this object's address, so the connections are kept in a member for
    // the destructor to drop.
    connections_.push_back(QuestNews::Of(world_).QuestEventSent.Connect({this, &RunSummary::OnQuestEvent}));
    connections_.push_back(QuestNews::Of(world_).QuestRewarded.Connect({this, &RunSummary::OnQuestRewarded}));
    connections_.push_back(
        AchievementNews::Of(world_).AchievementUnlocked.Connect({this, &RunSummary::OnAchievementUnlocked}));
}

// Handlers bound to this object have to be gone before its members are destroyed. The same goes
// for the managers' use of saves_, which dies with it.
RunSummary::~RunSummary() {
    connections_.clear();
    // Remove has to name the same object and method as the Add in Observe.
    if (childWatched_) childWatched_->StageReached.Remove({this, &RunSummary::RecordChildStage});
    // The managers outlive this summary: give them back the plain disk.
    if (savesWatched_) {
        if (PlayerManager* player = Managers::Of(world_).playerManager.get())
            player->SetFileSystem(PosixSaveFileSystem::Durable());
        if (auto* saver = world_.FindFirstOfType<WholeGameSaver>(true))
            saver->SetFileSystem(PosixSaveFileSystem::Durable());
    }
}

// Installs the counter for both save writers or for neither; Observe retries on each frame until
// it succeeds.
void RunSummary::WatchSaves() {
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    auto* saver = world_.FindFirstOfType<WholeGameSaver>(true);
    // Checked before anything changes: a half-done attempt would add the watched paths again on
    // the next try.
    if (!player || !saver) return;
    const std::string& folder = world_.application().dataFolder();
    saves_->Watch(SavePaths::Data(folder));
    saves_->Watch(SavePaths::Managers(folder));
    player->SetFileSystem(*saves_);
    saver->SetFileSystem(*saves_);
    // Ends the retries and tells the destructor that there is a file system to restore.
    savesWatched_ = true;
}

// Without a player manager this stops early, and such a frame does not advance frames_.
void RunSummary::Observe() {
    if (!savesWatched_) WatchSaves();
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    if (!player) return;
    // The starting level is taken once, on the first frame that finds the data loaded, since an
    // earlier reading may not be the saved level.
    if (!startSeen_ && player->dataLoadComplete) {
        startSeen_ = true;
        startLevel_ = player->level;
    }
    level_ = player->level;
    // Counts the change from alive to dead, not the dead frames: isDead read as false, true, true,
    // false, true gives two deaths. The cause is worked out on the first dead frame, before the
    // creatures have moved on.
    if (player->isDead && !dead_) {
        ++deaths_;
        ++deathCauses_[DeathCause()];
    }
    // Has to follow the test above, which needs the previous frame's value.
    dead_ = player->isDead;
    if (frames_++ % kServicesEveryFrames == 0) ObserveServices();
    mate_ = mate_ || player->haveWife;
    for (const engine::Ref<House>& house : player->houses) {
        if (!house) continue;
        home_ = home_ || house->playerVisited;
        if (house->playerVisited && !homesVisited_.contains(house->houseId)) homesVisited_.insert(house->houseId);
        nest_ = nest_ || house->haveNest;
    }
    if (SeasonManager* seasons = Managers::Of(world_).seasonManager.get()) {
        const int season = static_cast<int>(seasons->curSeason);
        // The initial -1 means that no season was seen, so the first reading is stored without
        // counting. After that each difference adds one, also when the number wraps: readings of
        // 2, 3, 0 give 2.
        if (season_ >= 0 && season != season_) ++seasonsPassed_;
        season_ = season;
    }
    if (ChildManager* child = Managers::Of(world_).childManager.get()) {
        // A grown child passes through stage 3 within one call: heard, not polled.
        if (!childWatched_) {
            // Hooked while the reference is empty; adding the handler on each frame would pile up
            // calls for one stage.
            childWatched_ = engine::Ref<ChildManager>(child);
            child->StageReached.Add({this, &RunSummary::RecordChildStage});
        }
        // Polling also catches a stage reached before the handler was added. RecordChildStage
        // drops the repeats.
        RecordChildStage(child->childStage);
    }
}

void RunSummary::ObserveServices() {
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    if (!player) return;
    // Holds the highest count sampled, even if the current one falls later. A peak between two
    // samples is not seen.
    goldCorns_ = std::max(goldCorns_, player->curGoldCorns);
    if (const ItemManager* items = Managers::Of(world_).itemManager.get())
        iceCorns_ = std::max(iceCorns_, items->curIceCorns);
    homesTotal_ = std::max(homesTotal_, static_cast<int>(player->houses.size()));
    const GPScript* client = player->gpScript.get();
    // The cast gives null for a missing client, a missing service or another kind of service.
    // Achievement ids and scores then stay as they were.
    if (const auto* service = dynamic_cast<const LocalGamesService*>(client ? client->service() : nullptr)) {
        // Filled once, from the first list that is not empty.
        if (achievementIds_.empty()) {
            for (const AchievementDefinition& def : service->achievements) achievementIds_.push_back(def.id);
        }
        for (const std::string& board : service->leaderboards) {
            // A board whose best is zero or less gets no entry.
            if (const std::int64_t best = service->BestScore(board); best > 0) leaderboards_[board] = best;
        }
    }
    // Rebuilt in full when there are more templates than names, so that positions keep matching
    // the template indexes.
    if (const QuestManager* quests = Managers::Of(world_).questManager.get();
        quests && questKindNames_.size() < quests->questTemplates.size()) {
        questKindNames_.clear();
        for (std::size_t i = 0; i < quests->questTemplates.size(); ++i)
            questKindNames_.push_back(QuestKindName(static_cast<int>(i)));
    }
}

// Tests the causes in a fixed order and the first that holds wins: a starving player with a wolf
// attacking nearby is recorded as "wolf". The player manager is dereferenced unchecked, so the
// caller must have tested it, as Observe does.
std::string RunSummary::DeathCause() const {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const engine::Vector3 at = player.playerScript ? player.playerScript->transform().position() : engine::Vector3(0);
    // Names the first match in search order, which need not be the nearest. The range is strict:
    // an attacker at 5.9 counts, one at 6.0 does not.
    for (const AIScript* ai : world_.FindAllOfType<AIScript>()) {
        if (ai->state() == AIScript::AIState::ATTACK &&
            engine::Distance(ai->transform().position(), at) < kAttackerRange)
            return CreatureName(static_cast<int>(ai->AIid));
    }
    if (player.curHungry <= 0) return "hunger";
    if (player.freezeStats.curFreeze <= 0) return "cold";
    return "other";
}

// Samples first, because the last regular sample can be many frames old. The level comes from the
// last Observe, so that call belongs before this one on the day's final frame.
void RunSummary::EndOfDay(int day) {
    ObserveServices();
    levelByDay_.push_back({day, level_});
}

std::vector<std::string> RunSummary::RegionsVisited() const {
    std::vector<std::string> out;
    for (const std::string& id : achievementsUnlocked_)
        if (IsRegion(id)) out.push_back(id);
    return out;
}

// Keeps the order of the service's list. The result is also empty when no list has been sampled
// yet, which does not mean that everything was reached.
std::vector<std::string> RunSummary::AchievementsNotReached() const {
    std::vector<std::string> out;
    for (const std::string& id : achievementIds_) {
        if (std::find(achievementsUnlocked_.begin(), achievementsUnlocked_.end(), id) == achievementsUnlocked_.end())
            out.push_back(id);
    }
    return out;
}

std::vector<std::string> RunSummary::QuestKindsNotReached() const {
    std::vector<std::string> out;
    for (const std::string& name : questKindNames_) {
        // Both sides are named by QuestKindName, so they compare directly. Templates that share a
        // name are listed once, and completing one of them covers the others.
        if (!questsCompleted_.contains(name) && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

// An empty result means that no reason is known; callers test for that to decide whether to print
// one.
std::string RunSummary::UnreachableWhy(const std::string& id) {
    if (id == GPGSIds::achievement_lord_of_the_forest)
        return "within one run of the game: it needs every other achievement complete as the service reported "
               "them when the list was last loaded (at sign-in), and the incremental ones advance only on the service";
    return {};
}

// Both the signal and the poll report here, so a stage is kept the first time it is seen: 1, 1, 2,
// 1 leaves 1, 2. Zero and negative stages are not recorded.
void RunSummary::RecordChildStage(int stage) {
    if (stage > 0 && std::find(childStages_.begin(), childStages_.end(), stage) == childStages_.end())
        childStages_.push_back(stage);
}

void RunSummary::OnQuestEvent(QuestEvent e, int value1, int value2) {
    if (e == QuestEvent::AI_KILLED) ++kills_[CreatureName(value1)];
    // Here value1 is the item id and value2 the amount: id 9 with 3 adds 3, id 10 adds nothing.
    if (e == QuestEvent::DROP_IN_HOUSE && value1 < kFirstNonFoodItem) foodStored_ += value2;
}

void RunSummary::OnAchievementUnlocked(const AchievementDefinition& achievement) {
    // A repeated notification is ignored, so the list has no duplicates and the first day stands.
    if (std::find(achievementsUnlocked_.begin(), achievementsUnlocked_.end(), achievement.id) ==
        achievementsUnlocked_.end()) {
        achievementsUnlocked_.push_back(achievement.id);
        achievementDays_[achievement.id] = Day();
    }
}

void RunSummary::OnQuestRewarded(int kindIndex, int) {
    const std::string name = QuestKindName(kindIndex);
    // A new kind starts at 0 in the map, so its first reward brings the count to 1 and stores the
    // day; later ones leave the day alone.
    if (++questsCompleted_[name] == 1) questKindDays_[name] = Day();
}

// Days are fractional and start at 0: 5400 seconds give 1.5, which lies in the day that EndOfDay
// numbers 2.
double RunSummary::Day() const { return world_.time().realTime() / kDaySeconds; }

std::string RunSummary::QuestKindName(int kindIndex) const {
    const QuestManager* quests = Managers::Of(world_).questManager.get();
    // The sign is tested before the cast, which would turn -1 into a huge index. A bad index or an
    // empty template falls through to a name such as "quest 7".
    if (quests && kindIndex >= 0 && static_cast<std::size_t>(kindIndex) < quests->questTemplates.size()) {
        if (const engine::SceneObject* kind = quests->questTemplates[static_cast<std::size_t>(kindIndex)].get())
            return kind->name();
    }
    return "quest " + std::to_string(kindIndex);
}

std::string RunSummary::CurrentQuest() const {
    QuestManager* quests = Managers::Of(world_).questManager.get();
    QuestSpawner* board = quests ? quests->questSpawner.get() : nullptr;
    // The board's index is used only while a quest is current.
    if (!board || !board->Current()) return "none";
    return QuestKindName(board->curQuestIndex);
}

int RunSummary::questsCompletedTotal() const {
    int total = 0;
    for (const auto& [kind, count] : questsCompleted_) total += count;
    return total;
}

int RunSummary::savesWritten() const { return saves_->savesWritten(); }

// These names are the keys of kills_ and of the creature entries in deathCauses_, so changing one
// changes the report. Other kinds keep their number in the name and so stay apart.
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
    // Declared as an array so that a run without samples gives [] instead of null.
    nlohmann::json byDay = nlohmann::json::array();
    for (const MemorySample& s : run.memoryByDay) byDay.push_back({{"day", s.day}, {"rssKiB", s.rssKiB}});
    nlohmann::json levelByDay = nlohmann::json::array();
    for (const DayLevel& d : levelByDay_) levelByDay.push_back({{"day", d.day}, {"level", d.level}});
    // nlohmann::json reads a braced list of string-led pairs as an object, hence the nesting. With
    // no real time measured, the frame rate is 0 instead of a division by zero.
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
        {"achievementsNotReached", AchievementsNotReached()},
        {"unreachableByDesign", Unreachable(AchievementsNotReached())},
        {"questKindsNotReached", QuestKindsNotReached()},
        {"achievementDays", achievementDays_},
        {"questKindDays", questKindDays_},
        {"goldCorns", goldCorns_},
        {"iceCorns", iceCorns_},
        {"regionsVisited", RegionsVisited()},
        {"homesVisited", {{"count", homesVisited_.size()}, {"of", homesTotal_}, {"ids", homesVisited_}}},
        {"leaderboards", leaderboards_},
        {"deathCauses", deathCauses_},
        {"levelByDay", levelByDay},
        {"savesWritten", savesWritten()},
        {"memory", {{"peakKiB", run.peakKiB}, {"byDay", byDay}}},
    };
}

std::string RunSummary::ToText(const Run& run) const {
    // std::map iterates in key order, so one wolf and two mice print as "mouse 2, wolf 1"
    // whichever came first.
    auto list = [](const std::map<std::string, int>& counts) {
        if (counts.empty()) return std::string("none");
        std::string out;
        for (const auto& [name, count] : counts) out += (out.empty() ? "" : ", ") + name + " " + std::to_string(count);
        return out;
    };
    auto yesNo = [](bool b) { return b ? "yes" : "no"; };
    std::string stages;
    for (int s : childStages_) stages += (stages.empty() ? "" : ", ") + std::to_string(s);
    auto names = [](const std::vector<std::string>& ids) {
        std::string out;
        for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
        return out.empty() ? std::string("none") : out;
    };
    auto scores = [](const std::map<std::string, std::int64_t>& boards) {
        std::string out;
        for (const auto& [board, score] : boards)
            out += (out.empty() ? "" : ", ") + board + " " + std::to_string(score);
        return out.empty() ? std::string("none") : out;
    };
    // Holds the header lines only, which snprintf cuts at 511 characters. The lists have no fixed
    // length and are appended to the string below.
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
    // The causes add up to deaths_, since Observe raises both together.
    out += "  deaths         " + std::to_string(deaths_) + (deaths_ > 0 ? " (" + list(deathCauses_) + ")" : "") + "\n";
    out += "  kills          " + list(kills_) + "\n";
    out += "  food stored    " + std::to_string(foodStored_) + "\n";
    out += std::string("  home ") + yesNo(home_) + ", nest " + yesNo(nest_) + ", mate " + yesNo(mate_) + "\n";
    out += "  child stages   " + (stages.empty() ? std::string("none") : stages) + "\n";
    out += "  acorns         golden " + std::to_string(goldCorns_) + ", ice " + std::to_string(iceCorns_) + "\n";
    out += "  regions        " + std::to_string(RegionsVisited().size()) + " of " +
           std::to_string(GPGSIds::regions.size()) + "\n";
    out += "  homes          " + std::to_string(homesVisited_.size()) + " of " + std::to_string(homesTotal_) + "\n";
    out += "  leaderboards   " + scores(leaderboards_) + "\n";
    out += "  achievements   " + std::to_string(achievementsUnlocked_.size()) + " (" + names(AchievementsUnlocked()) +
           ")\n";
    out += "  not reached    " + names(AchievementsNotReached()) + "\n";
    for (const std::string& id : AchievementsNotReached()) {
        if (std::string why = UnreachableWhy(id); !why.empty()) out += "    " + id + ": out of reach, " + why + "\n";
    }
    out += "  quest kinds not reached " + names(QuestKindsNotReached()) + "\n";
    out += "  saves written  " + std::to_string(savesWritten()) + "\n";
    out += "  memory         peak " + std::to_string(run.peakKiB) + " KiB";
    // back() needs a non-empty vector, so the last-day figure is left out when no day was sampled.
    if (!run.memoryByDay.empty()) out += ", last day " + std::to_string(run.memoryByDay.back().rssKiB) + " KiB";
    out += "\n";
    return out;
}
