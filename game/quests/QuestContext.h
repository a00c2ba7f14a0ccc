#pragma once

#include <functional>
#include <string_view>

class House;
class PlayerManager;
class QuestSpawner;

// What the quest kinds read from the running game.
class QuestContext {
public:
    // Whether the games service's achievement with this identifier is in the loaded
    // achievement list and not yet at 100 percent. Set by the achievement list's owner; while
    // unset no achievement counts as loaded, so the kinds that need one are not offered.
    static inline std::function<bool(std::string_view id)> achievementOpen;

    static PlayerManager* Player();
    // The player's home, or null.
    static House* Home();
    static bool Winter();
    // 0 no child, 1 newborn, 2 young.
    static int ChildStage();
    // Signed in to the games service.
    static bool SignedIn();
    static bool AchievementOpen(std::string_view id);
    static bool IceCornsLeft();
    // The fraction of the current season's length that has passed.
    static float SeasonPassed();
    // The player has no home yet: the find-a-home kind (list index 0) may be offered.
    static bool NoHomeYet();
    // Whether the kind at `listIndex` of the quest list may be offered now; false without a
    // quest list or such an entry.
    static bool KindSatisfiable(int listIndex);
    static QuestSpawner* Spawner();
};
