#pragma once

#include <vector>

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/core/Connection.h"

// The connections between the parts of one world's game that meet only here: the season
// change into the quest board and the HUD, the creatures and the child into the HUD. Made
// by the start-up as each manager is found; they end with the world.
class GameWiring : public GamePart {
public:
    explicit GameWiring(engine::World& world) : world_(world) {}
    static GameWiring& Of(engine::World& world) { return Managers::Of(world).Part<GameWiring>(); }

    // Needs the window manager.
    void ConnectCreatures();
    // Needs the window and quest managers.
    void ConnectSeasons();
    // Needs the window and child managers.
    void ConnectChild();
    // Needs the quest manager: the quest kinds ask the achievement list.
    void ConnectAchievements();

private:
    engine::World& world_;
    std::vector<Connection> connections_;
};
