/*
 * Plays the game's sounds through the main camera's audio source: single effects, footsteps and a
 * looping season ambience with occasional calls on top. Init fills gaps in the content's clips
 * from the built-in tables and subscribes to scene loads, each of which takes the source from the
 * new main camera. MainSound sets the season loop and starts or stops the Ambience task. Without a
 * source the play methods do nothing.
 */
#include "game/interface/SoundManager.h"

#include <array>

#include "engine/audio/SoundReceiver.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "game/interface/AmbienceScheduler.h"
#include "game/core/Managers.h"
#include "game/world/SeasonManager.h"

namespace {

// Lengths are those of the synthesised sounds of the same names; the volumes even out their
// loudness (the squeaks are bright and loud, the growls low).
constexpr std::array<SoundManager::ClipSetting, kSoundIndexCount> kClips{{
    {"ui_click", 0.08f, 0.6f},          // MENU_CLICK
    {"quest_new", 0.9f, 0.8f},          // QUEST_NEW
    {"quest_complete", 1.4f, 0.6f},     // QUEST_COMPLETE
    {"collect_single", 0.25f, 0.6f},    // COLLECT_SINGLE
    {"collect_goldcorn", 1.0f, 0.65f},  // COLLECT_GOLDCORN
    {"player_attack1", 0.3f, 0.3f},     // PLAYER_ATTACK1
    {"player_attack2", 0.3f, 0.3f},     // PLAYER_ATTACK2
    {"mouse_attack1", 0.2f, 0.3f},      // MOUSE_ATTACK1
    {"mouse_attack2", 0.25f, 0.3f},     // MOUSE_ATTACK2
    {"mouse_die", 0.45f, 0.4f},         // MOUSE_DIE
    {"snake_attack1", 0.6f, 0.7f},      // SNAKE_ATTACK1
    {"snake_attack2", 0.8f, 0.7f},      // SNAKE_ATTACK2
    {"snake_die", 1.0f, 0.7f},          // SNAKE_DIE
    {"squirrel_attack1", 0.3f, 0.3f},   // SQUIRREL_ATTACK1
    {"squirrel_attack2", 0.35f, 0.3f},  // SQUIRREL_ATTACK2
    {"squirrel_die", 0.5f, 0.3f},       // SQUIRREL_DIE
    {"wolf_attack1", 0.7f, 0.9f},       // WOLF_ATTACK1
    {"wolf_attack2", 0.9f, 0.9f},       // WOLF_ATTACK2
    {"wolf_die", 0.8f, 0.4f},           // WOLF_DIE
    {"badger_attack1", 0.35f, 0.8f},    // BADGER_ATTACK1
    {"badger_attack2", 0.45f, 0.8f},    // BADGER_ATTACK2
    {"badger_die", 0.8f, 0.8f},         // BADGER_DIE
    {"child_need", 0.35f, 0.3f},        // CHILD_NEED
    {"child_call", 0.6f, 0.35f},        // CHILD_CALL
    {"digging", 0.9f, 1.0f},            // DIGGING
}};

// Indexed by the season's number in MainSound, so the rows must follow the order of
// SeasonManager's seasons.
constexpr std::array<SoundManager::ClipSetting, 2> kSeasonLoops{{
    {"ambience_summer", 12.0f, 1.0f},
    {"ambience_winter", 10.0f, 1.0f},
}};

// Soft pats on earth, crunches in snow, claws ticking on bark.
constexpr std::array<SoundManager::ClipSetting, 3 * SoundManager::kStepVariants> kSteps{{
    {"step_earth1", 0.12f, 0.3f},
    {"step_earth2", 0.12f, 0.3f},
    {"step_earth3", 0.12f, 0.3f},
    {"step_snow1", 0.2f, 0.3f},
    {"step_snow2", 0.2f, 0.3f},
    {"step_snow3", 0.2f, 0.3f},
    {"step_bark1", 0.08f, 0.25f},
    {"step_bark2", 0.08f, 0.25f},
    {"step_bark3", 0.08f, 0.25f},
}};

// Gives both lists exactly N entries; surplus ones are cut off. Only an empty slot takes the
// built-in clip, and its volume comes with it, replacing what was there. If content sets clip 0
// and no volumes, that clip plays at 1.0, while the empty slot 1 becomes "quest_new" at 0.8.
template <std::size_t N>
void FillMissing(const std::array<SoundManager::ClipSetting, N>& builtIn, std::vector<engine::AudioClip>& clips,
                 std::vector<float>& volumes) {
    clips.resize(N);
    volumes.resize(N, 1.0f);
    for (std::size_t i = 0; i < N; ++i) {
        if (clips[i].empty()) {
            clips[i] = engine::AudioClip{std::string(builtIn[i].name), builtIn[i].length};
            volumes[i] = builtIn[i].volume;
        }
    }
}

}  // namespace

// The three spans view constant tables with static storage, so they stay valid for the whole run.
std::span<const SoundManager::ClipSetting> SoundManager::BuiltInClips() { return kClips; }

std::span<const SoundManager::ClipSetting> SoundManager::BuiltInSeasonLoops() { return kSeasonLoops; }

std::span<const SoundManager::ClipSetting> SoundManager::BuiltInFootsteps() { return kSteps; }

void SoundManager::Visit(engine::FieldVisitor& v) {
    v.Field("clips", clips);
    v.Field("volumes", volumes);
    v.Field("seasonClips", seasonClips);
    v.Field("seasonVolumes", seasonVolumes);
}

void SoundManager::Init() {
    FillMissing(kClips, clips, volumes);
    FillMissing(kSeasonLoops, seasonClips, seasonVolumes);
    // Footsteps and ambience draw from this separate generator, so their draws do not advance
    // random(). Seeding it from the world's seed makes its sequence repeatable.
    soundRandom_.Seed(world().options().seed ^ 0xa4b1e5u);
    engine::SoundReceiver::SetVolume(world(), 1);
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode mode) { OnSceneLoaded(scene, mode); });
}

// Registers a function rather than a pointer, so the sound manager is looked up through Managers
// on each request.
void SoundManager::OnCreate() {
    ImplementationLookup<ISoundEffects>::Set(
        world(), [](Managers& managers) -> ISoundEffects* { return managers.soundManager.get(); });
}

void SoundManager::OnRemove() {
    if (subscription_ != 0) {
        world().scenes().UnsubscribeSceneLoaded(subscription_);
        subscription_ = 0;
    }
}

// Leaves audioSource null when there is no main camera or it carries no source; the methods that
// play check for that.
void SoundManager::TakeMainCameraSource() {
    engine::Camera* camera = engine::Camera::main(world());
    audioSource = camera ? camera->FindComponent<engine::AudioSource>() : nullptr;
}

void SoundManager::OnSceneLoaded(const engine::Scene&, engine::LoadMode) { TakeMainCameraSource(); }

void SoundManager::PlayAudioClip(SoundIndex clipIndex) {
    engine::AudioSource* source = audioSource.get();
    const auto index = static_cast<std::size_t>(clipIndex);
    // A negative SoundIndex turns into a huge unsigned number in the cast, so this one comparison
    // rejects values off both ends.
    if (!source || index >= clips.size()) return;
    const float volumeScale = index < volumes.size() ? volumes[index] : 1.0f;
    source->PlayOnce(clips[index], volumeScale);
}

void SoundManager::PlayCreatureAttack(AIid creature) {
    // Range leaves out its upper end, so this picks 0 or 1 and with it one of the creature's two
    // attack sounds.
    PlayAudioClip(CreatureAttackSound(creature, random().Range(0, 2) == 1));
}

void SoundManager::PlayCreatureDeath(AIid creature) { PlayAudioClip(CreatureDeathSound(creature)); }

// The clip, loop flag and volume are set even when play is false. Without a season manager season
// 0 is used, and a season with no clip leaves the source's current one in place.
void SoundManager::MainSound(bool play) {
    if (!audioSource) TakeMainCameraSource();
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    const auto season = static_cast<std::size_t>(seasons ? static_cast<int>(seasons->curSeason) : 0);
    if (season < seasonClips.size()) {
        source->clip = seasonClips[season];
        source->loop = true;
        source->SetVolume(season < seasonVolumes.size() ? seasonVolumes[season] : 1.0f);
    }
    // The running task is stopped in both cases. Ambience never ends by itself, so calling
    // MainSound(true) twice would otherwise leave two sets of calls playing.
    StopTask(ambience_);
    if (play) {
        source->Play();
        ambience_ = StartTask(Ambience(static_cast<SeasonManager::Season>(season)));
    } else {
        source->Stop();
    }
}

// Waits until the next call is due, takes it and plays it, until MainSound stops the task. A call
// already due is played without waiting.
engine::Task SoundManager::Ambience(SeasonManager::Season season) {
    AmbienceScheduler calls(season, soundRandom_, time().time());
    for (;;) {
        const double wait = calls.NextAt() - time().time();
        if (wait > 0) co_await engine::Seconds(wait);
        const AmbienceScheduler::Call call = calls.Take();
        // The source is fetched after the wait, since a scene load may have replaced it meanwhile.
        // Without one the call is still taken but stays silent.
        if (engine::AudioSource* source = audioSource.get()) source->PlayOnce(call.clip, call.volume);
    }
}

void SoundManager::PlayFootstep(FootstepSurface surface) {
    engine::AudioSource* source = audioSource.get();
    if (!source) return;
    // Each surface owns kStepVariants neighbouring rows of kSteps, so the table's groups must
    // follow the order of FootstepSurface.
    const int first = static_cast<int>(surface) * kStepVariants;
    const bool sameSurface = lastStep_ >= first && lastStep_ < first + kStepVariants;
    // Avoids playing the same step twice running by drawing from one variant fewer and skipping
    // over the last one. With three variants, first = 3 and lastStep_ = 4, a draw of 0 gives step
    // 3, while a draw of 1 would hit 4 and moves on to 5. Both remaining steps are equally likely.
    int variant = soundRandom_.Range(0, sameSurface ? kStepVariants - 1 : kStepVariants);
    if (sameSurface && first + variant >= lastStep_) ++variant;
    lastStep_ = first + variant;
    const ClipSetting& step = kSteps[static_cast<std::size_t>(lastStep_)];
    // Each step is also scaled by a random 0.8 to 1.0, so a volume of 0.3 varies between 0.24 and
    // 0.3.
    source->PlayOnce(engine::AudioClip{std::string(step.name), step.length},
                     step.volume * soundRandom_.Range(0.8f, 1.0f));
}
