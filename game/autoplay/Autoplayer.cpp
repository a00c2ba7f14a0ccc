#include "game/autoplay/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/render/MeshView.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/input/PointerEvent.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/HouseWife.h"
#include "game/family/OutsideWife.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowLeaderboards.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowQuestHelp.h"
#include "game/interface/WindowSettings.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestContext.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestNews.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/Achievements.h"
#include "game/services/GPGSIds.h"
#include "game/services/ExploreRegion.h"
#include "game/player/GoldCorn.h"
#include "game/player/House.h"
#include "game/player/HouseExitScript.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/player/NestScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"
#include "game/player/WaterScript.h"

namespace {

using Special = WindowManager::SpecialButtonState;
using Resource = ItemScript::ItemResource;

constexpr int kTapGapFrames = 20;        // a key is tapped at most this often
// 3600 frames, which is one minute at the sixty frames a second that Now() assumes.
constexpr int kRefreshFrames = 60 * 60;  // the scene's lists are looked up again this often
constexpr float kThreatRange = 14;       // creatures closer than this are dealt with
constexpr float kInsideRange = 12;       // a hollow's inside parts lie within this of its entry point
constexpr int kAnyKind = -1;

constexpr float kNearWater = 60;
constexpr int kBadlyWorn = 30, kWorn = 45, kSound = 70;  // nest durability that calls for branches
constexpr float kFarRange = 450;       // how far branches are sought when the season cannot end without
constexpr int kExitWaitFrames = 45;    // standing at the way out this long without its button
constexpr int kBackOffFrames = 90;     // then stepping back into the hollow for this long
constexpr int kFruitlessFrames = 180;  // at an errand's target without result this long
constexpr float kStarving = 0.12f;     // satiety below which even the store's food is eaten
constexpr float kSnackRange = 30;      // a hungry squirrel turns aside for food this close
constexpr std::int64_t kFirstQuestWaitFrames = 60 * 60;  // a new squirrel waits this long for the board's first quest
constexpr int kMateAnywayLevel = 10;  // from this level the mate is taken without the board asking for it
constexpr int kTouringLevel = 4;      // from this level far regions and homes are visited
constexpr float kTouringHealth = 0.5f;
constexpr float kTouringSatiety = 0.4f;
constexpr int kWolfHuntLevel = 15;  // a wolf is sought from this level, until one has fallen
constexpr float kFarHunt = 1e6f;
constexpr float kHungry = 0.2f;
constexpr int kMostOffers = 4;   // a kind offered this often without success is no longer waited for
constexpr int kFallFrames = 12;  // frames in the air before the wings open (not a step down a slope)  // satiety below
                                 // which food anywhere in sight is fetched

float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Takes null and answers false, so callers can pass a reference's get() without a check of their
// own.
bool Live(const engine::SceneObject* o) { return o && o->activeInTree(); }

const char* GoalName(Autoplayer::Goal goal) {
    switch (goal) {
        case Autoplayer::Goal::NONE: return "idle";
        case Autoplayer::Goal::MENU: return "in the menus";
        case Autoplayer::Goal::WAIT: return "waiting";
        case Autoplayer::Goal::FIGHT: return "fighting";
        case Autoplayer::Goal::FLEE: return "fleeing";
        case Autoplayer::Goal::EAT: return "eating";
        case Autoplayer::Goal::DRINK: return "to the water";
        case Autoplayer::Goal::SLEEP: return "to the nest";
        case Autoplayer::Goal::WARM_UP: return "warming up";
        case Autoplayer::Goal::FIND_HOME: return "looking for a home";
        case Autoplayer::Goal::STORE: return "storing";
        case Autoplayer::Goal::BRANCH: return "fetching a branch";
        case Autoplayer::Goal::FOOD: return "gathering food";
        case Autoplayer::Goal::MATE: return "to a mate";
        case Autoplayer::Goal::CHILD: return "having a child";
        case Autoplayer::Goal::CHILD_CARE: return "caring for the child";
        case Autoplayer::Goal::GOLD_CORN: return "to a golden acorn";
        case Autoplayer::Goal::ICE_CORN: return "to an ice acorn";
        case Autoplayer::Goal::SNOW_HEAP: return "digging snow";
        case Autoplayer::Goal::EXPLORE: return "exploring";
        case Autoplayer::Goal::VISIT_HOME: return "visiting a hollow";
        case Autoplayer::Goal::LEAVE_HOME: return "leaving the hollow";
        case Autoplayer::Goal::WANDER: return "wandering";
    }
    return "idle";
}

}  // namespace

// Taking the world's seed makes the strolls repeatable for the same seed and course of play. The
// XOR keeps the sequence apart from that of a generator fed the plain seed.
Autoplayer::Autoplayer(engine::World& world) : world_(world), random_(world.options().seed ^ 0x5eed5eedu) {}

void Autoplayer::OnQuestRewarded(int listIndex, int) { kindsDone_.insert(listIndex); }

bool Autoplayer::KindDone(QuestKind kind) const {
    const QuestManager* quests = Managers::Of(world_).questManager.get();
    if (!quests) return false;
    for (int i = 0; i < quests->count(); ++i) {
        const IQuest* helper = quests->Helper(i);
        if (helper && static_cast<QuestKind>(helper->helpImageId()) == kind) return kindsDone_.contains(i);
    }
    return false;
}

bool Autoplayer::HoldsLast(QuestKind quest, int collected, int all) const {
    return collected == all - 1 && !KindDone(quest) && CurrentQuestKind() != quest;
}

Autoplayer::~Autoplayer() = default;

std::string Autoplayer::Activity() const { return activity_; }

// Seconds derived from the frame count, not from a clock: frame 90 is 1.5. Blacklist times are
// written and compared in this unit, so they stretch and shrink with the frames played.
double Autoplayer::Now() const { return static_cast<double>(frame_) / 60.0; }

engine::Vector3 Autoplayer::Position() const {
    const PlayerManager* player = Managers::Of(world_).playerManager.get();
    const PlayerScript* script = player ? player->playerScript.get() : nullptr;
    return script ? script->transform().position() : engine::Vector3(0);
}

bool Autoplayer::CarriedIsFood() const {
    const PlayerScript* script = Managers::Of(world_).playerManager->playerScript.get();
    const ItemScript* item = script && script->picked ? script->pickedItem.get() : nullptr;
    return item && item->isFood && item->IsWholesome();
}

bool Autoplayer::SnackInReach() const {
    const PlayerScript* script = Managers::Of(world_).playerManager->playerScript.get();
    if (!script || (Carrying() && !CarriedIsFood())) return false;
    // What the eat control would take: the carried food, else the first food in reach.
    if (Carrying()) return true;
    for (const auto& ref : script->foods) {
        const ItemScript* item = ref ? ref->FindComponent<ItemScript>() : nullptr;
        if (item && item->isFood) return item->IsWholesome();
    }
    return false;
}

bool Autoplayer::Carrying() const {
    const PlayerScript* script = Managers::Of(world_).playerManager->playerScript.get();
    return script && script->picked && script->pickedItem;
}

std::optional<QuestKind> Autoplayer::CurrentQuestKind() const {
    QuestSpawner* spawner = QuestContext(world_).Spawner();
    IQuest* quest = spawner ? spawner->curQuest : nullptr;
    if (!quest) return std::nullopt;
    return static_cast<QuestKind>(quest->helpImageId());
}

void Autoplayer::Tap(engine::InputFrame& frame, const char* button) {
    auto it = lastTap_.find(button);
    // A refused tap leaves the stored frame alone, so a caller may ask every frame and still gets
    // a steady rhythm: after a tap at frame 100 the next one goes through at 120. Each button has
    // its own entry, so one never delays another.
    if (it != lastTap_.end() && frame_ - it->second < kTapGapFrames) return;
    lastTap_[button] = frame_;
    // Press and release are reported in the same frame, so no button stays held between polls.
    frame.wentDown.insert(button);
    frame.wentUp.insert(button);
}

bool Autoplayer::SpecialShows(int state) const {
    const WindowManager* windows = Managers::Of(world_).windowManager.get();
    return windows && Live(windows->specialButton.get()) && static_cast<int>(windows->specialButtonState) == state;
}

void Autoplayer::Idle(engine::InputFrame& frame) {
    // Goes through Rest() so that the axes glide back to zero and the steering's own axis values
    // stay in step with what was sent. Writing zeros here would make the next steered frame jump.
    const AutoplaySteering::Output out = steering_.Rest();
    frame.axes["Horizontal"] = out.horizontal;
    frame.axes["Vertical"] = out.vertical;
}

// --- The windows ---

bool Autoplayer::WorkWindows(WindowManager& windows, engine::InputFrame& frame) {
    auto menuMode = [&](const char* what) {
        goal_ = Goal::MENU;
        activity_ = what;
        Idle(frame);
        return true;
    };
    if (windows.levelName == "Preload" || windows.levelName.empty()) return menuMode("starting");
    if (WindowLoading* loading = windows.loading(); loading && loading->IsShown()) {
        if (loading->InResumeState()) Tap(frame, "Submit");
        return menuMode("loading");
    }
    if (WindowQuestHelp* help = windows.questHelp(); help && help->IsShown()) {
        Tap(frame, "Cancel");
        return menuMode("reading the quest");
    }
    if (WindowSettings* settings = windows.settings(); settings && settings->IsShown()) {
        Tap(frame, "Cancel");
        return menuMode("in the settings");
    }
    if (WindowLeaderboards* boards = Leaderboards(); boards && boards->IsShown()) {
        Tap(frame, "Cancel");
        return menuMode("reading the leaderboards");
    }
    if (WindowMenu* menu = windows.menu(); menu && menu->IsShown()) {
        if (postScores_ && windows.InGameScene()) {
            // The leaderboard button posts the scores and opens the boards.
            postScores_ = false;
            if (engine::UiRect* button = LeaderboardButton()) {
                const engine::Vector2 at = button->ScreenCenter();
                frame.pointerEvents.push_back({engine::PointerEvent::kMouse, engine::PointerPhase::Began, at});
                frame.pointerEvents.push_back({engine::PointerEvent::kMouse, engine::PointerPhase::Ended, at});
                lastTap_["Submit"] = frame_;  // the menu stays open for the click
            }
            return menuMode("posting the scores");
        }
        // On the title it is Play; in a game scene it is the pause menu's way back.
        Tap(frame, "Submit");
        return menuMode(windows.InGameScene() ? "closing the menu" : "pressing play");
    }
    if (!windows.InGameScene()) return menuMode("in the menus");
    WindowGame* hud = windows.game();
    if (!hud || !hud->IsShowing()) return menuMode("waiting for the game");
    if (Live(hud->childGrowScreenBlock.get())) {
        Tap(frame, "Submit");
        return menuMode("seeing the child off");
    }
    if (hud->blockScreenOn) {
        goal_ = Goal::WAIT;
        activity_ = hud->pauseType == PlayerManager::ActionPauseType::SLEEP ? "sleeping"
                    : hud->pauseType == PlayerManager::ActionPauseType::DIE ? "dead"
                                                                            : "watching";
        Idle(frame);
        return true;
    }
    return false;
}

// --- The scene's objects ---

WindowLeaderboards* Autoplayer::Leaderboards() {
    if (!leaderboards_)
        leaderboards_ = engine::Ref<WindowLeaderboards>(world_.FindFirstOfType<WindowLeaderboards>(true));
    return leaderboards_.get();
}

engine::UiRect* Autoplayer::LeaderboardButton() {
    if (!leaderboardButton_) {
        world_.ForEachObject(true, [this](const engine::SceneObject& o) {
            if (o.name() != "LeaderboardButton") return true;
            leaderboardButton_ = engine::Ref<engine::UiRect>(o.FindComponent<engine::UiRect>());
            return false;
        });
    }
    return leaderboardButton_.get();
}

// Once a day, on the way out of a quiet moment, the menu's leaderboard button.
void Autoplayer::PostScoresNow(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    if (frame_ < nextScores_ || player.insideHouse || goal_ == Goal::FIGHT || goal_ == Goal::FLEE) return;
    nextScores_ = frame_ + kScoresEveryFrames;
    postScores_ = true;
    Tap(frame, "Cancel");  // the HUD's menu key
}

void Autoplayer::RefreshScene(const std::string& levelName) {
    if (levelName != sceneName_) {
        sceneName_ = levelName;
        blacklist_.clear();
        steering_.Clear();
        goal_ = Goal::NONE;
    }
    nextRefresh_ = frame_ + kRefreshFrames;
    navigation_ = world_.FindSystem<engine::NavigationSystem>();
    scene_.Take(world_);
}

// Entries are not removed when their time is up; they just stop counting. A later GiveUp on the
// same key overwrites the old time.
bool Autoplayer::Blacklisted(const void* key) const {
    auto it = blacklist_.find(key);
    return it != blacklist_.end() && it->second > Now();
}

void Autoplayer::GiveUp() {
    // Targets without a key, such as stroll points, flight points and spots inside a hollow, are
    // dropped without an entry, as there is no object to avoid. The goal becomes NONE below, so
    // the next poll that reaches planning scans at once.
    if (target_.key) blacklist_[target_.key] = Now() + kBlacklistSeconds;
    steering_.Clear();
    hasTarget_ = false;
    goal_ = Goal::NONE;
}

ItemScript* Autoplayer::NearestItem(int wantedKind, bool foodOnly, float range) const {
    // One answer per question and look: the plans of one scan ask the same ones again.
    const int question = (wantedKind + 1) * 2 + (foodOnly ? 1 : 0);
    for (const NearestAnswer& a : nearestItems_) {
        if (a.question == question && a.range == range) return a.item.get();
    }
    const engine::Vector3 at = Position();
    const PlayerScript* script = Managers::Of(world_).playerManager->playerScript.get();
    const engine::SceneObject* carried = script ? script->pickedItemObj.get() : nullptr;
    ItemScript* best = nullptr;
    float bestDistance2 = range * range;
    for (const engine::Ref<ItemScript>& ref : scene_.items) {
        ItemScript* item = ref.get();
        // The cheap tests first; the position and the hierarchy's activity last.
        if (!item || item->state() != ItemScript::ItemState::IDLE) continue;
        const int kind = static_cast<int>(item->itemId);
        if (kind == static_cast<int>(Resource::BAD_FOOD) || (foodOnly && !item->IsWholesome()) ||
            (wantedKind != kAnyKind && kind != wantedKind))
            continue;
        const engine::Vector3 d = item->transform().position() - at;
        const float d2 = glm::dot(d, d);
        if (d2 >= bestDistance2) continue;
        const engine::SceneObject* object = &item->sceneObject();
        if (object == carried || !Live(object) || Blacklisted(object)) continue;
        bestDistance2 = d2;
        best = item;
    }
    nearestItems_.push_back({question, range, engine::Ref<ItemScript>(best)});
    return best;
}

AIScript* Autoplayer::NearestCreature(int kind, float within, bool resting) const {
    const engine::Vector3 at = Position();
    AIScript* best = nullptr;
    float bestDistance = within;
    for (const engine::Ref<AIScript>& ref : scene_.creatures) {
        AIScript* ai = ref.get();
        if (!ai || !Live(&ai->sceneObject()) || ai->curHealth <= 0 || Blacklisted(&ai->sceneObject())) continue;
        const auto state = ai->state();
        // A resting creature waits at its place for a squirrel to come near.
        const bool away = state == AIScript::AIState::DISABLED || state == AIScript::AIState::SPAWNING;
        if (state == AIScript::AIState::DIE || (away && !resting)) continue;
        if (kind != kAnyKind && static_cast<int>(ai->AIid) != kind) continue;
        const float d = glm::distance(ai->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = ai;
        }
    }
    return best;
}

House* Autoplayer::HomeToUse() const {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    if (House* home = player.house.get()) return home;
    const engine::Vector3 at = Position();
    House* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const engine::Ref<House>& ref : player.houses) {
        House* home = ref.get();
        if (!home || Blacklisted(home) || !home->houseExit) continue;
        const float d = Flat(home->houseExit->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = home;
        }
    }
    return best;
}

// --- Choosing ---

void Autoplayer::Scan() {
    ++scans_;
    // The answers hold for one scan only. By the next one items may have been taken, moved or
    // blacklisted, so this has to happen before any plan runs.
    nearestItems_.clear();
    nextScan_ = frame_ + kScanFrames;
    ChooseGoal();
    activity_ = GoalName(goal_);
}

void Autoplayer::ChooseGoal() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    hasTarget_ = false;
    if (player.insideHouse) {
        if (!PlanInside()) goal_ = Goal::NONE;
        return;
    }
    if (PlanThreat() || KeepGoal() || PlanNeeds() || PlanHome() || PlanQuestAndChores()) return;
    // Nothing to do: a stroll to a random point near the home.
    if (frame_ >= wanderUntil_) {
        const engine::Vector2 r = random_.insideUnitCircle() * 40.0f;
        House* home = HomeToUse();
        const engine::Vector3 base = home && home->houseExit ? home->houseExit->transform().position() : Position();
        wanderPoint_ = base + engine::Vector3(r.x, 0, r.y);
        wanderUntil_ = frame_ + 60 * 20;
    }
    goal_ = Goal::WANDER;
    target_ = {wanderPoint_, nullptr, 2, false};
    hasTarget_ = true;
}

// Steers in a straight line, as the inside of a hollow is off the navigation mesh. The target has
// no key, so failing to reach it blacklists nothing. The constant true lets plans return the call
// directly.
bool Autoplayer::GoInsideTo(const engine::Vector3& where, Goal goal) {
    goal_ = goal;
    target_ = {where, nullptr, 0.3f, true};
    hasTarget_ = true;
    return true;
}

bool Autoplayer::PlanInside() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    House* home = player.house.get();
    if (!home) return false;
    const engine::Vector3 entry = home->houseEnter ? home->houseEnter->transform().position() : Position();
    auto nearestInside = [&](const std::vector<engine::Ref<engine::SceneObject>>& list) -> engine::SceneObject* {
        engine::SceneObject* best = nullptr;
        float bestDistance = kInsideRange;
        for (const auto& ref : list) {
            engine::SceneObject* o = ref.get();
            if (!Live(o)) continue;
            const float d = glm::distance(o->transform().position(), entry);
            if (d < bestDistance) {
                bestDistance = d;
                best = o;
            }
        }
        return best;
    };
    ChildManager* child = Managers::Of(world_).childManager.get();
    if (Carrying() && CarriedIsFood() && child && child->childStage == 1 && child->child && home->IsFamilyHome() &&
        Live(&child->child->sceneObject()))
        return GoInsideTo(child->child->transform().position(), Goal::CHILD_CARE);
    if (Carrying()) {
        goal_ = Goal::STORE;  // the pick key drops it into the store
        return true;
    }
    if (StoreFeeds()) {
        goal_ = Goal::EAT;  // the eat control takes from the store
        return true;
    }
    const bool winter = Managers::Of(world_).seasonManager &&
                        Managers::Of(world_).seasonManager->curSeason == SeasonManager::Season::WINTER;
    const bool seasonOver = Managers::Of(world_).seasonManager && Managers::Of(world_).seasonManager->CheckSeason();
    const bool tired = player.curSleep < player.maxSleep * 0.35f;
    // The season ends only with a sleep at home: without a nest (none to be had in a winter
    // of few branches) the squirrel sleeps on the nest's place all the same.
    if ((home->haveNest && tired) || seasonOver) {
        if (engine::SceneObject* nest = nearestInside(scene_.nests))
            return GoInsideTo(nest->transform().position(), Goal::SLEEP);
    }
    const FreezeStats& cold = player.freezeStats;
    if (winter &&
        (goal_ == Goal::WARM_UP ? cold.curFreeze < cold.maxFreeze * 0.97f : cold.curFreeze < cold.maxFreeze * 0.5f)) {
        goal_ = Goal::WARM_UP;
        return true;
    }
    if (home->wifeObj && player.haveWife && Managers::Of(world_).childManager &&
        Managers::Of(world_).childManager->childStage == 0) {
        const auto* wife = home->wifeObj->FindComponent<HouseWife>();
        if (wife && wife->ChildOffered() && Live(home->wifeObj.get()))
            return GoInsideTo(home->wifeObj->transform().position(), Goal::CHILD);
    }
    if (engine::SceneObject* exit = nearestInside(scene_.exits)) {
        // Standing in the way out without its button (a sleep there hid it): step back into
        // the hollow and come again, so that the way out notices the squirrel anew.
        if (frame_ < backOffUntil_) return GoInsideTo(backOffPoint_, Goal::LEAVE_HOME);
        return GoInsideTo(exit->transform().position(), Goal::LEAVE_HOME);
    }
    return false;
}

bool Autoplayer::StoreFeeds() const {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const House* store = player.house.get();
    if (!store || store->curFood <= 0 || player.curHungry >= player.maxHungry / 2) return false;
    // The store feeds only a squirrel weak from hunger; while a child is wanted its share is
    // kept unless health is really low.
    const ChildManager* child = Managers::Of(world_).childManager.get();
    const bool savingForChild = player.haveWife && child && child->childStage == 0;
    return player.curHealth < player.maxHealth - 100 && (!savingForChild || player.curHealth < player.maxHealth / 4);
}

bool Autoplayer::PlanThreat() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    AIScript* ai = NearestCreature(kAnyKind, kThreatRange);
    if (!ai) return false;
    const bool hunting =
        ai->aggressionEnable || ai->state() == AIScript::AIState::PURSUIT || ai->state() == AIScript::AIState::ATTACK;
    if (!hunting) return false;
    const bool strong = ai->AIid == AIid::WOLF || ai->AIid == AIid::BADGER;
    const float health = static_cast<float>(player.curHealth) / static_cast<float>(std::max(1, player.maxHealth));
    const bool outmatched = (strong && health < 0.6f) || health < 0.25f;
    const engine::Vector3 at = Position();
    const engine::Vector3 them = ai->transform().position();
    if (outmatched) {
        engine::Vector3 away = at - them;
        away.y = 0;
        if (glm::length(away) < 1e-3f) away = engine::Vector3(1, 0, 0);
        away = glm::normalize(away);
        goal_ = Goal::FLEE;
        target_ = {at + away * 25.0f, nullptr, 2, false};
        hasTarget_ = true;
        return true;
    }
    goal_ = Goal::FIGHT;
    goalObject_ = &ai->sceneObject();
    target_ = {them, &ai->sceneObject(), 1.6f, false};
    hasTarget_ = true;
    return true;
}

bool Autoplayer::KeepGoal() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    engine::SceneObject* object = goalObject_.get();
    if (!object || !Live(object) || Blacklisted(object) || target_.key != object) return false;
    const bool starving = player.curHungry < player.maxHungry * 0.25f;
    switch (goal_) {
        case Goal::EAT:
        case Goal::FOOD:
        case Goal::BRANCH:
        case Goal::CHILD_CARE: {
            if ((Carrying() && goal_ != Goal::EAT) || (starving && goal_ != Goal::EAT)) return false;
            if (const auto* item = object->FindComponent<ItemScript>();
                item && item->state() != ItemScript::ItemState::IDLE)
                return false;
            if (goal_ == Goal::EAT && player.curHungry >= player.maxHungry * 0.6f) return false;
            break;
        }
        case Goal::DRINK:
            if (!player.thirsty || starving) return false;
            break;
        case Goal::MATE:
            if (!OutsideWife::MateAvailable(world_) || starving) return false;
            break;
        case Goal::EXPLORE:
            if (player.curHungry < player.maxHungry * 0.4f) return false;
            break;
        case Goal::GOLD_CORN:
            if (const auto* corn = object->FindComponent<GoldCorn>(); !corn || corn->isPiked || starving) return false;
            break;
        case Goal::SNOW_HEAP:
            if (const auto* heap = object->FindComponent<SnowHeapScript>(); !heap || heap->digging() || starving)
                return false;
            break;
        case Goal::ICE_CORN:
            if (starving) return false;
            break;
        default: return false;
    }
    target_.position = object->transform().position();
    hasTarget_ = true;
    return true;
}

// Writes nothing when no item is found, so a plan can try the next search with the previous state
// intact.
bool Autoplayer::FetchItem(Goal goal, int wantedKind, bool foodOnly, float range) {
    ItemScript* item = NearestItem(wantedKind, foodOnly, range);
    if (!item) return false;
    goal_ = goal;
    goalObject_ = &item->sceneObject();
    target_ = {item->transform().position(), &item->sceneObject(), 0.5f, false};
    hasTarget_ = true;
    return true;
}

bool Autoplayer::PlanNeeds() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    const engine::Vector3 at = Position();
    const float satiety = static_cast<float>(player.curHungry) / static_cast<float>(std::max(1, player.maxHungry));
    // A meal restores little, so a detour is worth it only for food close by, unless starving.
    if (satiety < 0.35f) {
        // Food on its way to the store is eaten only by a squirrel close to starving.
        if (Carrying() && CarriedIsFood() && satiety < kStarving) {
            goal_ = Goal::EAT;
            return true;
        }
        ItemScript* food = NearestItem(kAnyKind, true);
        // Roaming far for a meal that restores a point or two costs more than it brings.
        const float reach = satiety < 0.15f ? kSnackRange * 1.5f : kSnackRange;
        if (food && glm::distance(food->transform().position(), at) < reach)
            return FetchItem(Goal::EAT, kAnyKind, true);
        // Far from anything and going hungry: any food in sight is worth the way now.
        if (satiety < kHungry && food) return FetchItem(Goal::EAT, kAnyKind, true);
    }
    // The store feeds a squirrel that is weak from hunger (it only serves then).
    if (StoreFeeds()) return GoHome(Goal::EAT);
    // Thirst does no harm by itself: drink when water is close or the quest asks for it.
    if (player.thirsty) {
        engine::SceneObject* best = nullptr;
        float bestDistance = CurrentQuestKind() == QuestKind::THIRST ? 400.0f : kNearWater;
        for (const auto& ref : scene_.water) {
            engine::SceneObject* w = ref.get();
            if (!Live(w) || Blacklisted(w)) continue;
            const float d = Flat(w->transform().position(), at);
            if (d < bestDistance) {
                bestDistance = d;
                best = w;
            }
        }
        if (best) {
            goal_ = Goal::DRINK;
            goalObject_ = best;
            target_ = {best->transform().position(), best, 0.8f, false};
            hasTarget_ = true;
            return true;
        }
    }
    House* home = player.house.get();
    const bool seasonOver = Managers::Of(world_).seasonManager && Managers::Of(world_).seasonManager->CheckSeason();
    if (home && home->haveNest && (player.curSleep < player.maxSleep * 0.3f || seasonOver)) return GoHome(Goal::SLEEP);
    const bool winter = Managers::Of(world_).seasonManager &&
                        Managers::Of(world_).seasonManager->curSeason == SeasonManager::Season::WINTER;
    if (home && winter && player.freezeStats.curFreeze < player.freezeStats.maxFreeze * 0.4f)
        return GoHome(Goal::WARM_UP);
    return false;
}

bool Autoplayer::GoHome(Goal why) {
    House* home = HomeToUse();
    return home && GoHomeTo(*home, why);
}

bool Autoplayer::GoHomeTo(House& home, Goal why) {
    if (!home.houseExit) return false;
    goal_ = why;
    const engine::Vector3 door = home.houseExit->transform().position();
    const engine::Vector3 trunk = home.transform().position();
    engine::Vector3 in = trunk - door;
    in.y = 0;
    const engine::Vector3 step = glm::length(in) > 1e-3f ? glm::normalize(in) * 0.6f : engine::Vector3(0);
    target_ = {door + step, &home, 0.25f, false, true};
    hasTarget_ = true;
    return true;
}

bool Autoplayer::PlanHome() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    if (!player.house) {
        // The board's first quest asks for a home: the search starts once it shows.
        if (!CurrentQuestKind() && frame_ < kFirstQuestWaitFrames) {
            goal_ = Goal::WAIT;
            return true;
        }
        return GoHome(Goal::FIND_HOME);
    }
    if (Carrying()) return GoHome(Goal::STORE);
    return false;
}

engine::SceneObject* Autoplayer::NearestLive(const std::vector<engine::Ref<engine::SceneObject>>& list, float within,
                                             const std::function<bool(const engine::SceneObject&)>& accept) const {
    const engine::Vector3 at = Position();
    engine::SceneObject* best = nullptr;
    float bestDistance = within;
    for (const auto& ref : list) {
        engine::SceneObject* o = ref.get();
        if (!Live(o) || Blacklisted(o) || (accept && !accept(*o))) continue;
        const float d = glm::distance(o->transform().position(), at);
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

bool Autoplayer::GoTo(engine::SceneObject* o, Goal goal, float radius) {
    goal_ = goal;
    goalObject_ = o;
    target_ = {o->transform().position(), o, radius, false};
    hasTarget_ = true;
    return true;
}

bool Autoplayer::Winter() {
    return Managers::Of(world_).seasonManager &&
           Managers::Of(world_).seasonManager->curSeason == SeasonManager::Season::WINTER;
}

bool Autoplayer::PlanQuestAndChores() {
    // A fit squirrel goes for far golden acorns before a quest of a kind it has done before.
    const std::optional<QuestKind> quest = CurrentQuestKind();
    const bool questRepeats = !quest || KindDone(*quest);
    return PlanNestRescue() || (questRepeats && Fit() && PlanGoldCorn()) || PlanQuest() || PlanHomes() ||
           PlanChildWishes() || PlanWinterFood() || PlanFamily() || PlanWolf() || PlanExplore() ||
           (Fit() && PlanGoldCorn()) || PlanStore() || PlanGoldCorn();
}

// No nest, no sleep, and without a sleep at home no new season: when the season is over or
// the nest nearly gone, branches come before everything else.
bool Autoplayer::PlanNestRescue() {
    const House* home = Managers::Of(world_).playerManager->house.get();
    const SeasonManager* seasons = Managers::Of(world_).seasonManager.get();
    const bool seasonOver = seasons && seasons->CheckSeason();
    const bool seasonEnding = seasons && seasons->curSeason_Cooldown_Mins >= 0.75f * seasons->CurrentSeasonLength();
    // A newborn sits in the nest and the nest quest waits for it: a missing nest comes before
    // the child's wishes then too.
    const ChildManager* family = Managers::Of(world_).childManager.get();
    const bool nestWanted =
        seasonOver || CurrentQuestKind() == QuestKind::CRAFT_NEST || (family && family->childStage > 0);
    const bool nestNeeded = home && ((!home->haveNest && nestWanted) ||
                                     (home->haveNest && home->nestDurability < (seasonEnding ? kSound : kBadlyWorn)));
    // Branches are few in winter: without a nest at the season's end they are sought far.
    return nestNeeded &&
           FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false, seasonOver ? kFarRange : kItemRange);
}

// What the quest on the board asks for.
bool Autoplayer::PlanQuest() {
    const std::optional<QuestKind> quest = CurrentQuestKind();
    if (!quest) return false;
    const House* home = Managers::Of(world_).playerManager->house.get();
    switch (*quest) {
        case QuestKind::COLLECT_BERRY: return FetchItem(Goal::FOOD, static_cast<int>(Resource::BERRY), true);
        case QuestKind::COLLECT_CORN: return FetchItem(Goal::FOOD, static_cast<int>(Resource::CORN), true);
        case QuestKind::COLLECT_MUSHROOM: return FetchItem(Goal::FOOD, static_cast<int>(Resource::MUSHROOM), true);
        case QuestKind::HUNT_MOUSE: return HuntFar(static_cast<int>(AIid::MOUSE));
        case QuestKind::HUNT_SNAKE: return HuntFar(static_cast<int>(AIid::SNAKE));
        case QuestKind::HUNT_SQUIRREL: return HuntFar(static_cast<int>(AIid::SQUIRREL));
        case QuestKind::HUNT_BADGER: return HuntFar(static_cast<int>(AIid::BADGER));
        case QuestKind::GET_WARM: return home && GoHome(Goal::WARM_UP);
        case QuestKind::CRAFT_NEST:
        case QuestKind::REPAIR_NEST:
            // The quest wants branches: worth a long way when none lies near.
            return FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false) ||
                   FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false, kFarRange);
        case QuestKind::COLLECT_FOOD:
        case QuestKind::WINTER_PREPARE: return FetchItem(Goal::FOOD, kAnyKind, true);
        case QuestKind::SLEEP: return home && home->haveNest && GoHome(Goal::SLEEP);
        default: return false;
    }
}

bool Autoplayer::Hunt(int prey, float within) {
    AIScript* ai = NearestCreature(prey, within);
    return ai && GoTo(&ai->sceneObject(), Goal::FIGHT, 1.6f);
}

bool Autoplayer::HuntFar(int prey) {
    if (Hunt(prey, 100)) return true;
    // None about: to the place where the nearest one rests; it comes out when the squirrel is near.
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    if (player.curHungry < player.maxHungry / 2 || player.curHealth < player.maxHealth / 2) return false;
    AIScript* ai = NearestCreature(prey, kFarHunt, true);
    return ai && GoTo(&ai->sceneObject(), Goal::FIGHT, 1.6f);
}

bool Autoplayer::Fit() const {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    return player.level >= kTouringLevel &&
           static_cast<float>(player.curHealth) >= kTouringHealth * static_cast<float>(player.maxHealth) &&
           static_cast<float>(player.curHungry) >= kTouringSatiety * static_cast<float>(player.maxHungry) &&
           !Carrying();
}

bool Autoplayer::Achieved(std::string_view id) const {
    const Achievements* achievements = Achievements::Of(Managers::Of(world_).playerManager.get());
    return achievements && achievements->IsComplete(id);
}

// A strong squirrel seeks out a wolf until one has fallen.
bool Autoplayer::PlanWolf() {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    if (player.level < kWolfHuntLevel || !Fit() || Achieved(GPGSIds::achievement_cyborg)) return false;
    return HuntFar(static_cast<int>(AIid::WOLF));
}

// Every hollow once, the first in the list first; then back to the home it had.
bool Autoplayer::PlanHomes() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    // A newborn waits in the nest to be fed; an older child comes along.
    const ChildManager* child = Managers::Of(world_).childManager.get();
    if (!player.house || Winter() || (child && child->childStage == 1)) return false;
    // The first home's nest before the tour: without one there is no sleep at home.
    if (settledHome_ < 0 && !player.house->haveNest) return false;
    if (settledHome_ < 0) settledHome_ = player.house->houseId;
    House* next = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const engine::Ref<House>& ref : player.houses) {
        House* home = ref.get();
        if (!home || home->playerVisited || !home->houseExit || Blacklisted(home)) continue;
        const float d = Flat(home->houseExit->transform().position(), Position());
        if (d < best) {
            best = d;
            next = home;
        }
    }
    if (next) return Fit() && GoHomeTo(*next, Goal::VISIT_HOME);
    if (player.house->houseId == settledHome_) return false;
    for (const engine::Ref<House>& ref : player.houses) {
        if (ref && ref->houseId == settledHome_) return GoHomeTo(*ref, Goal::VISIT_HOME);
    }
    return false;
}

// The child's wishes, after what the quest asks.
bool Autoplayer::PlanChildWishes() {
    ChildManager* child = Managers::Of(world_).childManager.get();
    if (!child || child->childStage <= 0 || !child->needsScript || Winter()) return false;
    using Need = ChildNeedsScript::ChildNeed;
    const Need need = child->needsScript->curNeed;
    const int kind = need == Need::EAT_ACORN      ? static_cast<int>(Resource::CORN)
                     : need == Need::EAT_BERRY    ? static_cast<int>(Resource::BERRY)
                     : need == Need::EAT_MUSHROOM ? static_cast<int>(Resource::MUSHROOM)
                                                  : kAnyKind;
    // A newborn sits in the nest and eats what is brought to it; any food helps it grow.
    if (child->childStage == 1 && FetchItem(Goal::CHILD_CARE, kind, true)) return true;
    if (child->childStage == 1 && kind != kAnyKind && FetchItem(Goal::CHILD_CARE, kAnyKind, true)) return true;
    if (kind != kAnyKind && FetchItem(Goal::CHILD_CARE, kind, true)) return true;
    const int prey = need == Need::ATTACK_MOUSE    ? static_cast<int>(AIid::MOUSE)
                     : need == Need::ATTACK_SNAKE  ? static_cast<int>(AIid::SNAKE)
                     : need == Need::ATTACK_BADGER ? static_cast<int>(AIid::BADGER)
                                                   : kAnyKind;
    if (prey != kAnyKind && Hunt(prey, 80)) return true;
    if (child->childStage >= 2 && (need == Need::DRINK || child->needsScript->isChildThirst)) {
        if (engine::SceneObject* w = NearestLive(scene_.water, 150)) return GoTo(w, Goal::CHILD_CARE, 0.8f);
    }
    return false;
}

// Winter: food is under the snow.
bool Autoplayer::PlanWinterFood() {
    if (!Winter()) return false;
    // Only heaps that show (they cover food); an empty heap is invisible.
    auto covers = [](const engine::SceneObject& o) {
        const auto* heap = o.FindComponent<SnowHeapScript>();
        const auto* mesh = o.FindInChildren<engine::MeshView>(true);
        return heap && !heap->digging() && mesh && mesh->enabled();
    };
    if (engine::SceneObject* heap = NearestLive(scene_.snowHeaps, kItemRange, covers))
        return GoTo(heap, Goal::SNOW_HEAP, 0.6f);
    auto collectable = [](const engine::SceneObject& o) {
        const auto* ice = o.FindComponent<IceCornScript>();
        return ice && ice->collectable() && !ice->isPicked && !ice->isBurried;
    };
    const ItemManager* items = Managers::Of(world_).itemManager.get();
    if (items && HoldsLast(QuestKind::ICE_CORN, items->curIceCorns, items->maxIceCorns)) return false;
    if (engine::SceneObject* ice = NearestLive(scene_.iceCorns, kItemRange, collectable))
        return GoTo(ice, Goal::ICE_CORN, 0.3f);
    return false;
}

// The nest first, then a mate and the food a child needs, then the nest's repairs.
bool Autoplayer::PlanFamily() {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    House* home = player.house.get();
    const ChildManager* child = Managers::Of(world_).childManager.get();
    if (home && !home->haveNest && FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false)) return true;
    // The mate when the board asks for one (its quest is drawn only while there is none), or
    // when it has not asked for long.
    if (OutsideWife::MateAvailable(world_) &&
        (CurrentQuestKind() == QuestKind::WIFE || player.level >= kMateAnywayLevel)) {
        if (engine::SceneObject* wife = NearestLive(scene_.wives, 1e6f)) return GoTo(wife, Goal::MATE, 0.6f);
    }
    const bool wantChild = home && player.haveWife && child && child->childStage == 0 && !Winter();
    if (wantChild && home->IsFamilyHome() && home->HoldsShareForChild()) return GoHome(Goal::CHILD);
    if (home && home->haveNest && home->nestDurability < kBadlyWorn &&
        FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false))
        return true;
    if (wantChild && FetchItem(Goal::FOOD, kAnyKind, true)) return true;
    return home && home->haveNest && home->nestDurability < kWorn &&
           FetchItem(Goal::BRANCH, static_cast<int>(Resource::BRANCH), false);
}

bool Autoplayer::PlanStore() {
    const House* home = Managers::Of(world_).playerManager->house.get();
    return home && home->curFood < home->maxFood && FetchItem(Goal::FOOD, kAnyKind, true);
}

// Golden acorns: on the ground near by, and anywhere (in the trees too) for the quest or a
// squirrel fit for the way. One in a tree is reached by running into its trunk and climbing.
bool Autoplayer::PlanGoldCorn() {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    if (HoldsLast(QuestKind::GOLD_CORN, player.curGoldCorns, player.maxGoldCorns)) return false;
    const float y = Position().y;
    const bool far = CurrentQuestKind() == QuestKind::GOLD_CORN || Fit();
    auto wanted = [y, far](const engine::SceneObject& o) {
        const auto* corn = o.FindComponent<GoldCorn>();
        return corn && !corn->isPiked && (far || std::fabs(o.transform().position().y - y) < 3.0f);
    };
    engine::SceneObject* corn = NearestLive(scene_.goldCorns, far ? 1e6f : 80.0f, wanted);
    return corn && GoTo(corn, Goal::GOLD_CORN, 0.3f);
}

// Off a trunk's top or a height: the wings open once the fall has begun.
void Autoplayer::Glide(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const PlayerMove* move = player.playerMove.get();
    if (!move || player.insideHouse) return;
    airborneFrames_ = !move->grounded && !move->hitGround ? airborneFrames_ + 1 : 0;
    if (airborneFrames_ >= kFallFrames && !move->WingsShown()) Tap(frame, "Jump");
}

// Regions not seen yet.
bool Autoplayer::PlanExplore() {
    // A region is gone once explored; one reached without that is left for a while.
    const bool exploreWanted = CurrentQuestKind() == QuestKind::EXPLORE;
    const auto unexplored = std::count_if(scene_.regions.begin(), scene_.regions.end(), [this](const auto& ref) {
        const auto* region = ref ? ref->template FindComponent<ExploreRegion>() : nullptr;
        return region && !Achieved(region->achieveId);
    });
    if (HoldsLast(QuestKind::EXPLORE, static_cast<int>(scene_.regions.size() - unexplored),
                  static_cast<int>(scene_.regions.size())))
        return false;
    engine::SceneObject* region = NearestLive(scene_.regions, exploreWanted || Fit() ? 1e6f : 150.0f);
    return region && GoTo(region, Goal::EXPLORE, 4);
}

// --- Acting ---

void Autoplayer::SteerTo(const Target& target, engine::InputFrame& frame) {
    PlayerManager& player = *Managers::Of(world_).playerManager;
    const PlayerScript& script = *player.playerScript;
    const PlayerMove* move = player.playerMove.get();
    if (!steering_.hasTarget() || glm::distance(steering_.target(), target.position) > 1.0f) {
        const float distance = Flat(target.position, Position());
        steering_.giveUpSeconds = std::max(25.0f, distance / 4.0f + 20.0f);
    }
    steering_.SetTarget(target.position, target.radius, target.direct);
    AutoplaySteering::Body body{script.transform().position(), script.transform().forward(),
                                move && move->treeClimbEnabled};
    const AutoplaySteering::Output out = steering_.Steer(body, navigation_, world_.time().frameTime());
    frame.axes["Horizontal"] = out.horizontal;
    frame.axes["Vertical"] = out.vertical;
    if (steering_.gaveUp()) GiveUp();
}

void Autoplayer::ActOnGoal(engine::InputFrame& frame) {
    if (!hasTarget_) {
        ActInPlace(frame);
        return;
    }
    if (goal_ == Goal::FIGHT && Bite(frame)) return;
    // Stepping away from a door that did not offer the way in, to come to it anew.
    const bool stepAway = target_.home && frame_ < doorBackOffUntil_;
    SteerTo(stepAway ? Target{doorBackOffPoint_, nullptr, 0.5f, true} : target_, frame);
    ActOnTheWay(frame);
    switch (goal_) {
        case Goal::SLEEP: ActInside(frame, static_cast<int>(Special::SLEEP)); break;
        case Goal::CHILD: ActInside(frame, static_cast<int>(Special::CHILD_CREATE)); break;
        case Goal::LEAVE_HOME: ActLeaveHome(frame); break;
        case Goal::FOOD:
        case Goal::BRANCH: ActFetch(frame); break;
        case Goal::EAT: ActEat(frame); break;
        case Goal::CHILD_CARE: ActChildCare(frame); break;
        case Goal::DRINK: ActSpecial(frame, static_cast<int>(Special::DRINK)); break;
        case Goal::MATE: ActSpecial(frame, static_cast<int>(Special::FAMILY_CREATE)); break;
        case Goal::SNOW_HEAP: ActSpecial(frame, static_cast<int>(Special::SNOW_HEAP)); break;
        default: break;
    }
    CheckArrival();
}

bool Autoplayer::GoalInReach(const std::vector<engine::Ref<engine::SceneObject>>& list) const {
    const engine::SceneObject* wanted = goalObject_.get();
    for (const auto& ref : list)
        if (ref.get() && ref.get() == wanted) return true;
    return false;
}

// No way to go: what is done where it stands.
void Autoplayer::ActInPlace(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    Idle(frame);
    switch (goal_) {
        case Goal::STORE:
            if (player.insideHouse && Carrying()) Tap(frame, "Pick");
            break;
        case Goal::EAT:
            // Carried food, or inside a home the store.
            if ((Carrying() && CarriedIsFood()) || player.insideHouse) Tap(frame, "Eat");
            break;
        default: break;
    }
}

// Close enough to the prey: faces it and bites; false while it is still to be reached.
bool Autoplayer::Bite(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const engine::Vector3 at = Position();
    const float d = Flat(target_.position, at);
    if (AIScript* ai = goalObject_ ? goalObject_->FindComponent<AIScript>() : nullptr)
        target_.position = ai->transform().position();
    if (d >= player.attackRange * 0.75f) return false;
    const float error =
        AutoplaySteering::HeadingError(at, player.playerScript->transform().forward(), target_.position);
    const AutoplaySteering::Output rest = steering_.Rest();
    frame.axes["Horizontal"] = std::clamp(error / 40.0f, -1.0f, 1.0f);
    frame.axes["Vertical"] = rest.vertical;
    if (std::fabs(error) < 30) Tap(frame, "Attack");
    return true;
}

// Whatever the goal: a home's door, a snack in reach, the child left behind.
void Autoplayer::ActOnTheWay(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    if (target_.home && !player.insideHouse && player.playerScript->curTargetHouse &&
        SpecialShows(static_cast<int>(Special::ENTER_HOME)))
        Tap(frame, "Special");
    WaitAtDoor();
    // Food in reach is eaten on the way; food carried home only when really hungry.
    const float satiety = static_cast<float>(player.curHungry) / static_cast<float>(std::max(1, player.maxHungry));
    const bool forTheStore = goal_ == Goal::FOOD || goal_ == Goal::STORE || goal_ == Goal::CHILD_CARE;
    if (!player.insideHouse && SnackInReach() && satiety < (forTheStore ? kStarving : 0.5f)) Tap(frame, "Eat");
    // A young child left at home is called out to come along.
    if (const ChildManager* child = Managers::Of(world_).childManager.get();
        child && child->childStage >= 2 && !player.insideHouse &&
        (child->state == ChildScript::ChildState::NEST_SITTING || child->state == ChildScript::ChildState::DISABLED))
        Tap(frame, "ChildCall");
}

// At a home's door without the button to go in (a sleep or a fall there hid it): after a while
// a few steps away from the trunk, so that the entrance notices the squirrel anew.
void Autoplayer::WaitAtDoor() {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const auto* home = static_cast<const House*>(target_.key);
    if (!target_.home || !home || player.insideHouse || !steering_.arrived() ||
        SpecialShows(static_cast<int>(Special::ENTER_HOME))) {
        doorWaitFrames_ = 0;
        return;
    }
    if (++doorWaitFrames_ <= kExitWaitFrames) return;
    doorWaitFrames_ = 0;
    engine::Vector3 away = target_.position - home->transform().position();
    away.y = 0;
    if (glm::length(away) < 1e-3f) away = engine::Vector3(1, 0, 0);
    doorBackOffPoint_ = target_.position + glm::normalize(away) * 3.0f;
    doorBackOffUntil_ = frame_ + kBackOffFrames;
}

// Inside the home, the context button once it offers `state` (the nest's sleep, the child).
void Autoplayer::ActInside(engine::InputFrame& frame, int state) {
    if (Managers::Of(world_).playerManager->insideHouse && SpecialShows(state)) Tap(frame, "Special");
}

void Autoplayer::ActSpecial(engine::InputFrame& frame, int state) {
    if (SpecialShows(state)) Tap(frame, "Special");
}

void Autoplayer::ActLeaveHome(engine::InputFrame& frame) {
    if (SpecialShows(static_cast<int>(Special::EXIT_HOME))) {
        Tap(frame, "Special");
        exitWaitFrames_ = 0;
        return;
    }
    if (!steering_.arrived() || frame_ < backOffUntil_ || ++exitWaitFrames_ <= kExitWaitFrames) return;
    // Standing in the way out without its button: a step back into the hollow first.
    exitWaitFrames_ = 0;
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const House* home = player.house.get();
    const engine::Vector3 entry = home && home->houseEnter ? home->houseEnter->transform().position() : Position();
    engine::Vector3 back = entry - target_.position;
    back.y = 0;
    backOffPoint_ = glm::length(back) > 0.5f ? entry : Position() - player.playerScript->transform().forward() * 2.0f;
    backOffUntil_ = frame_ + kBackOffFrames;
    nextScan_ = frame_;
}

void Autoplayer::ActFetch(engine::InputFrame& frame) {
    if (GoalInReach(Managers::Of(world_).playerManager->playerScript->items)) Tap(frame, "Pick");
}

void Autoplayer::ActEat(engine::InputFrame& frame) {
    // A branch in the mouth must be put down first; carried food is eaten first.
    if (GoalInReach(Managers::Of(world_).playerManager->playerScript->foods))
        Tap(frame, Carrying() && !CarriedIsFood() ? "Pick" : "Eat");
}

void Autoplayer::ActChildCare(engine::InputFrame& frame) {
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    const PlayerScript& script = *player.playerScript;
    // Food the child wants is picked up first, then carried to it.
    if (!Carrying() && GoalInReach(script.items)) Tap(frame, "Pick");
    if (player.insideHouse && SpecialShows(static_cast<int>(Special::CHILD_EAT))) Tap(frame, "Special");
    WindowManager* windows = Managers::Of(world_).windowManager.get();
    if (windows && Live(windows->childSpecialButton.get())) Tap(frame, "ChildSpecial");
    if (WindowGame* hud = windows ? windows->game() : nullptr;
        hud && hud->childEatButton && Live(&hud->childEatButton->sceneObject()) && hud->childEatButton->IsUsable() &&
        GoalInReach(script.foods))
        Tap(frame, "ChildEat");
}

// Arrived where an errand's item, water or heap is, but nothing comes of it: the target is
// out of reach in some way (under the bank, behind a root) and is left alone for a while.
void Autoplayer::CheckArrival() {
    const bool errand = goal_ == Goal::DRINK || goal_ == Goal::MATE || goal_ == Goal::SNOW_HEAP ||
                        goal_ == Goal::FOOD || goal_ == Goal::BRANCH || goal_ == Goal::EAT ||
                        goal_ == Goal::GOLD_CORN || goal_ == Goal::ICE_CORN || goal_ == Goal::EXPLORE;
    arrivedFrames_ = errand && steering_.arrived() ? arrivedFrames_ + 1 : 0;
    if (arrivedFrames_ > kFruitlessFrames) {
        arrivedFrames_ = 0;
        GiveUp();
        return;
    }
    if (steering_.arrived() && (goal_ == Goal::WANDER || goal_ == Goal::FLEE || goal_ == Goal::EXPLORE)) {
        wanderUntil_ = 0;
        nextScan_ = frame_;
    }
}

void Autoplayer::CancelStaleQuest(engine::InputFrame& frame) {
    QuestSpawner* spawner = QuestContext(world_).Spawner();
    IQuest* quest = spawner ? spawner->curQuest : nullptr;
    if (!quest) return;
    const int progress = quest->curQuestProgress();
    if (quest != questSeen_) ++kindsOffered_[spawner->curQuestIndex];
    if (quest != questSeen_ || progress != questProgressSeen_) {
        questSeen_ = quest;
        questProgressSeen_ = progress;
        questSince_ = frame_;
        return;
    }
    // A quest that has not moved for minutes is given up, as a player would.
    if (frame_ - questSince_ > kStaleQuestFrames) Tap(frame, "QuestCancel");
}

void Autoplayer::CancelForVariety(engine::InputFrame& frame) {
    QuestSpawner* spawner = QuestContext(world_).Spawner();
    if (!spawner || !spawner->curQuest || frame_ % kScanFrames != 0) return;
    const int current = spawner->curQuestIndex;
    const PlayerManager& player = *Managers::Of(world_).playerManager;
    // Gathering for the store is asked for only up to level 2.
    const bool lowLevelQuestWaits = player.level <= 2 && !KindDone(QuestKind::COLLECT_FOOD) &&
                                    CurrentQuestKind() != QuestKind::COLLECT_FOOD &&
                                    CurrentQuestKind() != QuestKind::FIND_HOME;
    if (lowLevelQuestWaits || NewKindDrawable(current)) Tap(frame, "QuestCancel");
}

bool Autoplayer::NewKindDrawable(int currentIndex) const {
    if (!kindsDone_.contains(currentIndex)) return false;
    const QuestManager* quests = Managers::Of(world_).questManager.get();
    const QuestSpawner* spawner = quests ? quests->questSpawner.get() : nullptr;
    if (!spawner) return false;
    QuestContext context(world_);
    for (int i = 0; i < quests->count(); ++i) {
        if (kindsDone_.contains(i) || static_cast<std::size_t>(i) >= spawner->questSpawnChances.size() ||
            spawner->questSpawnChances[static_cast<std::size_t>(i)] <= 0)
            continue;
        auto offered = kindsOffered_.find(i);
        if (offered != kindsOffered_.end() && offered->second >= kMostOffers) continue;
        if (context.KindSatisfiable(i)) return true;
    }
    return false;
}

void Autoplayer::Poll(std::int64_t frameCount, engine::InputFrame& frame) {
    frame_ = frameCount;
    WindowManager* windows = Managers::Of(world_).windowManager.get();
    PlayerManager* player = Managers::Of(world_).playerManager.get();
    if (!windows) {
        goal_ = Goal::MENU;
        activity_ = "starting";
        Idle(frame);
        return;
    }
    if (!listening_) {
        // What the board shows on a completion: which kinds have been done.
        questRewarded_ = QuestNews::Of(world_).QuestRewarded.Connect({this, &Autoplayer::OnQuestRewarded});
        listening_ = true;
    }
    if (WorkWindows(*windows, frame)) return;
    if (!player || !player->playerScript || !player->dataLoadComplete) {
        Idle(frame);
        return;
    }
    if (windows->levelName != sceneName_ || frame_ >= nextRefresh_) RefreshScene(windows->levelName);
    if (player->sleeping || player->isDead || player->actionPause) {
        // An action or a sleep runs; the stick rests.
        Idle(frame);
        if (player->sleeping) activity_ = "sleeping";
        return;
    }
    if (frame_ >= nextScan_ || goal_ == Goal::NONE || goal_ == Goal::MENU || goal_ == Goal::WAIT) Scan();
    ActOnGoal(frame);
    Glide(frame);
    CancelStaleQuest(frame);
    CancelForVariety(frame);
    PostScoresNow(frame);
}
