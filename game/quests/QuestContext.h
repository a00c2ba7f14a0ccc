#pragma once

#include <string_view>

namespace engine {
class World;
}

class House;
class PlayerManager;
class QuestSpawner;

// What the quest kinds read from the running game.
class QuestContext {
public:
    explicit QuestContext(engine::World& world) : world_(world) {}

    PlayerManager* Player();
    // The player's home, or null.
    House* Home();
    bool Winter();
    // 0 no child, 1 newborn, 2 young.
    int ChildStage();
    // Signed in to the games service.
    bool SignedIn();
    bool AchievementOpen(std::string_view id);
    bool IceCornsLeft();
    // The fraction of the current season's length that has passed.
    float SeasonPassed();
    // The player has no home yet: the find-a-home kind (list index 0) may be offered.
    bool NoHomeYet();
    // Whether the kind at `listIndex` of the quest list may be offered now; false without a
    // quest list or such an entry.
    bool KindSatisfiable(int listIndex);
    QuestSpawner* Spawner();

private:
    engine::World& world_;
};
