#pragma once

#include "engine/core/World.h"
#include "game/core/Managers.h"

// Knows whether one world's application is quitting, so that managers destroyed during
// shutdown are not reported as missing.
class ApplicationQuittingChecker : public GamePart {
public:
    explicit ApplicationQuittingChecker(engine::World& world) : world_(world) {}
    ~ApplicationQuittingChecker() override;
    ApplicationQuittingChecker(const ApplicationQuittingChecker&) = delete;
    ApplicationQuittingChecker& operator=(const ApplicationQuittingChecker&) = delete;
    static ApplicationQuittingChecker& Of(engine::World& world) {
        return Managers::Of(world).Part<ApplicationQuittingChecker>();
    }

    bool IsQuitting() const { return isQuitting_; }
    void SetIsQuitting(bool quitting) { isQuitting_ = quitting; }
    // Right after the first scene has loaded: subscribes OnApplicationQuitting to the
    // application's quitting notification. Later calls do nothing.
    void Initialize();
    void OnApplicationQuitting() { isQuitting_ = true; }

private:
    engine::World& world_;
    bool isQuitting_ = false;
    bool subscribed_ = false;
    int subscription_ = 0;
};
