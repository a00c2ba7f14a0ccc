#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace test {

// The whole game stands in `scene`: its window manager says so and no load is under way.
bool InScene(engine::World& game, std::string_view scene);

// Takes a started game (StartGame) into `scene`, loaded in the background as the menu's play
// control loads it, stepping frames of `frameSeconds`; whether it is there within `maxFrames`.
bool EnterScene(engine::World& game, const std::string& scene, int maxFrames = 900, double frameSeconds = 1.0 / 60.0);

// A new game on the game's content with its saves under `dataDir`, started and taken into
// `scene` in frames of 1/60 s; null when it does not get there.
std::unique_ptr<engine::World> StartInScene(const std::string& dataDir, const std::string& scene);

}  // namespace test
