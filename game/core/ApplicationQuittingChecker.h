#pragma once

namespace engine {
class World;
}

// Knows whether the application is quitting, so that managers destroyed during shutdown are
// not reported as missing.
class ApplicationQuittingChecker {
public:
    static bool IsQuitting() { return isQuitting_; }
    static void SetIsQuitting(bool quitting) { isQuitting_ = quitting; }
    // Once per run, right after the first scene has loaded: subscribes OnApplicationQuitting
    // to the application's quitting notification. Later calls do nothing.
    static void Initialize(engine::World& world);
    static void OnApplicationQuitting() { isQuitting_ = true; }
    // Forgets the subscription and the flag, for a new run in the same process (tests).
    static void Reset();

private:
    static inline bool isQuitting_ = false;
    static inline engine::World* subscribedWorld_ = nullptr;
};
