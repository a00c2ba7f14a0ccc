/*
 * Creates managers under one root object and enters them in the world's Managers registry, so
 * destroying the root takes them all down together.
 */
#include "tests/support/ManagerObjects.h"

#include "engine/audio/AudioSource.h"
#include "game/interface/SoundManager.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"

namespace test {
namespace {

// Sound indexes are used directly as positions, so each must be below this.
constexpr int kSoundSlots = 25;

}  // namespace

ManagerObjects::ManagerObjects(engine::World& world) : world_(world), root_(world.CreateObject("Managers")) {}

engine::SceneObject& ManagerObjects::Add(const char* name) { return world_.CreateObject(name, &root_.transform()); }

QuestManager& ManagerObjects::AddQuestBoard(IQuest& current) {
    auto& object = Add("QuestManager");
    auto& quests = object.Attach<QuestManager>();
    quests.questSpawner = &object.Attach<QuestSpawner>();
    // The quest stays the caller's and must outlive its use by the board.
    quests.questSpawner->curQuest = &current;
    Managers::Of(world_).questManager = &quests;
    return quests;
}

SoundManager& ManagerObjects::AddSound(std::initializer_list<std::pair<SoundIndex, std::string>> clips) {
    auto& sound = Add<SoundManager>("SoundManager", Managers::Of(world_).soundManager);
    sound.clips.resize(kSoundSlots);
    sound.volumes.assign(kSoundSlots, 1.0f);
    for (const auto& [index, clip] : clips) sound.clips[static_cast<int>(index)] = engine::AudioClip{clip, 1};
    // The camera is a root object, not a child of the managers, so destroying their root leaves it
    // in the world.
    sound.audioSource = &world_.CreateObject("Main Camera").Attach<engine::AudioSource>();
    return sound;
}

}  // namespace test
