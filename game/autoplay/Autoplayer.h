#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/input/IInputSource.h"
#include "game/autoplay/AutoplaySteering.h"
#include "game/autoplay/SceneCensus.h"
#include "game/core/Connection.h"
#include "game/quests/QuestKind.h"

namespace engine {
class NavigationSystem;
class UiRect;
class SceneObject;
class World;
}  // namespace engine

class AIScript;
class IQuest;
class House;
class ItemScript;
class PlayerManager;
class WindowLeaderboards;
class WindowManager;

// Plays the game the way a person does: it looks at the world's state to decide, and acts
// only through the input a player has (axes, buttons, the keys of the interface's controls).
// Every decision is a function of the world's state, the frame number and its own random
// generator seeded from the world's seed, so a run replays exactly.
class Autoplayer : public engine::IInputSource {
public:
    // What it is after; the order is not a priority (ChooseGoal decides).
    enum class Goal {
        NONE,
        MENU,  // working the title, loading and other windows
        WAIT,  // a block screen or an action runs
        FIGHT,
        FLEE,
        EAT,
        DRINK,
        SLEEP,    // to the nest (going home first)
        WARM_UP,  // inside a home until warm again
        FIND_HOME,
        STORE,   // carrying something home
        BRANCH,  // fetching a branch for the nest
        FOOD,    // fetching food for the store
        MATE,
        CHILD,       // making the child at the mate inside the family home
        CHILD_CARE,  // the child's wishes
        GOLD_CORN,
        ICE_CORN,
        SNOW_HEAP,
        EXPLORE,
        VISIT_HOME,  // into a hollow not visited yet
        LEAVE_HOME,
        WANDER,
    };

    explicit Autoplayer(engine::World& world);
    ~Autoplayer() override;

    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override;

    // What it is doing now, a few words for a progress line ("to the hollow", "storing food").
    std::string Activity() const;
    Goal goal() const { return goal_; }

    // How often it looked at the world and asked for paths, for the cost report.
    std::int64_t scans() const { return scans_; }
    std::int64_t pathQueries() const { return steering_.pathQueries(); }
    const AutoplaySteering& steering() const { return steering_; }

    // How far items are looked for.
    static constexpr float kItemRange = 90;
    // Seconds a target it gave up on is left alone.
    static constexpr float kBlacklistSeconds = 90;
    // Frames between two looks at the world (four a second).
    static constexpr int kScanFrames = 15;
    // Frames without progress after which the current quest is cancelled (five minutes).
    static constexpr std::int64_t kStaleQuestFrames = 60 * 300;
    // Frames between two posts of the scores (a simulated day), the first after half of one.
    static constexpr std::int64_t kScoresEveryFrames = 60 * 3600;

private:
    struct Target {
        engine::Vector3 position{0};
        const void* key = nullptr;  // the object it is about, for the blacklist
        float radius = 1;
        bool direct = false;
        bool home = false;  // a home's door: go in when the enter button shows
    };

    // Reading the screen: windows and their controls.
    bool WorkWindows(WindowManager& windows, engine::InputFrame& frame);
    void RefreshScene(const std::string& levelName);
    void Scan();
    void ChooseGoal();
    void ActOnGoal(engine::InputFrame& frame);
    // Acting, one function per goal (or kind of goal).
    void ActInPlace(engine::InputFrame& frame);
    bool Bite(engine::InputFrame& frame);
    void ActOnTheWay(engine::InputFrame& frame);
    void WaitAtDoor();
    // The context button, once it shows `state`.
    void ActInside(engine::InputFrame& frame, int state);
    void ActSpecial(engine::InputFrame& frame, int state);
    void ActLeaveHome(engine::InputFrame& frame);
    void ActFetch(engine::InputFrame& frame);
    void ActEat(engine::InputFrame& frame);
    void ActChildCare(engine::InputFrame& frame);
    void CheckArrival();
    // The goal's object is among `list` (what is in reach).
    bool GoalInReach(const std::vector<engine::Ref<engine::SceneObject>>& list) const;
    void CancelStaleQuest(engine::InputFrame& frame);
    // Cancels a quest of a kind done before while a kind never done could be drawn instead.
    void CancelForVariety(engine::InputFrame& frame);
    bool NewKindDrawable(int currentIndex) const;
    void OnQuestRewarded(int listIndex, int questXP);
    bool KindDone(QuestKind kind) const;
    // The last of a collection (golden or ice acorns, regions) waits for its quest: once all
    // are collected the board no longer offers it.
    bool HoldsLast(QuestKind quest, int collected, int all) const;
    void PostScoresNow(engine::InputFrame& frame);
    void Glide(engine::InputFrame& frame);
    WindowLeaderboards* Leaderboards();
    engine::UiRect* LeaderboardButton();
    void SteerTo(const Target& target, engine::InputFrame& frame);
    void Idle(engine::InputFrame& frame);
    void Tap(engine::InputFrame& frame, const char* button);
    bool SpecialShows(int state) const;

    // Choices; each returns false when it has nothing to do.
    bool PlanInside();
    // Eating from the home's store would help now (it feeds only a weak squirrel).
    bool StoreFeeds() const;
    bool PlanThreat();
    // Stays with the errand under way while it still makes sense.
    bool KeepGoal();
    bool PlanNeeds();
    bool PlanHome();
    bool PlanQuestAndChores();
    bool PlanNestRescue();
    bool PlanQuest();
    bool PlanChildWishes();
    bool PlanWinterFood();
    bool PlanFamily();
    bool PlanStore();
    bool PlanGoldCorn();
    bool PlanExplore();
    bool PlanHomes();
    bool PlanWolf();
    // Strong and fed enough for a long way.
    bool Fit() const;
    bool Achieved(std::string_view id) const;
    // Heads for the nearest creature of `prey` within `within` metres, to bite it.
    bool Hunt(int prey, float within);
    // Hunts `prey` wherever the nearest one is, resting ones included.
    bool HuntFar(int prey);
    // Makes `o` the goal's target, to be reached within `radius`; always true.
    bool GoTo(engine::SceneObject* o, Goal goal, float radius);
    // The nearest live, not blacklisted object of `list` within `within` metres that `accept`
    // takes (every one without it); null when there is none.
    engine::SceneObject* NearestLive(const std::vector<engine::Ref<engine::SceneObject>>& list, float within,
                                     const std::function<bool(const engine::SceneObject&)>& accept = {}) const;
    bool Winter();
    bool GoHome(Goal why);
    bool GoHomeTo(House& home, Goal why);
    bool GoInsideTo(const engine::Vector3& where, Goal goal);
    bool FetchItem(Goal goal, int wantedKind, bool foodOnly, float range = kItemRange);

    ItemScript* NearestItem(int wantedKind, bool foodOnly, float range = kItemRange) const;
    AIScript* NearestCreature(int kind, float within, bool resting = false) const;
    House* HomeToUse() const;
    bool Blacklisted(const void* key) const;
    void GiveUp();
    engine::Vector3 Position() const;
    bool Carrying() const;
    bool CarriedIsFood() const;
    // The eat control would eat something wholesome now.
    bool SnackInReach() const;
    // The board's current quest, if any.
    std::optional<QuestKind> CurrentQuestKind() const;
    double Now() const;

    engine::World& world_;
    engine::Random random_;
    AutoplaySteering steering_;
    Goal goal_ = Goal::NONE;
    std::string activity_ = "starting";
    Target target_;
    bool hasTarget_ = false;
    std::int64_t frame_ = 0;
    std::int64_t nextScan_ = 0;
    std::int64_t scans_ = 0;
    std::map<std::string, std::int64_t, std::less<>> lastTap_;
    std::map<const void*, double> blacklist_;
    engine::Ref<engine::SceneObject> goalObject_;

    // The scene's objects, looked up once per scene (and refreshed now and then).
    std::string sceneName_;
    std::int64_t nextRefresh_ = 0;
    const engine::NavigationSystem* navigation_ = nullptr;
    SceneCensus scene_;
    int settledHome_ = -1;
    bool postScores_ = false;
    int airborneFrames_ = 0;
    std::int64_t nextScores_ = kScoresEveryFrames / 2;
    engine::Ref<WindowLeaderboards> leaderboards_;
    engine::Ref<engine::UiRect> leaderboardButton_;  // the home kept while the others are visited
    struct NearestAnswer {
        int question;
        float range;
        engine::Ref<ItemScript> item;
    };
    mutable std::vector<NearestAnswer> nearestItems_;  // answers of the current scan
    // The quest kinds (by list index) the board has rewarded, and how often each was offered.
    std::set<int> kindsDone_;
    std::map<int, int> kindsOffered_;
    Connection questRewarded_;
    bool listening_ = false;
    const IQuest* questSeen_ = nullptr;
    int questProgressSeen_ = -1;
    std::int64_t questSince_ = 0;
    int exitWaitFrames_ = 0;
    int doorWaitFrames_ = 0;
    std::int64_t doorBackOffUntil_ = 0;
    engine::Vector3 doorBackOffPoint_{0};
    int arrivedFrames_ = 0;
    std::int64_t backOffUntil_ = 0;
    engine::Vector3 backOffPoint_{0};
    engine::Vector3 wanderPoint_{0};
    std::int64_t wanderUntil_ = 0;
};
