#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

// Registers every game component under the type name content files use.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Starts the game in a fresh world: registers the engine and game components, loads the
// first scene of the build list ("Preload"), whose set-up hands over to "Menu". With a
// `gameScene`, the title scene goes on to that scene at once, loaded in the background as
// the menu's play control loads a game scene (throws ContentError for a scene that is not
// in the build list).
void StartGame(engine::World& world, const std::string& gameScene = {});
