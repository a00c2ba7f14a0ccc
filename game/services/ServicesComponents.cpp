/*
 * Binds the services' component types to the names under which the registry knows them.
 */
#include "game/services/ServicesComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/Achievements.h"
#include "game/services/AdsLauncher.h"
#include "game/services/ConnectivityCheck.h"
#include "game/services/ExploreRegion.h"
#include "game/services/InternetUtils.h"
#include "game/services/LocalAdPlayer.h"
#include "game/services/LocalGamesService.h"

void RegisterServicesComponents(engine::ComponentRegistry& r) {
    // The string is the name content files use, so it has to stay as it is when a class is
    // renamed.
    r.Register<Achievements>("Achievements");
    r.Register<LocalGamesService>("LocalGamesService");
    r.Register<ConnectivityCheck>("ConnectivityCheck");
    r.Register<AdsLauncher>("AdsLauncher");
    r.Register<LocalAdPlayer>("LocalAdPlayer");
    r.Register<ExploreRegion>("ExploreRegion");
}
