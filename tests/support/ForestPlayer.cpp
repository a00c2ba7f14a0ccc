/*
 * Plays the game as a person would, for tests in a loaded forest scene: it places and turns the
 * squirrel, holds the forward axis, taps buttons and steps the world. The longer actions share one
 * pattern: run towards a target until the special button offers the wanted state, tap it, step a
 * little and report from the player's own state whether it worked. Managers gives access to the
 * player and the windows, and scripted input takes the place of real devices.
 */
#include "tests/support/ForestPlayer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/player/HouseExitScript.h"
#include "game/player/NestScript.h"

namespace test {

namespace {

constexpr float kStandHeight = 0.55f;  // the capsule's centre above the ground it stands on

// The object carrying a `T` nearest to `from`.
template <class T>
engine::SceneObject* Nearest(engine::World& world, const engine::Vector3& from) {
    // Stays null when the world holds no `T`, so callers check the result. Of two at the same
    // distance the first one found is kept.
    engine::SceneObject* best = nullptr;
    for (T* c : world.FindAllOfType<T>()) {
        if (!best || glm::distance(c->transform().position(), from) < glm::distance(best->transform().position(), from))
            best = &c->sceneObject();
    }
    return best;
}

}  // namespace

float TerrainHeightAt(engine::World& world, float x, float z) {
    engine::SceneObject* terrain = world.Find("Terrain");
    const engine::Vector3 origin = terrain->transform().position();
    // HeightAt works in the terrain's own coordinates, so the origin is taken off x and z and its
    // height added back. The world needs an object named Terrain with a TerrainCollider.
    return origin.y + terrain->FindComponent<engine::TerrainCollider>()->HeightAt(x - origin.x, z - origin.z);
}

void TurnToward(engine::Transform& body, const engine::Vector3& towards) {
    const engine::Vector3 at = body.position();
    // The angle is measured from +z towards +x: a target straight along +x gives 90 degrees.
    // Height is left out, so the body stays upright.
    body.SetRotation(engine::Quat::Euler(0, std::atan2(towards.x - at.x, towards.z - at.z) * 57.2957795f, 0));
}

ForestPlayer::ForestPlayer(engine::World& world)
    : world_(world), input_(&world.GetSystem<engine::Input>().UseScriptedInput()) {}

PlayerManager& ForestPlayer::player() const { return *Managers::Of(world_).playerManager; }

engine::Transform& ForestPlayer::squirrel() const { return player().playerScript->transform(); }

float ForestPlayer::GroundAt(float x, float z) const { return TerrainHeightAt(world_, x, z); }

void ForestPlayer::Step(int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(kFrame);
}

// Rounds up, so at least the wanted time passes.
void ForestPlayer::StepSeconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

void ForestPlayer::Face(const engine::Vector3& towards) { TurnToward(squirrel(), towards); }

void ForestPlayer::PlaceFacing(float x, float z, const engine::Vector3& towards) {
    squirrel().SetPosition(engine::Vector3(x, GroundAt(x, z) + kStandHeight, z));
    Face(towards);
    // Lets the world run for a moment at the new place before the caller goes on.
    StepSeconds(0.2);
}

void ForestPlayer::PlaceBefore(const engine::Vector3& target, float distance) {
    // Keeps the side on which the squirrel already stands: at (10, 0) from a target at (0, 0), a
    // distance of 3 puts it at (3, 0) in x and z. Almost on top of the target there is no
    // direction to normalise, so +x is used.
    engine::Vector3 away = squirrel().position() - target;
    away.y = 0;
    away = glm::length(away) > 0.01f ? glm::normalize(away) : engine::Vector3(1, 0, 0);
    PlaceFacing(target.x + away.x * distance, target.z + away.z * distance, target);
}

bool ForestPlayer::RunUntil(double seconds, const std::function<bool()>& done) {
    input_->SetAxis("Vertical", 1);
    // Asked before the first frame, so a condition that already holds takes no step.
    bool reached = done();
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && !reached; ++i) {
        Step();
        reached = done();
    }
    // Released whether or not the goal was reached, or the squirrel would run on during later
    // steps.
    input_->SetAxis("Vertical", 0);
    return reached;
}

void ForestPlayer::Key(const char* button) {
    input_->Tap(button);
    // Gives the game a few frames to take up the tap and act on it.
    Step(3);
}

bool ForestPlayer::WaitForBlockScreen(double seconds) {
    const auto covered = [this] {
        const engine::Image* screen = Managers::Of(world_).windowManager->blockScreen.get();
        return screen && screen->sceneObject().activeInTree();
    };
    // The screen may not be up yet right after the action that causes it, so a few frames pass
    // before the first look.
    Step(3);
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && covered(); ++i) Step();
    return !covered();
}

ForestPlayer::SpecialState ForestPlayer::special() const {
    return Managers::Of(world_).windowManager->specialButtonState;
}

bool ForestPlayer::SpecialShown() const {
    const engine::SceneObject* button = Managers::Of(world_).windowManager->specialButton.get();
    return button && button->activeFlag();
}

bool ForestPlayer::RunToOffer(const engine::SceneObject& target, SpecialState state, double seconds) {
    // Turns once and then runs straight, so the way to the target has to be free.
    Face(target.transform().position());
    return RunUntil(seconds, [&] { return Offers(state); });
}

bool ForestPlayer::EnterHome(House& home) {
    const engine::Vector3 trunk = home.transform().position();
    const engine::Vector3 door = home.houseExit->transform().position();
    // Points from the trunk out through the door, on the level. Starting 3 units outside the door
    // and facing the trunk, the run leads straight to the door.
    engine::Vector3 out = door - trunk;
    out.y = 0;
    out = glm::normalize(out);
    PlaceFacing(door.x + out.x * 3, door.z + out.z * 3, trunk);
    // Wants the offer and the right house together, since a neighbouring house could make the same
    // offer.
    const bool atDoor = RunUntil(
        2, [&] { return player().playerScript->curTargetHouse.get() == &home && Offers(SpecialState::ENTER_HOME); });
    if (!atDoor) return false;
    Key("Special");
    StepSeconds(0.3);
    return player().insideHouse && player().house.get() == &home;
}

bool ForestPlayer::LeaveHome() {
    engine::SceneObject* exit = Nearest<HouseExitScript>(world_, squirrel().position());
    // The order matters: the exit is dereferenced only after the null check, and nobody runs
    // unless the player is inside.
    if (!player().insideHouse || !exit || !RunToOffer(*exit, SpecialState::EXIT_HOME)) return false;
    Key("Special");
    StepSeconds(0.3);
    return !player().insideHouse;
}

bool ForestPlayer::SleepInNest() {
    engine::SceneObject* nest = Nearest<NestScript>(world_, squirrel().position());
    if (!nest || !RunToOffer(*nest, SpecialState::SLEEP)) return false;
    Key("Special");
    // Read right after the three frames of Key, without a further wait.
    return player().sleeping;
}

}  // namespace test
