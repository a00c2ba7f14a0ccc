/*
 * Fills the registry it is given with the player-side component classes, each under a string key.
 */
#include "game/player/PlayerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/player/GoldCorn.h"
#include "game/player/House.h"
#include "game/player/HouseExitScript.h"
#include "game/player/LerpCamera.h"
#include "game/player/NestScript.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/RotationCorrector.h"
#include "game/player/WaterScript.h"

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
    // The string, not the class, is the key: renaming a class leaves its key unchanged as long as
    // the string stays, while changing the string breaks lookups by the old one.
    registry.Register<PlayerMove>("PlayerMove");
    registry.Register<RotationCorrector>("RotationCorrector");
    registry.Register<OrbitCamera>("OrbitCamera");
    registry.Register<LerpCamera>("LerpCamera");
    // The places where the squirrel gathers, eats, sleeps and drinks.
    registry.Register<House>("House");
    registry.Register<GoldCorn>("GoldCorn");
    registry.Register<HouseExitScript>("HouseExitScript");
    registry.Register<NestScript>("NestScript");
    registry.Register<WaterScript>("WaterScript");
}
