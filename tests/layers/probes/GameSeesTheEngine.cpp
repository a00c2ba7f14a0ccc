/*
 * Compiles only if game code can reach the engine's headers.
 */
#include "engine/core/World.h"
#include "game/core/Managers.h"

int LayerProbe() { return sizeof(engine::World) > 0; }
