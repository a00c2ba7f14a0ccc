/*
 * Ties each movement and camera component class to the string that identifies it in the registry;
 * a renamed class can keep its old string.
 */
#include "game/player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/LerpCamera.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/RotationCorrector.h"

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<RotationCorrector>("RotationCorrector");
    registry.Register<OrbitCamera>("OrbitCamera");
    registry.Register<LerpCamera>("LerpCamera");
}
