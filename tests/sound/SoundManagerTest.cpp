/*
 * Runs SoundManager in a test world with the game's content and reads from the headless audio
 * backend what was started and what still sounds. The fixture enters the sound and season managers
 * in Managers and calls Init; loading the Menu scene then supplies the camera whose AudioSource
 * the manager plays through. Most tests therefore load the menu, call the manager and look at the
 * backend. A separate test counts scene-load callbacks before and after the manager is destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/world/SeasonManager.h"
#include "tests/support/TestWorld.h"

namespace {

struct SoundManagerTest : ::testing::Test {
    SoundManagerTest() {
        // Both registrations come before any scene is loaded, since the loader needs the component
        // types to build one.
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterGameComponents(engine::ComponentRegistry::Global());
        auto& managers = world->CreateObject("Managers");
        // Both managers hang under this object, so keeping it carries them through LoadMenu, which
        // would otherwise replace them with the new scene.
        world->KeepAcrossLoads(managers);
        sound = &world->CreateObject("SoundManager", &managers.transform()).Attach<SoundManager>();
        Managers::Of(world.world()).soundManager = sound;
        seasons = &world->CreateObject("SeasonManager", &managers.transform()).Attach<SeasonManager>();
        Managers::Of(world.world()).seasonManager = seasons;
        // Last, once both managers can be found through Managers.
        sound->Init();
    }

    engine::HeadlessAudioBackend& out() { return world->GetSystem<engine::AudioSystem>().headless(); }
    // The enumerator's value is the position in `clips`, so the two have to keep the same order.
    std::string ClipOf(SoundIndex index) const { return sound->clips[static_cast<int>(index)].name; }
    void LoadMenu() { world->scenes().LoadNow("Menu"); }

    test::TestWorld world{test::GameContentDir()};
    SoundManager* sound = nullptr;
    SeasonManager* seasons = nullptr;
};

TEST_F(SoundManagerTest, EveryEffectAndSeasonHasABuiltInClipOfItsOwn) {
    ASSERT_EQ(sound->clips.size(), 25u);
    ASSERT_EQ(sound->volumes.size(), 25u);
    ASSERT_EQ(sound->seasonClips.size(), 2u);
    // Collects effect and season loop names together: 25 effects and 2 loops make 27 only if no
    // name is used twice.
    std::set<std::string> names;
    for (std::size_t i = 0; i < sound->clips.size(); ++i) {
        EXPECT_GT(sound->clips[i].length, 0) << i;
        EXPECT_GT(sound->volumes[i], 0) << i;
        EXPECT_LE(sound->volumes[i], 1) << i;
        names.insert(sound->clips[i].name);
    }
    for (const engine::AudioClip& loop : sound->seasonClips) names.insert(loop.name);
    EXPECT_EQ(names.size(), 27u);
}

TEST_F(SoundManagerTest, NothingPlaysBeforeTheFirstSceneLoadThenTheCamerasSourcePlays) {
    // No scene has been loaded, so there is no source yet; both calls have to pass without playing
    // anything.
    sound->PlayAudioClip(SoundIndex::MENU_CLICK);
    sound->PlayCreatureDeath(AIid::WOLF);
    EXPECT_TRUE(out().Played().empty());
    LoadMenu();
    ASSERT_TRUE(sound->audioSource);
    EXPECT_EQ(sound->audioSource.get(), engine::Camera::main(world.world())->FindComponent<engine::AudioSource>());
    sound->PlayAudioClip(SoundIndex::MENU_CLICK);
    ASSERT_EQ(out().Played().size(), 1u);
    EXPECT_EQ(out().Played()[0].clip, ClipOf(SoundIndex::MENU_CLICK));
    EXPECT_FLOAT_EQ(out().Played()[0].volume, sound->volumes[0]);
    EXPECT_TRUE(out().Played()[0].oneShot);
}

TEST_F(SoundManagerTest, TheSourceIsFoundAgainAfterEverySceneLoad) {
    LoadMenu();
    // Kept for its address alone; it is not dereferenced after the second load.
    engine::AudioSource* first = sound->audioSource.get();
    LoadMenu();
    ASSERT_TRUE(sound->audioSource);
    EXPECT_NE(sound->audioSource.get(), first);
    EXPECT_EQ(sound->audioSource.get(), engine::Camera::main(world.world())->FindComponent<engine::AudioSource>());
}

TEST_F(SoundManagerTest, AWolfAttacksWithEitherOfItsTwoSoundsAndNeverItsDeath) {
    LoadMenu();
    // Even odds give about 100 of each in 200 attacks, so a floor of 60 leaves wide room for
    // chance. The sum of 200 shows that no attack went silent or used another clip.
    for (int i = 0; i < 200; ++i) sound->PlayCreatureAttack(AIid::WOLF);
    std::size_t first = out().PlayCount(ClipOf(SoundIndex::WOLF_ATTACK1));
    std::size_t second = out().PlayCount(ClipOf(SoundIndex::WOLF_ATTACK2));
    EXPECT_EQ(first + second, 200u);
    EXPECT_GT(first, 60u);
    EXPECT_GT(second, 60u);
    EXPECT_EQ(out().PlayCount(ClipOf(SoundIndex::WOLF_DIE)), 0u);
    sound->PlayCreatureDeath(AIid::BADGER);
    EXPECT_EQ(out().Played().back().clip, ClipOf(SoundIndex::BADGER_DIE));
    // Checked while compiling, so the mapping functions have to stay constexpr. The flag picks
    // between a creature's two attack sounds: false for the first, true for the second.
    static_assert(CreatureDeathSound(AIid::BADGER) == SoundIndex::BADGER_DIE);
    static_assert(CreatureAttackSound(AIid::MOUSE, false) == SoundIndex::MOUSE_ATTACK1);
    static_assert(CreatureAttackSound(AIid::SQUIRREL, true) == SoundIndex::SQUIRREL_ATTACK2);
}

TEST_F(SoundManagerTest, StoppingTheLoopAndStartingItAgainBeginsTheCurrentSeasonsLoopAnew) {
    LoadMenu();
    sound->MainSound(true);
    engine::AudioSource& source = *sound->audioSource;
    EXPECT_TRUE(out().IsPlaying(sound->seasonClips[0].name));
    EXPECT_TRUE(out().Playing().front().loop);
    // Moves the loop well past its beginning, so that the position 0 found further down proves a
    // fresh start.
    world.StepSeconds(1);
    EXPECT_GT(source.playbackPosition(), 0.5f);
    sound->PlayAudioClip(SoundIndex::QUEST_NEW);  // effects do not interrupt the loop
    EXPECT_TRUE(source.isPlaying());

    sound->MainSound(false);  // the menu opens
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FALSE(out().IsPlaying(sound->seasonClips[0].name));

    // Changed while the loop is stopped; the next MainSound(true) has to read the season anew and
    // take loop 1 in place of loop 0.
    seasons->curSeason = SeasonManager::Season::WINTER;
    sound->MainSound(true);  // back to the HUD
    EXPECT_TRUE(out().IsPlaying(sound->seasonClips[1].name));
    EXPECT_FALSE(out().IsPlaying(sound->seasonClips[0].name));
    EXPECT_FLOAT_EQ(source.playbackPosition(), 0);
    EXPECT_FLOAT_EQ(source.volume, sound->seasonVolumes[1]);
}

TEST_F(SoundManagerTest, WhileTheLoopPlaysTheSeasonsCallsComeOverItAndStopWithIt) {
    LoadMenu();
    struct Case {
        SeasonManager::Season season;
        std::set<std::string> voices;
    };
    for (const Case& c : {Case{SeasonManager::Season::SUMMER, {"amb_bird", "amb_insect", "amb_gust"}},
                          Case{SeasonManager::Season::WINTER, {"amb_gust", "amb_creak"}}}) {
        seasons->curSeason = c.season;
        // Forgets what the previous season played, so its voices cannot count for this one.
        out().Clear();
        sound->MainSound(true);
        EXPECT_TRUE(sound->ambiencePlaying());
        world.StepSeconds(120);
        std::set<std::string> heard;
        int calls = 0;
        for (const engine::AudioPlayback& p : out().Played()) {
            // The looping entry is the season's bed, not a call.
            if (p.loop) continue;
            EXPECT_TRUE(p.oneShot);
            // Cuts off the variant digit, so amb_bird2 counts as amb_bird. This works for
            // one-digit variants only.
            heard.insert(p.clip.substr(0, p.clip.size() - 1));
            ++calls;
        }
        EXPECT_EQ(heard, c.voices);
        // More than 20 calls in 120 s means one at least every 6 s on average.
        EXPECT_GT(calls, 20);
        EXPECT_TRUE(out().IsPlaying(sound->seasonClips[static_cast<std::size_t>(c.season)].name)) << "the bed plays on";

        sound->MainSound(false);
        EXPECT_FALSE(sound->ambiencePlaying());
        out().Clear();
        // A call still scheduled after the stop would show up within this minute, as the record
        // was just cleared.
        world.StepSeconds(60);
        EXPECT_TRUE(out().Played().empty()) << "the menu is quiet";
    }
}

TEST_F(SoundManagerTest, VolumeZeroSilencesEffectsAndTheLoop) {
    auto& windows = world->CreateObject("WindowManager").Attach<WindowManager>();
    Managers::Of(world.world()).windowManager = &windows;
    auto& settings = world->CreateObject("WindowSettings").Attach<WindowSettings>();
    // Both windows exist before LoadMenu, so they have to be kept or the load would take them
    // away.
    world->KeepAcrossLoads(windows.sceneObject());
    world->KeepAcrossLoads(settings.sceneObject());
    LoadMenu();
    sound->MainSound(true);
    // The field alone changes nothing in the backend; ChangeSoundStatus passes it on.
    settings.curSound = 0;
    settings.ChangeSoundStatus();
    EXPECT_FLOAT_EQ(out().masterVolume(), 0);
    sound->PlayAudioClip(SoundIndex::COLLECT_GOLDCORN);
    sound->MainSound(true);
    for (const engine::AudioPlayback& p : out().Playing()) EXPECT_FLOAT_EQ(p.effectiveVolume(), 0) << p.clip;
    // The loop and the one effect: volume zero mutes sounds but still starts them, and the second
    // MainSound(true) adds no second loop.
    EXPECT_EQ(out().Playing().size(), 2u);
}

}  // namespace

namespace {

struct CountingSoundManager : SoundManager {
    // Static, so that the count can still be read after the manager is destroyed.
    static inline int loads = 0;
    void OnSceneLoaded(const engine::Scene& scene, engine::LoadMode mode) override {
        ++loads;
        // Passes the call on, so the manager behaves as usual while it is counted.
        SoundManager::OnSceneLoaded(scene, mode);
    }
};

TEST(SoundManagerLifeTest, ARemovedManagerHearsNoMoreSceneLoads) {
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    test::TestWorld world{test::GameContentDir()};
    auto& manager = world->CreateObject("SoundManager").Attach<CountingSoundManager>();
    world->KeepAcrossLoads(manager.sceneObject());
    manager.Init();
    // Reset after Init, so only the loads below count.
    CountingSoundManager::loads = 0;
    world->scenes().LoadNow("Menu");
    EXPECT_EQ(CountingSoundManager::loads, 1);
    // The object is gone at once, so the load that follows must not reach it: the count stays at
    // 1.
    world->DestroyImmediate(manager.sceneObject());
    world->scenes().LoadNow("Menu");
    EXPECT_EQ(CountingSoundManager::loads, 1);
}

}  // namespace
