#pragma once

// Small physics scenes for the locomotion and camera tests: flat terrain on layer 8, trunks
// on layer 14, crowns on layer 10, and a squirrel with its controller, probes and animator.

#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/TerrainCollider.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerComponents.h"
#include "game/player/PlayerMove.h"
#include "game/player/RotationCorrector.h"
#include "tests/support/TestWorld.h"

namespace locomotion_test {

using engine::SceneObject;
using engine::Vector3;

inline constexpr int kGround = 8;
inline constexpr int kCrowns = 10;
inline constexpr int kTrunks = 14;
inline constexpr float kStep = 0.02f;
inline constexpr float kSkin = 0.02f;
// Height of the squirrel's centre when it rests on the terrain.
inline constexpr float kRestHeight = 0.5f + kSkin;

struct FlyEvent {
    AchievementsEvent e;
    Vector3 position;
};

class LocomotionScene : public ::testing::Test {
protected:
    LocomotionScene() {
        auto& manager = world().CreateObject("PlayerManager");
        player = &manager.Attach<PlayerManager>();
        Managers::Of(world()).playerManager = player;
        player->achieveEventAction = [this](AchievementsEvent e, std::any value1, std::any) {
            const auto* p = std::any_cast<Vector3>(&value1);
            events.push_back({e, p ? *p : Vector3(-999)});
        };
        input = &world().GetSystem<engine::Input>().UseScriptedInput();
    }

    engine::World& world() { return tw_.world(); }

    // A flat terrain whose surface is y = 0 over x, z in -500..500.
    SceneObject& Terrain() {
        SceneObject& o = world().CreateObject("Terrain");
        o.SetLayer(kGround);
        o.transform().SetPosition({-500, 0, -500});
        o.Attach<engine::TerrainCollider>(2, 2, 1000.0f, std::vector<float>{0, 0, 0, 0});
        return o;
    }
    SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer) {
        SceneObject& o = world().CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        o.Attach<engine::BoxCollider>(Vector3(0), size);
        return o;
    }
    // A 2 x 40 x 2 trunk standing on the ground at (0, 0, 0): its -Z face is at z = -1.
    SceneObject& Trunk() { return Box("Trunk", {0, 20, 0}, {2, 40, 2}, kTrunks); }

    // The squirrel with its centre at `position`: a round capsule of radius 0.5 around the
    // centre, four probe points ahead of and below the body, an animator and a hidden membrane.
    PlayerMove& Squirrel(const Vector3& position, const engine::Quaternion& rotation = engine::Quat::identity) {
        SceneObject& o = world().CreateObject("Squirrel");
        o.transform().SetPose(position, rotation);
        auto& controller = o.Attach<engine::CharacterController>();
        controller.SetRadius(0.5f);
        controller.SetHeight(1.0f);
        controller.SetSkinWidth(kSkin);
        controller.SetCenter({0, 0, 0});
        animator = &o.Attach<engine::Animator>();
        for (const char* name : {"idle", "horIdle", "move", "horMove", "fly", "glide", "climb", "climbDown", "sleep"})
            animator->parameters.push_back({name, engine::AnimatorParameterType::Bool});
        animator->parameters.push_back({"speed", engine::AnimatorParameterType::Float});

        SceneObject& center = Child(o, "center", {0, 0, 0});
        wings = &Child(o, "wings", {0, 0, 0});
        wings->Activate(false);
        auto& corrector = o.Attach<RotationCorrector>();
        corrector.center = &center;
        // The test forest's probe layout.
        for (const Vector3& p :
             {Vector3(0, -0.2f, 1.8f), Vector3(0, -0.6f, 1.2f), Vector3(0, 0, 1.2f), Vector3(0, -0.6f, 0)})
            corrector.steps.emplace_back(&Child(o, "probe", p));
        move = &o.Attach<PlayerMove>();
        move->center = &center;
        move->wingsObj = wings;
        player->playerMove = move;
        return *move;
    }

    // One frame holding exactly one physics step.
    void FixedStep(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            const auto count = world().time().fixedStepCount();
            tw_.Step(1, world().time().fixedStep());
            if (world().time().fixedStepCount() == count)
                tw_.Step(1, 1e-6);  // rounding left the accumulator just short of a step
        }
    }
    Vector3 SquirrelPosition() const { return move->transform().position(); }

    test::TestWorld tw_;
    PlayerManager* player = nullptr;
    engine::ScriptedInput* input = nullptr;
    PlayerMove* move = nullptr;
    engine::Animator* animator = nullptr;
    SceneObject* wings = nullptr;
    std::vector<FlyEvent> events;

private:
    SceneObject& Child(SceneObject& parent, const char* name, const Vector3& local) {
        SceneObject& c = world().CreateObject(name, &parent.transform());
        c.transform().SetLocalPosition(local);
        return c;
    }
};

// Pitched so that the body's up is -Z: clinging to the trunk's -Z face, head upwards.
inline engine::Quaternion OnTrunkFace() { return engine::Quat::Euler(-90, 0, 0); }
// Centre of a squirrel clinging to the trunk's -Z face at height `y`.
inline Vector3 OnTrunkAt(float y) { return {0, y, -1 - 0.5f - kSkin}; }

}  // namespace locomotion_test
