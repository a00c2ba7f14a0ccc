#pragma once

#include "engine/core/Task.h"

class PlayerManager;
class PlayerScript;
struct FreezeStats;

// The squirrel's body timers: hunger, sleep, thirst and, in winter, the cold. Run is the
// squirrel's task; each tick tests a counter against its interval before advancing it by
// 0.1, so a 3 s interval acts every 32 ticks.
class BodyStateLoop {
public:
    // Counter step (single precision, as the counters are) and task period (the engine's
    // double-precision time: 0.1f would exceed six frames of 1/60 s and cost a frame a tick).
    static constexpr float kTick = 0.1f;
    static constexpr double kPeriod = 0.1;

    float hungryTimer = 0;
    float sleepTimer = 0;
    float drinkTimer = 0;
    float freezeTimer = 0;

    // At once (refreshing the frost decal first in the winter scene), then every 0.1 s of
    // game time, for as long as the object lives.
    engine::Task Run(PlayerManager& player, PlayerScript& script);
    // One tick; nothing happens while the squirrel sleeps.
    void Tick(PlayerManager& player, PlayerScript& script);
    // A drink: thirst starts again from 0.
    void Drink(PlayerManager& player);

    // Shows the frost stage of the current coldness on the body and wings; outside winter
    // the stage goes back to 0 and the squirrel is left alone.
    static void UpdateFreezeTexture(PlayerManager& player);
    // The first stage whose band holds the coldness 1 - curFreeze / maxFreeze; -1 if none.
    static int FrostStage(const FreezeStats& stats);

private:
    void Hunger(PlayerManager& player, PlayerScript& script);
    void Sleep(PlayerManager& player, PlayerScript& script);
    void Thirst(PlayerManager& player);
    void Cold(PlayerManager& player, PlayerScript& script);
    // True (and the counter back at 0) once the counter has reached the interval; otherwise
    // the counter advances by one tick.
    static bool Expired(float& counter, float interval);
};
