/*
 * Holds the player's needs, level, acorns and skin effects, and carries them between the live
 * scene and the save record. Init subscribes to scene loads; each load of the menu or a game scene
 * reads the record and applies it, and a game scene then gets its objects bound, homes filled,
 * squirrel placed, skin worn and quest resumed, in that order. Saving runs the other way through
 * BuildSaveRecord, which works differently for game scenes and the menu. Tables of member links
 * drive both directions, so the table a value sits in decides when it is applied and written.
 * Changes to the needs are clamped and announced through events.
 */
#include "game/player/PlayerManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>

#include "engine/app/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementEvents.h"
#include "game/core/ImplementationLookup.h"
#include "game/core/Managers.h"
#include "game/core/save/WholeGameSaver.h"
#include "game/core/save/PlayerSaveConversions.h"
#include "game/core/save/PosixSaveFileSystem.h"
#include "game/world/IGameScreen.h"
#include "game/world/ISoundEffects.h"
#include "game/player/IPlayerHud.h"
#include "game/player/IPlayerSettings.h"
#include "game/player/GamesSignIn.h"
#include "game/player/RewardedAds.h"
#include "game/player/ISkinStore.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/GoldCorn.h"
#include "game/player/House.h"
#include "game/world/FamilyChild.h"
#include "game/world/QuestBoard.h"
#include "game/world/SeasonManager.h"
#include "game/world/SnowHeapScript.h"

namespace {

// Levels beyond this in a save are treated as this one: the level-up loop stays short and
// the derived statistics stay far from overflowing.
constexpr int kMaxAppliedLevel = 100000;

// Converting an out-of-range or NaN double to int is undefined, and std::clamp does not remove
// NaN, so NaN is caught first. Callers add in double and convert here: 2,000,000,000 plus
// 1,000,000,000 ends at 2,147,483,647 instead of overflowing.
int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

engine::Renderer* RendererOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->FindInChildren<engine::Renderer>(true) : nullptr;
}

void SetText(engine::Text* label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetMainTexture(const engine::Ref<engine::SceneObject>& object, const std::string& texture) {
    engine::Renderer* renderer = RendererOf(object);
    // An empty texture name leaves the present texture on.
    if (renderer && !texture.empty()) renderer->material().mainTexture = texture;
}

// The saved quest goes on with its progress; without one the quest board prepares the next.
void RestoreQuest(engine::World& world, PlayerManager& player) {
    IQuestBoard* quests = QuestBoard::Of(world);
    if (!quests || !quests->HasBoard()) return;
    const auto& record = player.loadedData;
    // A negative quest id stands for no quest, the same mark WriteQuest goes by.
    if (record && record->curQuestId >= 0) {
        quests->LoadQuest(record->curQuestId, record->curQuestProgress, record->neededQuestProgress);
    } else {
        player.StartTask(quests->Prepare());
    }
}

// The board's current quest; without a board in the scene the record keeps what it carried.
void WriteQuest(engine::World& world, PlayerManager::SaveData& record) {
    IQuestBoard* quests = QuestBoard::Of(world);
    if (!quests || !quests->HasBoard()) return;
    const IQuestBoard::SavedQuest quest = quests->SaveState();
    record.curQuestId = quest.id;
    // With no quest the progress is written as zero, so stale numbers do not travel with a
    // negative id.
    record.curQuestProgress = quest.id >= 0 ? quest.curProgress : 0;
    record.neededQuestProgress = quest.id >= 0 ? quest.neededProgress : 0;
}

}  // namespace

// The default action forwards the event and its first value and drops the second. The world is
// asked for when the event is raised, not during construction.
PlayerManager::PlayerManager()
    : achieveEventAction([this](AchievementsEvent e, std::any value1, std::any) {
          AchievementEvents::Of(world()).Happened.Raise(e, value1);
      }) {}

void PlayerManager::OnCreate() {
    // What is registered is a function, not this object: it reads playerManager from the Managers
    // it is handed, so the answer follows whatever is set there.
    ImplementationLookup<IWorldPlayer>::Set(world(),
                                            [](Managers& m) -> IWorldPlayer* { return m.playerManager.get(); });
}

engine::Transform* PlayerManager::Body() const {
    const PlayerScript* script = playerScript.get();
    return script ? &script->transform() : nullptr;
}

engine::Transform* PlayerManager::PickSlot() const { return slotToPick ? &slotToPick->transform() : nullptr; }

engine::Transform* PlayerManager::DropSlot() const { return slotToDrop ? &slotToDrop->transform() : nullptr; }

SnowHeapScript* PlayerManager::SnowHeapInReach() const {
    const PlayerScript* script = playerScript.get();
    return script ? script->snowHeap.get() : nullptr;
}

void PlayerManager::SetSnowHeapInReach(SnowHeapScript* heap) {
    if (PlayerScript* script = playerScript.get()) script->snowHeap = heap;
}

engine::ParticleSystem* PlayerManager::IceCornParticle() const {
    const PlayerScript* script = playerScript.get();
    return script ? script->iceCornParticle.get() : nullptr;
}

void PlayerManager::TellAchievement(AchievementsEvent e, std::any value1) {
    if (achieveEventAction) achieveEventAction(e, std::move(value1), {});
}

RewardedAds* PlayerManager::Ads() const { return adScript.get(); }

const GamesSignIn* PlayerManager::SignIn() const { return gpScript.get(); }

void PlayerManager::Visit(engine::FieldVisitor& v) {
    v.Field("gpScript", gpScript);
    v.Field("adScript", adScript);
    v.Field("useCheckSum", useCheckSum);
    v.Field("clearSave", clearSave);
    v.Field("playerStartPos", playerStartPos);
    v.Field("maxGoldCorns", maxGoldCorns);
    v.Field("foodForChild", foodForChild);
    v.Field("levelRequiredForWife", levelRequiredForWife);
    v.Field("expMultiplier", expMultiplier);
    v.Field("foodChanceInc", foodChanceInc);
    v.Field("branchChanceInc", branchChanceInc);
    v.Field("foodStoreQualityInc", foodStoreQualityInc);
    v.Field("beastAggressionEnabled", beastAggressionEnabled);
    v.Field("attackMultiplier", attackMultiplier);
    v.Field("freezeResist", freezeResist);
    v.Field("itemSpawnRadius", itemSpawnRadius);
    v.Field("houseDurabilityPerSleep", houseDurabilityPerSleep);
    v.Field("houseDurabilityPerEnter", houseDurabilityPerEnter);
    v.Field("foodFromHeapMultiplier", foodFromHeapMultiplier);
    v.Field("foodHeapStartScale", foodHeapStartScale);
    v.Field("foodHeapEndScale", foodHeapEndScale);
    v.Field("foodHeapStartTile", foodHeapStartTile);
    v.Field("foodHeapEndTile", foodHeapEndTile);
    v.Field("diggingSpeed", diggingSpeed);
    v.Field("attackRange", attackRange);
    v.Field("attackInterval", attackInterval);
    v.Field("expForSleep", expForSleep);
    v.Field("expForEat", expForEat);
    v.Field("expForDrink", expForDrink);
    v.Field("expForCollect", expForCollect);
    v.Field("expForGoldCorn", expForGoldCorn);
    v.Field("expForAdvertisement", expForAdvertisement);
    v.Field("acornForAdvertisement", acornForAdvertisement);
    v.Field("curHungry", curHungry);
    v.Field("maxHungry", maxHungry);
    v.Field("curHealth", curHealth);
    v.Field("maxHealth", maxHealth);
    v.Field("healthPerLevel", healthPerLevel);
    v.Field("curExp", curExp);
    v.Field("maxExp", maxExp);
    v.Field("maxExpPerLevel", maxExpPerLevel);
    v.Field("level", level);
    v.Field("curSleep", curSleep);
    v.Field("maxSleep", maxSleep);
    v.Field("sleepOutside", sleepOutside);
    v.Field("sleepInsideHouse", sleepInsideHouse);
    v.Field("sleepInsideNest", sleepInsideNest);
    v.Field("sleepEnableValue", sleepEnableValue);
    v.Field("attackDamage", attackDamage);
    v.Field("attackPerLevel", attackPerLevel);
    v.Field("hungryIncInterval", hungryIncInterval);
    v.Field("hungryIncValue", hungryIncValue);
    v.Field("sleepIncInterval", sleepIncInterval);
    v.Field("sleepIncValue", sleepIncValue);
    v.Field("healthLostValue", healthLostValue);
    v.Field("drinkWaterInterval", drinkWaterInterval);
    v.Field("drinkWaterSatietyPercent", drinkWaterSatietyPercent);
    v.Field("freezeStats", freezeStats);
}

const std::string& PlayerManager::Folder() const { return world().application().dataFolder(); }

// Made afresh for each call. A file system set in fileSystem_ takes precedence over the durable
// POSIX one.
PlayerSaveFiles PlayerManager::Files() const {
    return PlayerSaveFiles(fileSystem_ ? *fileSystem_ : PosixSaveFileSystem::Durable(), &world().clock());
}

bool PlayerManager::InMenu() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen && screen->LevelShown() == "Menu";
}

// Without a screen both this and InMenu are false. BuildSaveRecord then takes the menu branch,
// while Stores and UpdateTotalCorn use the live homes.
bool PlayerManager::InGameScene() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen && IGameScreen::IsGameScene(screen->LevelShown());
}

bool PlayerManager::InSummerScene() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    return screen && Managers::Of(world()).seasonManager &&
           screen->LevelShown() == Managers::Of(world()).seasonManager->seasonScenes[0];
}

void PlayerManager::RaiseAchievement(AchievementsEvent e) {
    if (achieveEventAction) achieveEventAction(e, {}, {});
}

void PlayerManager::Init() {
    // Has to come before the first load, which raises these values by the saved level.
    CaptureBaseValues();
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { Load(scene, mode); });
}

// Only the first call stores anything; later ones must not, as the fields by then include levels
// and skin bonuses. With a base health of 100 and 10 per level, a second capture at level 5 would
// take 140 as the level-one value, and the next load would build up to 180.
void PlayerManager::CaptureBaseValues() {
    if (!levelOne_) levelOne_ = LevelOneStats{maxExp, maxHealth, attackDamage};
    if (!skinFree_) {
        skinFree_ = SkinFreeValues{expMultiplier,          foodChanceInc,    branchChanceInc, foodStoreQualityInc,
                                   beastAggressionEnabled, attackMultiplier, freezeResist};
    }
}

// ---- Scene load ----

void PlayerManager::Load(const engine::Scene&, engine::LoadMode) {
    const IGameScreen* screen = IGameScreen::Of(world());
    if (!screen) return;
    const std::string& levelName = screen->LevelShown();
    if (levelName == "Menu") {
        // Wiping comes before reading, so that LoadData does not bring back the record being
        // cleared.
        if (clearSave) ClearSave();
        LoadData();
        if (adScript) adScript->StartRewarder();
        return;
    }
    if (!IGameScreen::IsGameScene(levelName)) return;
    // The record is read again for each game scene. It has to be in place before the steps below:
    // homes, acorn flags, skin health and quest all draw on loadedData.
    LoadData();
    BindSceneObjects();
    // Needs the list of homes from BindSceneObjects and sets house, which PlaceSquirrel then goes
    // by.
    ApplySavedHomes();
    RaiseAchievement(AchievementsEvent::HOUSE_VISITED);
    PlaceSquirrel();
    if (InSummerScene()) {
        ShowMateCandidates();
        // BindSceneObjects empties the acorn list, so it is filled only after that.
        BindGoldCorns();
    }
    // Needs playerMove bound for the speed bonuses and the level already applied, since the skin's
    // health is added on top. It may recompute curHealth, so it also precedes WakeOrRespawn.
    PutOnWornSkin();
    RestoreQuest(world(), *this);
    engine::Debug::Log(" level loaded");
    WakeOrRespawn();
    RefreshHud();
}

void PlayerManager::BindSceneObjects() {
    engine::World& w = world();
    std::vector<std::string> missing;
    // Looks an object up by name and notes the name when it is absent, so one load reports
    // everything it lacks.
    auto find = [&](const char* name) {
        engine::SceneObject* found = w.Find(name);
        if (!found) missing.emplace_back(name);
        return found;
    };
    engine::SceneObject* squirrel = find("Squirrel");
    playerScript = squirrel ? squirrel->FindComponent<PlayerScript>() : nullptr;
    playerMove = squirrel ? squirrel->FindComponent<PlayerMove>() : nullptr;
    engine::Camera* camera = engine::Camera::main(w);
    orbitCamera = camera ? camera->FindComponent<OrbitCamera>() : nullptr;
    slotToPick = find("SlotToPick");
    slotToDrop = find("SlotToDrop");
    goldCorns.clear();  // only the summer scene has them
    houses.clear();
    if (engine::SceneObject* root = find("Houses")) {
        for (House* h : root->FindAllInChildren<House>(true)) houses.emplace_back(h);
    }
    wifeBillboard = find("WifeBillboard");
    foodHeapBillboard = find("FoodHeapBillboard");
    engine::SceneObject* heapText = find("FoodHeapText");
    foodHeapText = heapText ? heapText->FindComponent<engine::Text>() : nullptr;
    // Reported only when the squirrel exists; otherwise its own name is already on the list.
    if (squirrel && !playerScript) missing.emplace_back("Squirrel's PlayerScript");
    if (!orbitCamera) missing.emplace_back("the main camera's OrbitCamera");
    // Every game scene carries these; a scene without them still loads, with the steps
    // that need them skipped, and says what it lacks.
    for (const std::string& name : missing) engine::Debug::Warn("PlayerManager: the scene has no " + name);
}

// ---- Where the record's members live ----

namespace {

using SaveData = PlayerManager::SaveData;
using HouseData = PlayerManager::HouseData;

// A member of a save record and the live field it is applied to and written from.
template <class Record, class Owner, class T>
struct SavedAs {
    T Record::*saved;
    T Owner::*live;
};
// Deduces the three types from the two member pointers, so table entries need not spell them. Both
// members must have the same type T: a pair such as int and float does not compile.
template <class Record, class Owner, class T>
SavedAs(T Record::*, T Owner::*) -> SavedAs<Record, Owner, T>;

// A saved member whose live value the owner keeps behind accessors.
template <class Record, class Owner, class T>
struct SavedThrough {
    // The getter is const and the setter is not, so a record can be written from a const owner but
    // applied only to a mutable one.
    T Record::*saved;
    T (Owner::*get)() const;
    void (Owner::*set)(T);
};
template <class Record, class Owner, class T>
SavedThrough(T Record::*, T (Owner::*)() const, void (Owner::*)(T)) -> SavedThrough<Record, Owner, T>;

// Apply copies from record to owner, Write from owner to record. Overloading both on the kind of
// link lets one table loop handle plain fields and accessors alike.
template <class Record, class Owner, class T>
void Apply(const SavedAs<Record, Owner, T>& link, const Record& from, Owner& to) {
    to.*link.live = from.*link.saved;
}
template <class Record, class Owner, class T>
void Apply(const SavedThrough<Record, Owner, T>& link, const Record& from, Owner& to) {
    (to.*link.set)(from.*link.saved);
}
template <class Record, class Owner, class T>
void Write(const SavedAs<Record, Owner, T>& link, const Owner& from, Record& to) {
    to.*link.saved = from.*link.live;
}
template <class Record, class Owner, class T>
void Write(const SavedThrough<Record, Owner, T>& link, const Owner& from, Record& to) {
    to.*link.saved = (from.*link.get)();
}

// Applied on load, written by every save.
constexpr std::tuple kLiveStats{
    SavedAs{&SaveData::curHungry, &PlayerManager::curHungry},
    SavedAs{&SaveData::maxHungry, &PlayerManager::maxHungry},
    SavedAs{&SaveData::curSleep, &PlayerManager::curSleep},
    SavedAs{&SaveData::maxSleep, &PlayerManager::maxSleep},
    SavedAs{&SaveData::curExp, &PlayerManager::curExp},
    SavedAs{&SaveData::totalExp, &PlayerManager::totalExp},
    SavedAs{&SaveData::curGoldCorns, &PlayerManager::curGoldCorns},
    SavedAs{&SaveData::totalCornAmount, &PlayerManager::totalCornAmount},
    SavedAs{&SaveData::totalCornForGame, &PlayerManager::totalCornForGame},
};

// Written by every save, not applied: the level's values are rebuilt from the level.
constexpr std::tuple kLevelStats{
    SavedAs{&SaveData::maxHealth, &PlayerManager::maxHealth},
    SavedAs{&SaveData::maxExp, &PlayerManager::maxExp},
    SavedAs{&SaveData::level, &PlayerManager::level},
};

// Applied on load, written by a save in a game scene (the menu keeps the loaded values).
constexpr std::tuple kSceneState{
    SavedAs{&SaveData::isDead, &PlayerManager::isDead},
    SavedAs{&SaveData::thirsty, &PlayerManager::thirsty},
    SavedAs{&SaveData::sleeping, &PlayerManager::sleeping},
    SavedAs{&SaveData::haveWife, &PlayerManager::haveWife},
    SavedAs{&SaveData::familyHouseId, &PlayerManager::familyHouseId},
    SavedAs{&SaveData::maxGoldCorns, &PlayerManager::maxGoldCorns},
};

// Applied to the advertising service; a save carries the loaded values over.
constexpr std::tuple kAdState{
    SavedAs{&SaveData::rewardedStartTimer, &RewardedAds::rewardedStartTimer},
    SavedAs{&SaveData::rewardedEnable, &RewardedAds::rewardedEnable},
    SavedAs{&SaveData::adPause, &RewardedAds::adPause},
    SavedAs{&SaveData::startPauseSystemTime, &RewardedAds::startPauseSystemTime},
    SavedAs{&SaveData::timeFromSpawnAd, &RewardedAds::timeFromSpawnAd},
    SavedAs{&SaveData::adPoints, &RewardedAds::curAdPoints},
};

// When the world has no settings object, FillUnownedState carries these values over from the
// loaded record.
constexpr std::tuple kSettings{
    SavedThrough{&SaveData::curViewDistance, &IPlayerSettings::ViewDistance, &IPlayerSettings::SetViewDistance},
    SavedThrough{&SaveData::curLanguage, &IPlayerSettings::Language, &IPlayerSettings::SetLanguage},
    SavedThrough{&SaveData::curGraphic, &IPlayerSettings::Graphic, &IPlayerSettings::SetGraphic},
    SavedThrough{&SaveData::curUIScale, &IPlayerSettings::UIScale, &IPlayerSettings::SetUIScale},
    SavedThrough{&SaveData::curSound, &IPlayerSettings::Sound, &IPlayerSettings::SetSound},
};

// The home's id is not among these: saved homes are matched to live ones by position in the list,
// so the order of homes under "Houses" must stay stable between saves.
constexpr std::tuple kHome{
    SavedAs{&HouseData::curFood, &House::curFood},         SavedAs{&HouseData::maxFood, &House::maxFood},
    SavedAs{&HouseData::curNest, &House::curNest},         SavedAs{&HouseData::completeNest, &House::completeNest},
    SavedAs{&HouseData::haveNest, &House::haveNest},       SavedAs{&HouseData::nestDurability, &House::nestDurability},
    SavedAs{&HouseData::isVisited, &House::playerVisited},
};

// Members whose owners (quest board, golden acorns, skin store) write them only when present.
constexpr std::tuple kOwnedElsewhere{
    &SaveData::curQuestId,      &SaveData::curQuestProgress, &SaveData::neededQuestProgress, &SaveData::goldCornsState,
    &SaveData::curSkinSelected, &SaveData::productState,     &SaveData::productName,
};

// Unpacks the table and applies its links one after another, in table order, at no run-time cost
// for choosing between them.
template <class Links, class Record, class Owner>
void ApplyLinks(const Links& links, const Record& from, Owner& to) {
    std::apply([&](const auto&... l) { (Apply(l, from, to), ...); }, links);
}

template <class Links, class Owner, class Record>
void WriteLinks(const Links& links, const Owner& from, Record& to) {
    std::apply([&](const auto&... l) { (Write(l, from, to), ...); }, links);
}

// Copies record to record through the saved half of each link alone, so it works while the live
// owner is absent.
template <class Links, class Record>
void CarryLinks(const Links& links, const Record& from, Record& to) {
    std::apply([&](const auto&... l) { ((to.*l.saved = from.*l.saved), ...); }, links);
}

// The same for tables of bare member pointers, which have no live side.
template <class Members, class Record>
void CarryMembers(const Members& members, const Record& from, Record& to) {
    std::apply([&](const auto&... m) { ((to.*m = from.*m), ...); }, members);
}

}  // namespace

void PlayerManager::ApplySavedHomes() {
    if (!haveData || !loadedData || !loadedData->houses) return;
    const std::vector<HouseData>& saved = *loadedData->houses;
    // Stops at the shorter list: with three saved homes and five in the scene, the last two keep
    // their scene values.
    for (std::size_t i = 0; i < houses.size() && i < saved.size(); ++i) {
        if (House* h = houses[i].get()) ApplyLinks(kHome, saved[i], *h);
    }
    // Cleared first, so that an id of -1 or one that no home carries leaves no last home.
    house.reset();
    if (loadedData->lastHouseId == -1) return;
    for (const engine::Ref<House>& h : houses) {
        if (h && h->houseId == loadedData->lastHouseId) house = h;
    }
}

void PlayerManager::PlaceSquirrel() {
    if (!playerScript) return;
    if (house) {
        // A saved last home is entered by the same call the enter button uses, instead of setting
        // a position.
        playerScript->EnterHouseButton();
    } else {
        playerScript->transform().SetPosition(playerStartPos);
    }
}

void PlayerManager::ShowMateCandidates() {
    // The lookup includes inactive objects because the group is inactive below the required level.
    // ExpGain activates it later, when that level is reached during play.
    wifeObjs = world().FindIncludingInactive("wifes");
    if (!wifeObjs) return;
    if (haveWife) {
        world().Destroy(*wifeObjs);
    } else {
        wifeObjs->Activate(level >= levelRequiredForWife);
    }
}

void PlayerManager::BindGoldCorns() {
    engine::SceneObject* root = world().FindIncludingInactive("GoldCorns");
    if (!root) return;
    for (GoldCorn* corn : root->FindAllInChildren<GoldCorn>(true)) goldCorns.emplace_back(corn);
    const std::vector<bool>* saved = loadedData && loadedData->goldCornsState ? &*loadedData->goldCornsState : nullptr;
    // Flags saved for another set of acorns say nothing about these.
    const bool useSaved = saved && saved->size() == goldCorns.size();
    for (std::size_t i = 0; i < goldCorns.size(); ++i) {
        // The id is the acorn's index in this list and so also the index of its flag in the saved
        // array.
        goldCorns[i]->cornId = static_cast<int>(i);
        if (useSaved) goldCorns[i]->isPiked = (*saved)[i];
    }
    // Comes after the picked flags are set, so that presence is worked out from the restored
    // state.
    UpdateGoldCornsPresence();
}

void PlayerManager::UpdateGoldCornsPresence() {
    // Without a sign-in object the player counts as not signed in.
    const bool signedIn = gpScript && gpScript->authenticated;
    for (const engine::Ref<GoldCorn>& corn : goldCorns) {
        if (corn) corn->UpdatePresence(signedIn, curGoldCorns);
    }
}

void PlayerManager::PutOnWornSkin() {
    wingsObject = world().FindIncludingInactive("wings");
    if (wingsObject) {
        // The wings are off as an object but on as a renderer, so activating the object is enough
        // to show them.
        wingsObject->Activate(false);
        if (engine::Renderer* renderer = RendererOf(wingsObject)) renderer->SetEnabled(true);
    }
    bodyObject = world().FindIncludingInactive("PlayerBody");
    // Bonuses are added to the current values, so earlier ones must go first. Otherwise an
    // experience bonus of 0.5 on a base of 1 would give 1.5 after one scene load and 2 after the
    // next.
    RestoreSkinFreeValues();
    const ISkinStore* store = ISkinStore::Of(world());
    // An index of -1 means no skin is worn; EquipSkin then adds no bonus and just refreshes the
    // textures.
    EquipSkin(store ? store->SelectedSkin() : -1, true);
    // The saved health is a share of maxHealth with the skin worn; keep that share.
    if (skinHealthCounted_ != 0 && dataLoaded && loadedData) {
        // LoadData worked this out before the skin's health was counted. A saved 50 percent gave
        // 50 of 100; with 40 more from the skin it becomes 70 of 140.
        curHealth = PlayerSaveConversions::HealthFromPercent(loadedData->curHealth, maxHealth);
    }
}

void PlayerManager::RestoreSkinFreeValues() {
    if (skinFree_) {
        expMultiplier = skinFree_->expMultiplier;
        foodChanceInc = skinFree_->foodChanceInc;
        branchChanceInc = skinFree_->branchChanceInc;
        foodStoreQualityInc = skinFree_->foodStoreQualityInc;
        beastAggressionEnabled = skinFree_->beastAggressionEnabled;
        attackMultiplier = skinFree_->attackMultiplier;
        freezeResist = skinFree_->freezeResist;
    }
    // Takes off just the skin's part and leaves the level's health in place. After a fresh
    // ApplyLevel the counted part is zero and nothing is subtracted.
    maxHealth -= skinHealthCounted_;
    skinHealthCounted_ = 0;
}

void PlayerManager::WakeOrRespawn() {
    const bool dead = curHealth <= 0 || isDead;
    // Without an advertising pause the squirrel ends up awake, respawned first if it was dead.
    // While the pause lasts, a dead or sleeping squirrel is kept asleep behind the blocked screen
    // instead.
    if (!adScript || !adScript->adPause) {
        if (dead && playerScript) playerScript->Respawn();
        sleeping = false;
        return;
    }
    if (!dead && !sleeping) return;
    sleeping = true;
    if (IPlayerHud* hud = IPlayerHud::Of(world())) hud->BlockScreen(ActionPauseType::SLEEP, true);
}

void PlayerManager::RefreshHud() {
    if (!IPlayerHud::Of(world())) return;
    // The loaded needs, announced as if set.
    HealthChanged.Raise();
    HungerChanged.Raise();
    SleepChanged.Raise();
    ExperienceChanged.Raise();
}

// ---- Applying the save ----

void PlayerManager::LoadData() {
    PlayerLoadResult result = Files().Load(Folder(), useCheckSum);
    haveData = result.haveData;
    loadedData = std::move(result.record);
    LoadGame();
}

void PlayerManager::LoadGame() {
    // Repeated here for a load that runs without Init before it; after Init it changes nothing.
    CaptureBaseValues();
    if (loadedData) {
        ApplyRecord(*loadedData);
    } else {
        SetUpFirstRun();
    }
    // Set with or without a record. Until then PauseOrQuitRecord returns nothing, so quitting
    // early cannot replace the save with unloaded values.
    dataLoadComplete = true;
}

// The order matters: the menu labels need the homes' count in totalCornAmount, which is
// overwritten with the record's figure at the end, and health needs the maximum that the level
// gives.
void PlayerManager::ApplyRecord(const SaveData& record) {
    ApplyLinks(kLiveStats, record, *this);
    ApplyLinks(kSceneState, record, *this);
    if (adScript) ApplyLinks(kAdState, record, *adScript);
    UpdateTotalCorn();  // the menu shows what the homes hold
    ShowRecordInMenu(record);
    ApplySettings(record);

    if (ISkinStore* store = ISkinStore::Of(world())) {
        // Ownership goes in before the selection, so the store knows which skins are owned when
        // one is selected.
        store->RestoreOwnership({record.productName.value_or(std::vector<std::string>{}),
                                 record.productState.value_or(std::vector<bool>{})});
        store->SelectSkin(record.curSkinSelected);
    }

    ApplyLegacyChildFlag(record);
    // The saved health is a percentage, so the maximum must be rebuilt first: 80 percent of a
    // maximum of 150 is 120.
    ApplyLevel(record.level);
    curHealth = PlayerSaveConversions::HealthFromPercent(record.curHealth, maxHealth);
    if (record.haveSavePos) savePos = engine::Vector3(record.savePosX, record.savePosY, record.savePosZ);

    totalCornAmount = record.totalCornAmount;  // the record's total, not the homes' count
    dataLoaded = true;
}

// Rebuilds the level's values from level one instead of adding to the current ones, so loading
// repeatedly gives the same result. A saved level of 4 runs LvlUpStats three times, and the attack
// rises once, on reaching level 3. LvlUpStats also raises curHealth, which ApplyRecord sets
// afterwards.
void PlayerManager::ApplyLevel(int savedLevel) {
    maxExp = levelOne_->maxExp;
    maxHealth = levelOne_->maxHealth;
    attackDamage = levelOne_->attackDamage;
    // maxHealth was just reset without any skin health, so a leftover count would be subtracted
    // from it wrongly later.
    skinHealthCounted_ = 0;
    level = 1;
    // A saved level of 1 or less leaves the loop without a pass and the level at 1.
    const int target = std::min(savedLevel, kMaxAppliedLevel);
    for (int l = 1; l < target; ++l) LvlUpStats();
}

void PlayerManager::ShowRecordInMenu(const SaveData& record) {
    const IGameScreen* screen = IGameScreen::Of(world());
    if (!screen) return;
    using Label = IGameScreen::MenuLabel;
    // The level comes from the record because ApplyLevel has not run yet; the live field may still
    // hold an older value.
    SetText(screen->MenuLabelText(Label::LEVEL), std::to_string(record.level));
    SetText(screen->MenuLabelText(Label::CORN_AMOUNT), " x " + std::to_string(totalCornAmount));
    SetText(screen->MenuLabelText(Label::GOLD_CORN_AMOUNT),
            " " + std::to_string(curGoldCorns) + "/" + std::to_string(maxGoldCorns));
}

void PlayerManager::ApplySettings(const SaveData& record) {
    if (IPlayerSettings* settings = IPlayerSettings::Of(world())) {
        ApplyLinks(kSettings, record, *settings);
        // Called once the saved values have been handed over, so that it works with them.
        settings->LoadSettings();
    }
    StartInterfaceScaleTask();
}

// Saves from before the child's growth stages only knew that there was a child.
void PlayerManager::ApplyLegacyChildFlag(const SaveData& record) {
    if (record.haveKid) {
        if (IFamilyChild* child = FamilyChild::Of(world())) child->StartAsNewborn();
        if (IPlayerHud* hud = IPlayerHud::Of(world())) hud->HideChildControls();
    }
    // Game-scene saves write this field, so clearing it keeps the child from starting as a newborn
    // again on a later load.
    haveKid = false;
}

void PlayerManager::StartInterfaceScaleTask() {
    // An earlier task may still be waiting for the scaler; stopping it leaves one at a time.
    StopTask(interfaceScaleTask_);
    interfaceScaleTask_ = StartTask(ApplyInterfaceScaleWhenReady());
}

// The settings window takes the canvas's scaler when it is created, which may be after the
// load.
engine::Task PlayerManager::ApplyInterfaceScaleWhenReady() {
    for (;;) {
        IPlayerSettings* settings = IPlayerSettings::Of(world());
        // Ends when there is no settings object or the scale has been taken; otherwise it tries
        // again on the next frame.
        if (!settings || settings->TryApplyUIScale()) co_return;
        co_await engine::NextFrame();
    }
}

void PlayerManager::SetUpFirstRun() {
    // Without a record the stats keep the values they already have; only language, settings and
    // skins need a starting state.
    if (IPlayerSettings* settings = IPlayerSettings::Of(world())) {
        settings->DetectLanguage();
        settings->ChangeLanguage();
        settings->LoadSettings();
    }
    StartInterfaceScaleTask();
    if (ISkinStore* store = ISkinStore::Of(world())) store->SetUpFirstRunSkins();
}

// ---- Building the record ----

PlayerManager::SaveData PlayerManager::BuildSaveRecord() {
    return InGameScene() ? BuildGameSceneRecord() : BuildMenuRecord();
}

void PlayerManager::WriteLiveStats(SaveData& record) const {
    // Health is stored as a share of the maximum, because the maximum is rebuilt from the level
    // and skin on load and may then differ.
    record.curHealth = PlayerSaveConversions::HealthToPercent(curHealth, maxHealth);
    WriteLinks(kLiveStats, *this, record);
    WriteLinks(kLevelStats, *this, record);
}

void PlayerManager::WriteSettings(SaveData& record) const {
    const IPlayerSettings* settings = IPlayerSettings::Of(world());
    if (settings) WriteLinks(kSettings, *settings, record);
}

// The summer scene's acorns are the ones the flags stand for; elsewhere the loaded flags stay.
void PlayerManager::WriteGoldCorns(SaveData& record) const {
    if (!InSummerScene() || goldCorns.empty()) return;
    std::vector<bool> picked;
    // An acorn that is gone still gets an entry, as not picked, because BindGoldCorns accepts the
    // flags only when their number equals the number of acorns.
    for (const engine::Ref<GoldCorn>& corn : goldCorns) picked.push_back(corn && corn->isPiked);
    record.goldCornsState = std::move(picked);
}

void PlayerManager::WriteSkins(SaveData& record) const {
    const ISkinStore* store = ISkinStore::Of(world());
    if (!store) return;
    record.curSkinSelected = store->SelectedSkin();
    SkinOwnership owned = store->Ownership();
    record.productName = std::move(owned.names);
    record.productState = std::move(owned.states);
}

// State whose owners (quest board, advertising, settings, golden acorns, skin store) are
// not in the scene is carried over from the record read, so that a save keeps it; the owners
// that are present write over it.
void PlayerManager::FillUnownedState(SaveData& record) const {
    // On a first run there is nothing to carry over, and the record keeps its defaults.
    if (!loadedData) return;
    CarryLinks(kAdState, *loadedData, record);
    CarryLinks(kSettings, *loadedData, record);
    CarryMembers(kOwnedElsewhere, *loadedData, record);
}

PlayerManager::SaveData PlayerManager::BuildGameSceneRecord() {
    SaveData record;
    // Must come first: the writers below replace these old values where the owner is present, and
    // filling later would undo their work.
    FillUnownedState(record);
    WriteLiveStats(record);
    WriteLinks(kSceneState, *this, record);
    record.savePosX = savePos.x;
    record.savePosY = savePos.y;
    record.savePosZ = savePos.z;
    // The origin serves as the mark for no saved position.
    record.haveSavePos = savePos != engine::Vector3(0);
    std::vector<HouseData> homes;
    for (const engine::Ref<House>& ref : houses) {
        // The entry is added even when the home is gone, with default values, because
        // ApplySavedHomes matches by index and a gap would shift every later home.
        HouseData& data = homes.emplace_back();
        if (const House* h = ref.get()) WriteLinks(kHome, *h, data);
    }
    record.houses = std::move(homes);
    record.lastHouseId = house ? house->houseId : -1;
    record.haveKid = haveKid;
    WriteGoldCorns(record);
    WriteQuest(world(), record);
    WriteSettings(record);
    WriteSkins(record);
    return record;
}

PlayerManager::SaveData PlayerManager::BuildMenuRecord() {
    // The menu has no live homes, quest or position, so it starts from the loaded record and
    // overwrites only what it can change.
    SaveData record = haveData && dataLoaded && loadedData ? *loadedData : SaveData{};
    // In the menu, spending and adding acorns edit the homes inside loadedData, so the total is
    // counted again from them before it is written.
    UpdateTotalCorn();
    WriteLiveStats(record);
    WriteSettings(record);
    WriteSkins(record);
    return record;
}

void PlayerManager::SaveGame() {
    SaveData record = BuildSaveRecord();
    // Kept as the current record, since later saves carry unowned values from it and the menu
    // works on its homes.
    loadedData = record;
    Files().Save(Folder(), record);
}

void PlayerManager::ClearSave() { Files().Clear(Folder()); }

std::optional<PlayerManager::SaveData> PlayerManager::PauseOrQuitRecord() {
    if (!dataLoadComplete) return std::nullopt;
    if (curHealth <= 0 || isDead) {
        House* home = house.get();
        // For a dead squirrel the saved position becomes the last home's entrance, or the start
        // position when there is no such home.
        savePos = home && home->houseEnter ? home->houseEnter->transform().position() : playerStartPos;
    }
    SaveData record = BuildSaveRecord();
    loadedData = record;
    return record;
}

void PlayerManager::PrepareSaveOnPauseOrQuit() {
    // The save manager writes this record with its own, as one save of the game.
    const WholeGameSaver* saves = world().FindFirstOfType<WholeGameSaver>();
    if (saves && saves->SavesWholeGame()) return;
    if (std::optional<SaveData> record = PauseOrQuitRecord()) Files().Save(Folder(), *record);
}

void PlayerManager::OnAppPause(bool) { PrepareSaveOnPauseOrQuit(); }

void PlayerManager::OnAppQuit() { PrepareSaveOnPauseOrQuit(); }

// ---- Needs ----

namespace {

// std::clamp requires its upper bound not to be below the lower one, so a negative maximum is
// treated as zero.
int ClampNeed(int value, int max) { return std::clamp(value, 0, std::max(max, 0)); }

}  // namespace

// Returns the change that really took place, not the one asked for: adding 10 at 95 of 100 returns
// 5.
int PlayerManager::AddHealth(int delta) {
    const int before = curHealth;
    SetHealth(ClampToInt(static_cast<double>(curHealth) + delta));
    return curHealth - before;
}

void PlayerManager::SetHealth(int value) {
    curHealth = ClampNeed(value, maxHealth);
    // Raised even when the clamped value equals the old one, so listeners must cope with events
    // that bring no change.
    HealthChanged.Raise();
}

int PlayerManager::AddHunger(int delta) {
    const int before = curHungry;
    // Added in double for the same reason as in AddHealth: the int sum could overflow before it is
    // clamped.
    SetHunger(ClampToInt(static_cast<double>(curHungry) + delta));
    return curHungry - before;
}

void PlayerManager::SetHunger(int value) {
    curHungry = ClampNeed(value, maxHungry);
    HungerChanged.Raise();
}

int PlayerManager::AddSleep(int delta) {
    const int before = curSleep;
    SetSleep(ClampToInt(static_cast<double>(curSleep) + delta));
    return curSleep - before;
}

void PlayerManager::SetSleep(int value) {
    curSleep = ClampNeed(value, maxSleep);
    SleepChanged.Raise();
}

// Like the other needs, returns the part of delta that fitted between zero and maxFreeze.
float PlayerManager::AddFreeze(float delta) {
    const float before = freezeStats.curFreeze;
    SetFreeze(freezeStats.curFreeze + delta);
    return freezeStats.curFreeze - before;
}

void PlayerManager::SetFreeze(float value) {
    freezeStats.curFreeze = std::clamp(value, 0.0f, std::max(freezeStats.maxFreeze, 0.0f));
    FreezeChanged.Raise();
}

// ---- Experience ----

void PlayerManager::ExpGain(int amount) {
    // The fraction is dropped, not saved up: 3 points at a multiplier of 1.5 count as 4.
    const int gained = ClampToInt(std::trunc(expMultiplier * static_cast<float>(amount)));
    curExp = ClampToInt(static_cast<double>(curExp) + gained);
    totalExp += gained;

    // A non-positive maxExp would never be left behind; such a tuning gains no levels.
    const bool levelling = maxExp > 0 && curExp >= maxExp;
    // Decided before the loop, so that the sound, the particles and LeveledUp come once however
    // many levels are gained.
    if (levelling) {
        if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(SoundIndex::QUEST_COMPLETE);
        const IGameScreen* screen = IGameScreen::Of(world());
        if (screen && screen->HudShown() && playerScript && playerScript->levelParticle)
            playerScript->levelParticle->Play();
    }
    // With maxExp 100 growing by 50, a curExp of 290 pays 100 for the first level and 150 for the
    // second, leaving 40 of 200. The old maxExp has to be subtracted before LvlUpStats raises it.
    while (maxExp > 0 && curExp >= maxExp) {
        RaiseAchievement(AchievementsEvent::LEVEL_UP);
        curExp -= maxExp;
        LvlUpStats();
    }
    if (levelling) LeveledUp.Raise();
    ExperienceChanged.Raise();
    // Covers the level being reached during play; ShowMateCandidates makes the same check at scene
    // load.
    if (InSummerScene() && level >= levelRequiredForWife && wifeObjs && !haveWife) wifeObjs->Activate(true);
}

void PlayerManager::LvlUpStats() {
    level += 1;
    maxExp += maxExpPerLevel;
    maxHealth += healthPerLevel;
    // Current health grows by as much as the maximum, so a level-up keeps the amount of missing
    // health.
    curHealth += healthPerLevel;
    // The test uses the new level, so attack rises on reaching levels 3, 6, 9 and so on.
    if (level % 3 == 0) attackDamage += attackPerLevel;
}

// ---- Acorns ----

PlayerManager::FoodStores PlayerManager::Stores() {
    // The stores hold pointers into loadedData or into live homes, so they are for immediate use
    // and must not outlive a reload or scene change. The last home appears both in last and in
    // homes.
    FoodStores stores;
    if (InMenu()) {
        if (!loadedData || !loadedData->houses) return stores;
        std::vector<HouseData>& homes = *loadedData->houses;
        for (HouseData& h : homes) stores.homes.push_back({&h.curFood, h.maxFood});
        const int last = loadedData->lastHouseId;
        if (last >= 0 && static_cast<std::size_t>(last) < homes.size()) {
            stores.last = FoodStore{&homes[static_cast<std::size_t>(last)].curFood,
                                    homes[static_cast<std::size_t>(last)].maxFood};
        }
        return stores;
    }
    for (const engine::Ref<House>& ref : houses) {
        if (House* h = ref.get()) stores.homes.push_back({&h->curFood, h->maxFood});
    }
    if (House* h = house.get()) stores.last = FoodStore{&h->curFood, h->maxFood};
    return stores;
}

void PlayerManager::UpdateTotalCorn() {
    // Summed in a wider type and clamped at the end, so that many full homes cannot overflow an
    // int.
    long long sum = 0;
    if (InMenu()) {
        if (loadedData && loadedData->houses) {
            for (const HouseData& h : *loadedData->houses) sum += h.curFood;
        }
    } else {
        for (const engine::Ref<House>& ref : houses) {
            if (const House* h = ref.get()) sum += h->curFood;
        }
    }
    totalCornAmount = ClampToInt(static_cast<double>(sum));
}

void PlayerManager::RefreshLastHome() {
    // In the menu the homes are only records, with no object or buttons to refresh.
    if (InMenu()) return;
    if (House* h = house.get()) h->HouseStateUpdate();
    if (PlayerScript* script = playerScript.get()) script->UpdateButtons();
}

void PlayerManager::AddCorn(int amount) {
    // Counts the full amount, including what finds no room in the homes.
    totalCornForGame += amount;
    int rest = std::max(amount, 0);
    auto pour = [&rest](const FoodStore& store) {
        // A store filled beyond its maximum has no room rather than negative room, so nothing is
        // taken out of it here.
        const int put = std::min(rest, std::max(store.maxFood - *store.curFood, 0));
        *store.curFood += put;
        rest -= put;
    };
    FoodStores stores = Stores();
    // The last home fills first. With 10 acorns, 3 free places there and 5 in another home, 8 are
    // stored and 2 are lost. The loop meets the last home again, but by then it has no room or
    // nothing is left.
    if (stores.last) pour(*stores.last);
    for (const FoodStore& store : stores.homes) {
        if (rest <= 0) break;
        pour(store);
    }
    RefreshLastHome();
    const int before = totalCornAmount;
    UpdateTotalCorn();
    // Compared after recounting, so no event is raised when every home was already full.
    if (totalCornAmount != before) FoodAmountChanged.Raise(*this);
}

void PlayerManager::SpendCorn(int amount) {
    int rest = std::max(amount, 0);
    auto take = [&rest](const FoodStore& store) {
        // A negative stock counts as empty, so taking never adds acorns.
        const int taken = std::min(rest, std::max(*store.curFood, 0));
        *store.curFood -= taken;
        rest -= taken;
    };
    FoodStores stores = Stores();
    // The last home pays first, then the others in list order. If all of them together hold less
    // than the amount, they are emptied and the shortfall is not reported, so a caller that cares
    // must check beforehand.
    if (stores.last) take(*stores.last);
    for (const FoodStore& store : stores.homes) {
        if (rest <= 0) break;
        take(store);
    }
    RefreshLastHome();
}

// ---- Skins ----

void PlayerManager::EquipSkin(int skinInd, bool equipOn) {
    if (skinInd != -1) {
        Equip(skinInd, equipOn ? 1 : -1);
        if (equipOn) {
            // Selected before the mesh update below, which reads the textures of the store's
            // selected skin. Taking a skin off leaves the selection as it is.
            if (ISkinStore* store = ISkinStore::Of(world())) store->SelectSkin(skinInd);
        }
    }
    UpdateSkinMesh();
}

void PlayerManager::Equip(int index, int equipStatus) {
    // Keeps the skin-free values before the first bonus changes them.
    CaptureBaseValues();
    const ISkinStore* store = ISkinStore::Of(world());
    if (!store) return;
    const SkinEffects effects = store->Effects();
    // 1 adds the bonus and -1 takes the same amount away, so putting a skin on and off again
    // cancels out.
    const auto status = static_cast<float>(equipStatus);
    switch (index) {
        case 0:
            if (playerMove) playerMove->jumpSpeed += effects.jumpInc * status;
            break;
        case 1: expMultiplier += effects.expMultiplierInc * status; break;
        case 2:
            foodChanceInc += effects.spawnFoodChanceInc * status;
            branchChanceInc += effects.spawnBranchChanceInc * status;
            break;
        case 3: foodStoreQualityInc += effects.increaseFoodQualityValue * equipStatus; break;
        // A switch rather than a sum: putting the skin on turns beast aggression off, taking it
        // off turns it on.
        case 4: beastAggressionEnabled = equipStatus == -1; break;
        case 5:
            if (playerMove) playerMove->moveSpeed += effects.moveSpeedInc * status;
            break;
        case 6:
            maxHealth += effects.healthInc * equipStatus;
            // The skin's share of maxHealth is counted separately, so that RestoreSkinFreeValues
            // can remove it without touching the health gained by levels.
            skinHealthCounted_ += effects.healthInc * equipStatus;
            attackMultiplier += effects.attackDamageInc * status;
            break;
        case 8: freezeResist += effects.freezeResist * status; break;
        // Other indexes, 7 among them, change no value here.
        default: break;
    }
}

void PlayerManager::UpdateSkinMesh() {
    const ISkinStore* store = ISkinStore::Of(world());
    if (!store) return;
    SetMainTexture(bodyObject, store->BodyTexture(store->SelectedSkin()));
    SetMainTexture(wingsObject, store->WingsTexture(store->SelectedSkin()));
}
