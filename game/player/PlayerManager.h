#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/scene/Scene.h"
#include "game/core/AchievementsEvent.h"
#include "game/core/Notification.h"
#include "game/core/save/PlayerManagerHouseData.h"
#include "game/core/save/PlayerManagerSaveData.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/player/FreezeStats.h"
#include "game/world/IWorldPlayer.h"

namespace engine {
class Text;
}

class AdScript;
class AdsLauncher;
class AIScript;
class GoldCorn;
class GPScript;
class House;
class OrbitCamera;
class PlayerMove;
class GamesSignIn;
class RewardedAds;
class PlayerScript;
class WindowSettings;
class WindowStore;

// The player's statistics hub and the owner of the player's save files.
class PlayerManager : public engine::Component, public IWorldPlayer {
public:
    using SaveData = PlayerManagerSaveData;
    using HouseData = PlayerManagerHouseData;

    // Each value is also the pause's length in milliseconds.
    enum class ActionPauseType : int {
        SLEEP = 1000,
        DIE = 1004,
        EAT = 2000,
        SPECIAL = 500,
        JUMP = 501,
        ATTACK = 300,
        TAKE_WIFE = 1001,
        TAKE_CHILD = 1002,
        DRINKING = 3001,
        DIGGING = 1101,
    };

    using AchievementsEventAction = std::function<void(AchievementsEvent, std::any, std::any)>;

    // References and scene objects.
    engine::Ref<PlayerScript> playerScript;
    engine::Ref<PlayerMove> playerMove;
    engine::Ref<OrbitCamera> orbitCamera;
    engine::Ref<AdScript> adScript;
    engine::Ref<AdsLauncher> adsLauncher;
    engine::Ref<GPScript> gpScript;
    // adScript's rewarded state and gpScript's sign-in, for the parts below the services;
    // null without them.
    RewardedAds* Ads() const;
    const GamesSignIn* SignIn() const;
    // Where achievement events go; the world's AchievementEvents unless replaced.
    AchievementsEventAction achieveEventAction;
    engine::Ref<engine::SceneObject> slotToPick;
    engine::Ref<engine::SceneObject> slotToDrop;
    std::vector<engine::Ref<House>> houses;
    engine::Ref<engine::SceneObject> wifeObjs;
    engine::Ref<engine::SceneObject> foodHeapBillboard;
    engine::Ref<engine::SceneObject> wifeBillboard;
    engine::Ref<engine::Text> foodHeapText;
    engine::Ref<engine::SceneObject> wingsObject;
    engine::Ref<engine::SceneObject> bodyObject;
    std::vector<engine::Ref<GoldCorn>> goldCorns;

    // Loading.
    std::optional<SaveData> loadedData;  // the record last read or written
    bool haveData = false;               // a save file was read in the last LoadData
    bool dataLoaded = false;             // a save record has been applied
    bool dataLoadComplete = false;       // this run's load step has finished
    bool clearSave = false;
    bool useCheckSum = true;
    engine::Vector3 playerStartPos{0};

    // Acorns and collectibles.
    int totalCornAmount = 0;
    int totalCornForGame = 0;
    std::int64_t totalExp = 0;
    int curGoldCorns = 0;
    int maxGoldCorns = 30;

    // Family and child.
    float foodForChild = 0.8f;
    bool haveWife = false;
    int familyHouseId = 0;
    int levelRequiredForWife = 2;
    bool haveKid = false;

    // Skin effects, changed only by Equip.
    float expMultiplier = 1;
    float foodChanceInc = 0;
    float branchChanceInc = 0;
    int foodStoreQualityInc = 0;
    bool beastAggressionEnabled = true;
    float attackMultiplier = 1;
    float freezeResist = 0;

    // Other tunables.
    float itemSpawnRadius = 120;
    int houseDurabilityPerSleep = 15;
    int houseDurabilityPerEnter = 1;
    int foodFromHeapMultiplier = 10;
    float foodHeapStartScale = 0.2f;
    float foodHeapEndScale = 0.9f;
    float foodHeapStartTile = 0.2f;
    float foodHeapEndTile = 1;
    float diggingSpeed = 2.5f;
    float attackRange = 4;
    float attackInterval = 1;
    engine::Ref<AIScript> aiTarget;

    // Experience rewards.
    int expForSleep = 8;
    int expForEat = 2;
    int expForDrink = 2;
    int expForCollect = 4;
    int expForGoldCorn = 15;
    int expForAdvertisement = 30;
    int acornForAdvertisement = 100;

    // Body statistics. The needs (health, hunger, sleep, freezeStats.curFreeze) are set
    // through the methods below.
    int curHungry = 50;
    int maxHungry = 100;
    int curHealth = 50;
    int maxHealth = 100;
    bool isDead = false;
    int healthPerLevel = 10;
    int curExp = 0;
    int maxExp = 100;
    int maxExpPerLevel = 15;
    int level = 1;
    int curSleep = 50;
    int maxSleep = 100;
    int sleepOutside = 15;
    int sleepInsideHouse = 30;
    int sleepInsideNest = 100;
    int sleepEnableValue = 900;
    bool sleeping = false;
    int attackDamage = 10;
    int attackPerLevel = 1;
    engine::Vector3 savePos{0};
    float hungryIncInterval = 3;
    int hungryIncValue = 1;
    float sleepIncInterval = 6;
    int sleepIncValue = 1;
    int healthLostValue = 1;
    float drinkWaterInterval = 20;
    float drinkWaterSatietyPercent = 0.1f;
    bool thirsty = false;
    bool actionPause = false;
    engine::Ref<House> house;
    bool insideHouse = false;
    FreezeStats freezeStats;

    PlayerManager();

    void Visit(engine::FieldVisitor& v) override;
    // Enrols as the world's IWorldPlayer.
    void OnCreate() override;

    // Subscribes Load to the scene-loaded notification.
    void Init();
    virtual void Load(const engine::Scene& scene, engine::LoadMode mode);
    // Reads the player's save files, then applies them (LoadGame).
    void LoadData();
    // Applies the record just read, or sets up a first run.
    void LoadGame();
    // Builds the record and writes it with its digest.
    void SaveGame() override;
    void ClearSave();
    // The record SaveGame writes: from the live state in a game scene, the loaded record
    // brought up to date in "Menu".
    SaveData BuildSaveRecord();
    // The record a save on pause or quit writes (with the respawn point if the squirrel is
    // dead), kept as loadedData; nothing before this run's load has completed.
    std::optional<SaveData> PauseOrQuitRecord();

    // The only writers of the needs: each keeps its value within 0..max (a negative max
    // counts as 0) and raises its notification. Add* return the change made.
    int AddHealth(int delta);
    void SetHealth(int value);
    int AddHunger(int delta);
    void SetHunger(int value);
    int AddSleep(int delta);
    void SetSleep(int value);
    float AddFreeze(float delta);
    void SetFreeze(float value);
    Notification<> HealthChanged;
    Notification<> HungerChanged;
    Notification<> SleepChanged;
    Notification<> FreezeChanged;

    // Adds the amount times expMultiplier and gains the levels it completes (the squirrel's
    // level particle plays while the HUD shows); raises LeveledUp once when it completes any,
    // then ExperienceChanged.
    void ExpGain(int amount) override;

    // What the world's objects ask of the squirrel.
    engine::Transform* Body() const override;
    engine::Transform* PickSlot() const override;
    engine::Transform* DropSlot() const override;
    float ItemSpawnRadius() const override { return itemSpawnRadius; }
    float FoodChanceBonus() const override { return foodChanceInc; }
    float BranchChanceBonus() const override { return branchChanceInc; }
    float DiggingSpeed() const override { return diggingSpeed; }
    int Level() const override { return level; }
    bool DataLoadComplete() const override { return dataLoadComplete; }
    bool InsideHouse() const override { return insideHouse; }
    SnowHeapScript* SnowHeapInReach() const override;
    void SetSnowHeapInReach(SnowHeapScript* heap) override;
    engine::ParticleSystem* IceCornParticle() const override;
    int ExpForFind() const override { return expForGoldCorn; }
    void TellAchievement(AchievementsEvent e, std::any value1) override;
    void LvlUpStats();
    // The experience or the level changed: by a gain, or by a save applied.
    Notification<> ExperienceChanged;
    Notification<> LeveledUp;

    void UpdateTotalCorn();
    void AddCorn(int amount);
    void SpendCorn(int amount);

    // Each golden acorn of the scene is present exactly when the games service is signed in,
    // it has not been collected and fewer than 30 have been collected in all.
    void UpdateGoldCornsPresence();

    void EquipSkin(int skinInd, bool equipOn);
    // Adds (equipStatus +1) or removes (-1) one skin's effect.
    void Equip(int index, int equipStatus);
    void UpdateSkinMesh();

    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

    // Raised when AddCorn changes the acorn balance.
    Notification<PlayerManager&> FoodAmountChanged;

    // The file system under the files (tests inject failures); the durable one by default.
    void SetFileSystem(ISaveFileSystem& fileSystem) { fileSystem_ = &fileSystem; }

private:
    struct FoodStore {
        int* curFood;
        int maxFood;
    };
    struct FoodStores {
        std::vector<FoodStore> homes;
        std::optional<FoodStore> last;
    };
    // The values a skin changes on this manager, as they were before any skin.
    struct SkinFreeValues {
        float expMultiplier, foodChanceInc, branchChanceInc;
        int foodStoreQualityInc;
        bool beastAggressionEnabled;
        float attackMultiplier, freezeResist;
    };
    struct LevelOneStats {
        int maxExp, maxHealth, attackDamage;
    };

    const std::string& Folder() const;
    PlayerSaveFiles Files() const;
    bool InMenu() const;
    bool InGameScene() const;
    bool InSummerScene() const;

    void RaiseAchievement(AchievementsEvent e);
    void CaptureBaseValues();
    void ApplyRecord(const SaveData& record);
    void ApplyLevel(int savedLevel);
    void SetUpFirstRun();
    void ShowRecordInMenu(const SaveData& record);
    void ApplySettings(const SaveData& record);
    void ApplyLegacyChildFlag(const SaveData& record);
    void StartInterfaceScaleTask();
    engine::Task ApplyInterfaceScaleWhenReady();
    void FillUnownedState(SaveData& record) const;
    void WriteLiveStats(SaveData& record) const;
    void WriteSkins(SaveData& record) const;
    void WriteSettings(SaveData& record) const;
    void WriteGoldCorns(SaveData& record) const;
    SaveData BuildGameSceneRecord();
    SaveData BuildMenuRecord();

    void BindSceneObjects();
    void ApplySavedHomes();
    void PlaceSquirrel();
    void ShowMateCandidates();
    void BindGoldCorns();
    void PutOnWornSkin();
    void RestoreSkinFreeValues();
    void WakeOrRespawn();
    void RefreshHud();
    void PrepareSaveOnPauseOrQuit();

    FoodStores Stores();
    void RefreshLastHome();

    ISaveFileSystem* fileSystem_ = nullptr;
    int subscription_ = 0;
    engine::TaskHandle interfaceScaleTask_;
    std::optional<LevelOneStats> levelOne_;
    std::optional<SkinFreeValues> skinFree_;
    // maxHealth that the worn skins add on top of the level's value.
    int skinHealthCounted_ = 0;
};
