/*
 * Hooks the quitting flag to the application's notification.
 */
#include "game/core/ApplicationQuittingChecker.h"

#include "engine/app/Application.h"
#include "engine/core/World.h"

void ApplicationQuittingChecker::Initialize(engine::World& world) {
    // The guard is per world: a different world subscribes again, even without Reset.
    if (subscribedWorld_ == &world) return;
    subscribedWorld_ = &world;
    world.application().SubscribeQuitting(&ApplicationQuittingChecker::OnApplicationQuitting);
}

void ApplicationQuittingChecker::Reset() {
    isQuitting_ = false;
    subscribedWorld_ = nullptr;
}
