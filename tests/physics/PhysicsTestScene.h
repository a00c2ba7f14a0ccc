#pragma once

// Small scenes for the physics tests: a test world, objects with colliders, and a
// component that records the trigger events its object receives.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"
#include "tests/support/TestWorld.h"

namespace physics_test {

using engine::Collider;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

inline constexpr int kGround = 8;
inline constexpr int kCreatures = 9;
inline constexpr int kTrunks = 14;

// Appends "<object> <enter|stay|exit> <other object>" for each trigger event.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::vector<std::string>& lines) : lines_(&lines) {}
    void OnVolumeEnter(Collider& other) override { Add("enter", other); }
    void OnVolumeStay(Collider& other) override { Add("stay", other); }
    void OnVolumeExit(Collider& other) override { Add("exit", other); }

private:
    void Add(const char* kind, Collider& other) {
        lines_->push_back(sceneObject().name() + " " + kind + " " + other.sceneObject().name());
    }
    std::vector<std::string>* lines_;
};

class PhysicsScene : public ::testing::Test {
protected:
    engine::World& world() { return tw_.world(); }
    engine::PhysicsWorld& physics() { return world().GetSystem<engine::PhysicsWorld>(); }

    SceneObject& Object(const std::string& name, const Vector3& position, int layer = 0) {
        SceneObject& o = world().CreateObject(name);
        o.transform().SetPosition(position);
        o.SetLayer(layer);
        return o;
    }
    SceneObject& Box(const std::string& name, const Vector3& position, const Vector3& size, int layer = 0,
                     const Quaternion& rotation = engine::Quat::identity) {
        SceneObject& o = world().CreateObject(name);
        o.transform().SetPose(position, rotation);
        o.SetLayer(layer);
        o.Attach<engine::BoxCollider>(Vector3(0), size);
        return o;
    }
    SceneObject& Sphere(const std::string& name, const Vector3& position, float radius, int layer = 0) {
        SceneObject& o = Object(name, position, layer);
        o.Attach<engine::SphereCollider>(Vector3(0), radius);
        return o;
    }
    // A flat floor: a 200 x 1 x 200 box whose top is at y = 0.
    SceneObject& Floor(int layer = kGround) { return Box("Floor", {0, -0.5f, 0}, {200, 1, 200}, layer); }
    // A controller whose capsule (radius 0.5, height 2) stands with its bottom at `feet`.
    engine::CharacterController& Controller(const std::string& name, const Vector3& feet, int layer = 0) {
        SceneObject& o = Object(name, feet, layer);
        auto& c = o.Attach<engine::CharacterController>();
        c.SetCenter({0, 1, 0});
        return c;
    }
    // Moves a controller in fixed steps of 0.02 s: `perStep` sideways plus a gravity push.
    void Walk(engine::CharacterController& c, const Vector3& perStep, int steps, float gravity = -0.1f) {
        for (int i = 0; i < steps; ++i) {
            c.Move(perStep);
            c.Move({0, gravity, 0});
        }
    }
    void Step(int frames = 1) { tw_.Step(frames); }
    // One frame of exactly one fixed step.
    void FixedStep() { tw_.Step(1, world().time().fixedStep()); }

    test::TestWorld tw_;
};

}  // namespace physics_test
