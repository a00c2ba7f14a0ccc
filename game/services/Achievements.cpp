/*
 * Listens to the world's achievement events and turns them into unlocks, one-step increments and
 * skin awards. An event passes PlayersTracker, then HandleEvent, then CheckAll, which grants the
 * final achievement once the others are complete. Init has to load the list first, because Unlock
 * and Advance do nothing until Granting finds a signed-in client, a service and that list. The
 * list doubles as a local record: Unlock marks an entry complete in it, so later checks see the
 * change without another load. Flights are judged twice, by distance when they end and by time in
 * a separate task.
 */
#include "game/services/Achievements.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/AchievementEvents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIid.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/IGamesService.h"
#include "game/player/House.h"
#include "game/world/ItemManager.h"

namespace {

// Gives a pointer into the event's value, or null when it is empty or holds another type. The
// match is exact: a string literal stored as const char* is not found as std::string.
template <class T>
const T* ValueAs(const std::any& value) {
    return std::any_cast<T>(&value);
}

}  // namespace

void Achievements::Visit(engine::FieldVisitor& v) {
    v.Field("achievement_aceDistance", achievement_aceDistance);
    v.Field("achievement_glider_timeToAchieve", achievement_glider_timeToAchieve);
    v.Field("achievement_newbie_Level", achievement_newbie_Level);
    v.Field("achievement_experienced_Level", achievement_experienced_Level);
    v.Field("achievement_oldtimer_Level", achievement_oldtimer_Level);
    v.Field("achievement_squaddie_Kills", achievement_squaddie_Kills);
    v.Field("achievement_soldier_Kills", achievement_soldier_Kills);
    v.Field("achievement_veteran_Kills", achievement_veteran_Kills);
    v.Field("achievement_gatherer_FoodPieces", achievement_gatherer_FoodPieces);
    v.Field("achievement_gourmet_FoodPieces", achievement_gourmet_FoodPieces);
    v.Field("achievement_guttler_FoodPieces", achievement_guttler_FoodPieces);
}

Achievements* Achievements::Current(engine::World& world) {
    PlayerManager* player = Managers::Of(world).playerManager.get();
    GPScript* client = player ? player->gpScript.get() : nullptr;
    return client ? client->FindComponent<Achievements>() : nullptr;
}

GPScript* Achievements::Client() const { return FindComponent<GPScript>(); }

// Several trackers may be connected to the same world's events; this test lets just the one beside
// the player's client act, so an event is not granted twice.
bool Achievements::PlayersTracker() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const GPScript* client = player ? player->gpScript.get() : nullptr;
    return client && client->FindComponent<Achievements>() == this;
}

void Achievements::OnCreate() {
    events_ = AchievementEvents::Of(world()).Happened.Connect([this](AchievementsEvent e, const std::any& value1) {
        // Tested at each event and not once at connection, since the player's client can be set or
        // replaced later.
        if (!PlayersTracker()) return;
        HandleEvent(e, value1);
        CheckAll();
    });
}

IGamesService* Achievements::Service() const {
    const GPScript* client = Client();
    return client ? client->service() : nullptr;
}

// The common gate for grants. Code that also awards a skin asks it first, because MarkSkinOwned
// has no such check of its own.
bool Achievements::Granting() const {
    const GPScript* client = Client();
    return client && client->authenticated && achieves.has_value() && Service();
}

// An id that is not in the list, or a list not loaded yet, counts as incomplete.
bool Achievements::IsComplete(std::string_view id) const {
    if (!achieves) return false;
    auto it = achieves->find(std::string(id));
    return it != achieves->end() && it->second.percentCompleted >= 100;
}

void Achievements::Init() {
    GPScript* client = Client();
    if (client && client->authenticated && Service()) {
        Service()->LoadAchievements([this](std::vector<AchievementRecord> list) {
            // Built aside and then swapped in whole, so entries from an earlier load do not
            // linger. If an id comes twice, the later record wins.
            std::map<std::string, AchievementRecord> loaded;
            for (AchievementRecord& r : list) loaded[r.id] = std::move(r);
            achieves = std::move(loaded);
            achievesLoaded = true;
        });
    }
    // Set whether or not a list was requested, and without waiting for the callback;
    // achievesLoaded is what tells that the list has arrived.
    if (client) client->authEnd = true;
}

void Achievements::Unlock(std::string_view id) {
    if (!Granting()) return;
    auto it = achieves->find(std::string(id));
    if (it == achieves->end()) return;
    // Recorded locally before the report, so that CheckAll and the region test count this unlock
    // within the same event.
    it->second.percentCompleted = 100;
    Service()->ReportProgress(it->second.id, 100, {});
}

// Adds one step on the service but leaves the local percentage as it is, so the new progress does
// not show in IsComplete until the list is loaded again.
void Achievements::Advance(std::string_view id) {
    if (!Granting() || !achieves->contains(std::string(id))) return;
    Service()->Increment(std::string(id), 1, {});
}

void Achievements::MarkSkinOwned(const char* skin) {
    if (IGameScreen* screen = IGameScreen::Of(world())) screen->AwardSkin(skin);
}

bool Achievements::HudShown() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen && screen->HudShown();
}

void Achievements::HandleEvent(AchievementsEvent e, const std::any& value1) {
    switch (e) {
        case AchievementsEvent::FLY_START:
            // Without a position in the event, the start of the previous flight stays in place.
            if (const auto* at = ValueAs<engine::Vector3>(value1)) flyStartPos = *at;
            flyDistStarted = true;
            if (HudShown()) {
                // The old timer is stopped first; two running at once would both add to
                // secondsFly.
                StopTask(flyTimer_);
                flyTimer_ = StartTask(FlyTimeState());
            }
            break;
        case AchievementsEvent::FLY_END:
            if (flyDistStarted) {
                flyDistStarted = false;
                if (const auto* at = ValueAs<engine::Vector3>(value1)) flyEndPos = *at;
                // The straight line between start and end counts, not the path flown. With the
                // default of 5, an offset of 3 across and 4 down is just enough.
                if (engine::Distance(flyStartPos, flyEndPos) >= achievement_aceDistance)
                    Unlock(GPGSIds::achievement_ace);
            }
            // FlyTimeState sees the cleared flag when it next wakes, leaves its loop and judges
            // the time.
            flyTimeStarted = false;
            break;
        case AchievementsEvent::GOLD_CORN: GoldCorns(); break;
        case AchievementsEvent::FAMILY_CREATED: Unlock(GPGSIds::achievement_family); break;
        case AchievementsEvent::ENEMY_DEFEAT:
            // Checked here so that the skin is not awarded when the achievement itself could not
            // be granted.
            if (!Granting()) break;
            if (const auto* kind = ValueAs<AIid>(value1); kind && *kind == AIid::WOLF) {
                MarkSkinOwned("skin_terminator");
                Unlock(GPGSIds::achievement_cyborg);
            }
            Advance(GPGSIds::achievement_squaddie);
            Advance(GPGSIds::achievement_soldier);
            Advance(GPGSIds::achievement_veteran);
            break;
        case AchievementsEvent::HOUSE_VISITED: {
            PlayerManager* player = Managers::Of(world()).playerManager.get();
            if (!player) break;
            bool all = true;
            for (const auto& house : player->houses) {
                if (!house || !house->playerVisited) {
                    all = false;
                    break;
                }
                Unlock(GPGSIds::achievement_home_sweet_home);
            }
            if (all) Unlock(GPGSIds::achievement_homes_sweet_homes);
            break;
        }
        case AchievementsEvent::LEVEL_UP: {
            const PlayerManager* player = Managers::Of(world()).playerManager.get();
            const int level = player ? player->level : 0;
            // Separate tests, not a chain: with the default thresholds, reaching level 20 unlocks
            // the first two, even if the level-up at 5 went ungranted.
            if (level >= achievement_newbie_Level) Unlock(GPGSIds::achievement_newbie);
            if (level >= achievement_experienced_Level) Unlock(GPGSIds::achievement_experienced);
            if (level >= achievement_oldtimer_Level) Unlock(GPGSIds::achievement_oldtimer);
            break;
        }
        case AchievementsEvent::FOOD_EATED: Eat(); break;
        case AchievementsEvent::REGION_EXPLORED: {
            const auto* id = ValueAs<std::string>(value1);
            // The event carries the achievement id of the region itself. Unlocking it before the
            // loop lets the last region found complete the set at once.
            if (id && !id->empty()) Unlock(*id);
            bool all = true;
            for (std::string_view region : GPGSIds::regions) all = all && IsComplete(region);
            if (all) Unlock(GPGSIds::achievement_explorer);
            break;
        }
        case AchievementsEvent::ICE_CORN: IceCorns(); break;
        case AchievementsEvent::DIGGED: {
            const ItemManager* items = Managers::Of(world()).itemManager.get();
            if (items && items->curDigged >= 20) Unlock(GPGSIds::achievement_snowthrower);
            break;
        }
        case AchievementsEvent::CHILD_GROW: Unlock(GPGSIds::achievement_raise_a_child); break;
        case AchievementsEvent::WINTER_PASSED: Unlock(GPGSIds::achievement_siberian_squirrel); break;
    }
}

engine::Task Achievements::FlyTimeState() {
    secondsFly = 0;
    flyTimeStarted = true;
    // Hiding the HUD ends the count just as landing does, and the time reached so far is still
    // judged.
    while (flyTimeStarted && HudShown()) {
        // A step is added before its wait, so the sum runs slightly ahead: landing 0.5 seconds
        // after the start, with exact waits, gives 0.6.
        secondsFly += 0.2f;  // a single-precision sum, as the glide's own count is
        co_await engine::Seconds(0.2);
    }
    if (secondsFly >= achievement_glider_timeToAchieve) Unlock(GPGSIds::achievement_glider);
}

void Achievements::Eat() {
    Advance(GPGSIds::achievement_gatherer);
    Advance(GPGSIds::achievement_gourmet);
    Advance(GPGSIds::achievement_guttler);
}

void Achievements::GoldCorns() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    // The total comes from the player and not from the event, so a later call still grants what
    // was reached while signed out.
    if (!Granting() || !player || player->curGoldCorns < 30) return;
    MarkSkinOwned("skin_gold");
    Unlock(GPGSIds::achievement_gold_rush);
}

void Achievements::IceCorns() {
    const ItemManager* items = Managers::Of(world()).itemManager.get();
    if (!Granting() || !items || items->curIceCorns < items->maxIceCorns) return;
    MarkSkinOwned("skin_ice");
    Unlock(GPGSIds::achievement_ice_rush);
}

void Achievements::CheckAll() {
    if (!Granting()) return;
    for (const auto& [id, record] : *achieves) {
        // The final achievement is left out of the test; otherwise it would wait for its own
        // completion.
        if (id != GPGSIds::achievement_lord_of_the_forest && record.percentCompleted < 100) return;
    }
    Unlock(GPGSIds::achievement_lord_of_the_forest);
}

// Raises the event for the world's listeners; the second value is dropped here.
void Achievements::EventAction(engine::World& world, AchievementsEvent e, std::any value1, std::any) {
    AchievementEvents::Of(world).Happened.Raise(e, value1);
}

std::function<void(AchievementsEvent, std::any, std::any)> Achievements::EventActionFor(engine::World& world) {
    // The function keeps a bare pointer to the world, so it must not be called after that world is
    // gone.
    return [world = &world](AchievementsEvent e, std::any value1, std::any value2) {
        EventAction(*world, e, std::move(value1), std::move(value2));
    };
}

// These direct entries bypass the event, so CheckAll does not follow them; AllAchieve runs it
// separately.
void Achievements::EatAchieve(engine::World& world) {
    if (Achievements* a = Current(world)) a->Eat();
}

void Achievements::AllAchieve(engine::World& world) {
    if (Achievements* a = Current(world)) a->CheckAll();
}

void Achievements::GoldCornsAchieve(engine::World& world) {
    if (Achievements* a = Current(world)) a->GoldCorns();
}

void Achievements::IceCornAchieve(engine::World& world) {
    if (Achievements* a = Current(world)) a->IceCorns();
}
