/*
 * Holds one quitting subscription from the first Initialize until destruction.
 */
#include "game/core/ApplicationQuittingChecker.h"

#include "engine/app/Application.h"

void ApplicationQuittingChecker::Initialize() {
    if (subscribed_) return;
    subscribed_ = true;
    subscription_ = world_.application().SubscribeQuitting([this] { OnApplicationQuitting(); });
}

ApplicationQuittingChecker::~ApplicationQuittingChecker() {
    // The callback captures this, so it must end here.
    if (subscribed_) world_.application().UnsubscribeQuitting(subscription_);
}
