#pragma once

// The squirrel worked through the player's own input in a loaded game scene: set down before a
// target, it runs, and the context control and the keys do the rest, as a player's would.

#include <functional>

#include "engine/core/Math.h"
#include "game/interface/WindowManager.h"

namespace engine {
class SceneObject;
class ScriptedInput;
class Transform;
class World;
}  // namespace engine
class House;
class PlayerManager;

namespace test {

// The generated terrain's surface under a world point (the scene object "Terrain").
float TerrainHeightAt(engine::World& world, float x, float z);
// Turns `body` about the vertical to face `towards`.
void TurnToward(engine::Transform& body, const engine::Vector3& towards);

class ForestPlayer {
public:
    using SpecialState = WindowManager::SpecialButtonState;
    static constexpr double kFrame = 1.0 / 60.0;

    // Installs scripted input on `world`.
    explicit ForestPlayer(engine::World& world);

    engine::ScriptedInput& input() { return *input_; }
    PlayerManager& player() const;
    engine::Transform& squirrel() const;
    // The terrain's surface under a world point.
    float GroundAt(float x, float z) const;

    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Puts the squirrel on the ground at (x, z), facing `towards`.
    void PlaceFacing(float x, float z, const engine::Vector3& towards);
    // Puts it `distance` units before `target` on the ground, facing it.
    void PlaceBefore(const engine::Vector3& target, float distance);
    void Face(const engine::Vector3& towards);
    // Runs forward until `done` holds or `seconds` have passed; whether it held.
    bool RunUntil(double seconds, const std::function<bool()>& done);
    // A key tapped, and a few frames for it to work.
    void Key(const char* button);
    // Steps until the block screen is gone (at most `seconds`); whether it is.
    bool WaitForBlockScreen(double seconds = 15);

    SpecialState special() const;
    bool SpecialShown() const;
    bool Offers(SpecialState state) const { return SpecialShown() && special() == state; }
    // Turns to `target` and runs until the context control offers `state`.
    bool RunToOffer(const engine::SceneObject& target, SpecialState state, double seconds = 4);

    // From three units before the door of `home`, runs in and presses the context control.
    bool EnterHome(House& home);
    // Inside: to the way out, and out.
    bool LeaveHome();
    // Inside: to the nest until it offers sleep, and to sleep.
    bool SleepInNest();

private:
    engine::World& world_;
    engine::ScriptedInput* input_;
};

}  // namespace test
