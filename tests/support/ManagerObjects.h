#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/world/SoundIndex.h"

class IQuest;
class QuestManager;
class SoundManager;

namespace test {

// Builds the managers object of the start-up scene one manager at a time, each one put into
// the Managers registry, for tests that need only some of them.
class ManagerObjects {
public:
    explicit ManagerObjects(engine::World& world);

    engine::SceneObject& root() { return root_; }
    engine::SceneObject& Add(const char* name);
    // A manager on its own object, registered in `slot` (e.g. Managers::playerManager).
    template <class T, class Registered>
    T& Add(const char* name, engine::Ref<Registered>& slot) {
        T& manager = Add(name).Attach<T>();
        slot = &manager;
        return manager;
    }
    // The quest manager with its board, whose current quest is `current`.
    QuestManager& AddQuestBoard(IQuest& current);
    // The sound manager with every sound slot, the named clips, and the main camera's source.
    SoundManager& AddSound(std::initializer_list<std::pair<SoundIndex, std::string>> clips);

private:
    engine::World& world_;
    engine::SceneObject& root_;
};

}  // namespace test
