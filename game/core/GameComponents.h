#pragma once

namespace engine {
class ComponentRegistry;
class World;
}  // namespace engine

// Registers every game component under the type name content files use.
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Starts the game in a fresh world: registers the engine and game components, loads the first scene of the
// build list ("Preload"), whose set-up hands over to "Menu".
void StartGame(engine::World& world);

// Forgets the static registries of a previous run in this process (tests).
void ResetGameStatics();
