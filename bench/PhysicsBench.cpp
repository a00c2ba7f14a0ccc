// Physics hot paths on a synthetic forest: 2,000 trunks (capsules and cylinders, layer 14)
// on a 1 km x 1 km heightfield (1001 x 1001 samples, 1 m apart, layer 8), with 200
// creatures (layer 9). Queries are those of the game: PlayerMove's 2-unit support probe,
// OrbitCamera's 60-unit see-through ray (all hits), a character controller move, and
// PlayerScript's attack box.
//
// Build Release for figures:  cmake -DCMAKE_BUILD_TYPE=Release ... && ninja PhysicsBench
//
// Last figures (Release, one core of a busy machine): BM_ProbeRay about 0.17 us,
// BM_RaycastAll60 about 0.6 us, BM_OverlapBox about 1.2 us, BM_ControllerMove about 1 us;
// BM_PhysicsStepIdle about 10 ns, the same with BM_PhysicsStepStillCrowns (a still trigger
// crown on every trunk, 2,000 pairs), and BM_PhysicsStepWithTriggers (300 trigger acorns
// and the squirrel running among them) about 1 us. A scene load's broadphase rebuild takes
// about a millisecond per few thousand colliders.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CylinderCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TerrainCollider.h"

namespace {

using engine::Vector3;

constexpr int kGround = 8;
constexpr int kCreatures = 9;
constexpr int kTrunks = 14;
constexpr int kSamples = 1001;  // per side
constexpr float kSpacing = 1.0f;
constexpr float kHalf = 500.0f;  // the terrain spans -500 .. 500 on X and Z
constexpr int kTrunkCount = 2000;
constexpr int kCreatureCount = 200;
constexpr int kPoints = 4096;

float GroundHeight(float x, float z) {
    return 6.0f * std::sin(x / 37.0f) * std::cos(z / 53.0f) + 2.5f * std::sin((x + z) / 17.0f) +
           0.4f * std::sin(x / 3.1f) * std::sin(z / 4.3f);
}

class Forest {
public:
    Forest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hollowtail-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        dataDir_ = pattern;
        world_ = std::make_unique<engine::World>(engine::WorldOptions{1, {}, dataDir_});

        std::vector<float> heights(static_cast<std::size_t>(kSamples) * kSamples);
        for (int z = 0; z < kSamples; ++z) {
            for (int x = 0; x < kSamples; ++x) {
                heights[static_cast<std::size_t>(z) * kSamples + x] =
                    GroundHeight(-kHalf + x * kSpacing, -kHalf + z * kSpacing);
            }
        }
        engine::SceneObject& ground = world_->CreateObject("Terrain");
        ground.SetLayer(kGround);
        ground.transform().SetPosition({-kHalf, 0, -kHalf});
        terrain_ = &ground.Attach<engine::TerrainCollider>(kSamples, kSamples, kSpacing, std::move(heights));

        std::mt19937 rng(12345);
        std::uniform_real_distribution<float> across(-kHalf + 5, kHalf - 5);
        std::uniform_real_distribution<float> radius(0.3f, 0.7f);
        std::uniform_real_distribution<float> height(8.0f, 16.0f);
        for (int i = 0; i < kTrunkCount; ++i) {
            float x = across(rng), z = across(rng), r = radius(rng), h = height(rng);
            engine::SceneObject& trunk = world_->CreateObject("Trunk");
            trunk.SetLayer(kTrunks);
            trunks_.push_back(&trunk);
            trunk.transform().SetPosition({x, Height(x, z) - 0.5f + h * 0.5f, z});
            if (i % 2 == 0) {
                trunk.Attach<engine::CapsuleCollider>(Vector3(0), r, h);
            } else {
                trunk.Attach<engine::CylinderCollider>(Vector3(0), r, h);
            }
        }
        for (int i = 0; i < kCreatureCount; ++i) {
            float x = across(rng), z = across(rng);
            engine::SceneObject& creature = world_->CreateObject("Creature");
            creature.SetLayer(kCreatures);
            creature.transform().SetPosition({x, Height(x, z) + 0.4f, z});
            creature.Attach<engine::SphereCollider>(Vector3(0), 0.4f);
            creatures_.push_back({x, Height(x, z) + 0.4f, z});
        }

        // Query points: the squirrel's body centre 0.5 above the ground, anywhere.
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < kPoints; ++i) {
            float x = across(rng), z = across(rng);
            points_.push_back({x, Height(x, z) + 0.5f, z});
            float a = unit(rng) * 2 * engine::Scalar::PI;
            directions_.push_back(engine::Normalized(Vector3(std::cos(a), -0.15f, std::sin(a))));
        }
    }
    ~Forest() {
        world_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    float Height(float x, float z) const { return terrain_->HeightAt(x + kHalf, z + kHalf); }
    engine::World& world() { return *world_; }
    engine::Physics physics() { return engine::Physics(*world_); }
    const Vector3& point(std::size_t i) const { return points_[i % points_.size()]; }
    const Vector3& direction(std::size_t i) const { return directions_[i % directions_.size()]; }
    const Vector3& creature(std::size_t i) const { return creatures_[i % creatures_.size()]; }
    const std::vector<engine::SceneObject*>& trunks() const { return trunks_; }

private:
    std::string dataDir_;
    std::unique_ptr<engine::World> world_;
    engine::TerrainCollider* terrain_ = nullptr;
    std::vector<Vector3> points_;
    std::vector<Vector3> directions_;
    std::vector<Vector3> creatures_;
    std::vector<engine::SceneObject*> trunks_;
};

Forest& TheForest() {
    static Forest forest;
    return forest;
}

// PlayerMove's support probe: 2 units down from the body's centre, ground and trunks.
void BM_ProbeRay(benchmark::State& state) {
    Forest& f = TheForest();
    engine::Physics physics = f.physics();
    std::size_t i = 0, hits = 0;
    engine::RayHit hit;
    for (auto _ : state) {
        hits += physics.Raycast(f.point(i++), engine::Vec3::down, hit, 2.0f, engine::LayerMaskOf(kGround, kTrunks));
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(i);
}
BENCHMARK(BM_ProbeRay);

// OrbitCamera's see-through ray: 60 units, every hit, into a caller-owned buffer. Rays run
// through the forest slightly downwards, so most end on the ground after a few trunks.
void BM_RaycastAll60(benchmark::State& state) {
    Forest& f = TheForest();
    engine::Physics physics = f.physics();
    std::array<engine::RayHit, 64> buffer{};
    std::size_t i = 0, total = 0;
    for (auto _ : state) {
        Vector3 origin = f.point(i) + Vector3(0, 1.5f, 0);
        total += physics.CastRayAll(origin, f.direction(i), buffer, 60.0f, engine::LayerMaskOf(kGround, kTrunks));
        ++i;
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastAll60);

// The same ray with trunks only: the ground, which most rays end on, is left out.
void BM_RaycastAll60TrunksOnly(benchmark::State& state) {
    Forest& f = TheForest();
    engine::Physics physics = f.physics();
    std::array<engine::RayHit, 64> buffer{};
    std::size_t i = 0, total = 0;
    for (auto _ : state) {
        Vector3 origin = f.point(i) + Vector3(0, 1.5f, 0);
        Vector3 flat = engine::Normalized(Vector3(f.direction(i).x, 0, f.direction(i).z));
        total += physics.CastRayAll(origin, flat, buffer, 60.0f, engine::LayerMaskOf(kTrunks));
        ++i;
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["hits_per_ray"] = static_cast<double>(total) / static_cast<double>(i);
}
BENCHMARK(BM_RaycastAll60TrunksOnly);

// A squirrel-sized controller (radius 0.3, height 0.6) running through the forest at
// 10 units per second: one Move of a 0.02 s step's horizontal motion plus the vertical
// speed PlayerMove keeps (0 on the ground; off it, -0.018 more per step, down to -2.7).
// It turns a little every step and is put back into the middle when it nears an edge.
// Counters: "grounded", the share of moves that touched the ground (the
// controller does not stick to the ground: with no vertical speed it walks off a downhill
// crest for a step before it falls again); "blocked", the share that met a trunk.
void BM_ControllerMove(benchmark::State& state) {
    Forest& f = TheForest();
    engine::World& w = f.world();
    engine::SceneObject& o = w.CreateObject("Squirrel");
    o.transform().SetPosition({0, f.Height(0, 0) + 0.1f, 0});
    auto& cc = o.Attach<engine::CharacterController>();
    cc.SetRadius(0.3f);
    cc.SetHeight(0.6f);
    cc.SetCenter({0, 0.3f, 0});
    float heading = 0;
    float fall = 0;
    std::size_t grounded = 0, moves = 0, sides = 0;
    cc.Move({0, -0.1f, 0});
    for (auto _ : state) {
        heading += 0.01f;
        fall = cc.onGround() ? 0.0f : std::max(fall - 0.018f, -2.7f);
        Vector3 d(std::cos(heading) * 0.2f, fall, std::sin(heading) * 0.2f);
        engine::MoveContacts flags = cc.Move(d);
        grounded += cc.onGround();
        sides += engine::HasFlag(flags, engine::MoveContacts::Sides);
        ++moves;
        if ((moves & 1023) == 0) {
            Vector3 p = o.transform().position();
            if (std::fabs(p.x) > 400 || std::fabs(p.z) > 400) {
                state.PauseTiming();
                o.transform().SetPosition({0, f.Height(0, 0) + 0.1f, 0});
                cc.Move({0, -0.1f, 0});
                state.ResumeTiming();
            }
        }
    }
    state.counters["grounded"] = static_cast<double>(grounded) / static_cast<double>(moves);
    state.counters["blocked"] = static_cast<double>(sides) / static_cast<double>(moves);
    w.DestroyImmediate(o);
}
BENCHMARK(BM_ControllerMove);

// PlayerMove's physics step as the game runs it: the forward Move, then the vertical one.
void BM_ControllerStepTwoMoves(benchmark::State& state) {
    Forest& f = TheForest();
    engine::World& w = f.world();
    engine::SceneObject& o = w.CreateObject("Squirrel");
    o.transform().SetPosition({100, f.Height(100, 100) + 0.1f, 100});
    auto& cc = o.Attach<engine::CharacterController>();
    cc.SetRadius(0.3f);
    cc.SetHeight(0.6f);
    cc.SetCenter({0, 0.3f, 0});
    float heading = 0;
    cc.Move({0, -0.1f, 0});
    for (auto _ : state) {
        heading += 0.01f;
        cc.Move({std::cos(heading) * 0.2f, 0, std::sin(heading) * 0.2f});
        cc.Move({0, -0.018f, 0});
    }
    w.DestroyImmediate(o);
}
BENCHMARK(BM_ControllerStepTwoMoves);

// PlayerScript's attack box: half extents 1.3, layer 9 only, half of them on a creature.
void BM_OverlapBox(benchmark::State& state) {
    Forest& f = TheForest();
    engine::Physics physics = f.physics();
    std::array<engine::Collider*, 16> buffer{};
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        Vector3 c = (i & 1) ? f.creature(i) + Vector3(0.8f, 0.3f, 0) : f.point(i) + Vector3(0, 0.5f, 0);
        found += physics.BoxOverlaps(c, Vector3(1.3f), engine::Quat::identity, buffer, engine::LayerMaskOf(kCreatures));
        ++i;
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["found_per_box"] = static_cast<double>(found) / static_cast<double>(i);
}
BENCHMARK(BM_OverlapBox);

// The same box on every layer: the heightfield's triangles under it are tested too.
void BM_OverlapBoxAllLayers(benchmark::State& state) {
    Forest& f = TheForest();
    engine::Physics physics = f.physics();
    std::array<engine::Collider*, 16> buffer{};
    std::size_t i = 0;
    for (auto _ : state) {
        Vector3 c = f.point(i++) + Vector3(0, 0.5f, 0);
        benchmark::DoNotOptimize(physics.BoxOverlaps(c, Vector3(1.3f), engine::Quat::identity, buffer));
    }
}
BENCHMARK(BM_OverlapBoxAllLayers);

// One physics step with nothing moving: no transform changed, so nothing is compared.
void BM_PhysicsStepIdle(benchmark::State& state) {
    Forest& f = TheForest();
    auto& system = f.world().GetSystem<engine::PhysicsWorld>();
    for (auto _ : state) system.OnFixedStep();
}
BENCHMARK(BM_PhysicsStepIdle);

// One physics step with a still crown (a trigger sphere on a child object, touching its
// trunk's top as the forest's trees do) on each of the 2,000 trunks: 2,000 pairs that never
// change and have no stay handler, which should cost what an idle step costs.
void BM_PhysicsStepStillCrowns(benchmark::State& state) {
    Forest& f = TheForest();
    engine::World& w = f.world();
    std::vector<engine::SceneObject*> crowns;
    for (engine::SceneObject* trunk : f.trunks()) {
        engine::SceneObject& crown = w.CreateObject("Crown", &trunk->transform());
        crown.transform().SetLocalPosition({0, 4, 0});  // the shortest trunks reach 4 up
        crown.Attach<engine::SphereCollider>(Vector3(0), 2.0f).SetIsTrigger(true);
        crowns.push_back(&crown);
    }
    auto& system = w.GetSystem<engine::PhysicsWorld>();
    system.OnFixedStep();  // the enters
    system.OnFixedStep();  // the one stay that finds no handler
    for (auto _ : state) system.OnFixedStep();
    state.counters["crowns"] = static_cast<double>(crowns.size());
    for (engine::SceneObject* o : crowns) w.DestroyImmediate(*o);
}
BENCHMARK(BM_PhysicsStepStillCrowns);

// One physics step of a scene with 300 acorns (trigger spheres, radius 0.3) scattered
// over a 100 x 100 area and the squirrel (a controller with a reach trigger, radius 1.5)
// running among them: synchronisation plus a contact test per trigger.
void BM_PhysicsStepWithTriggers(benchmark::State& state) {
    Forest& f = TheForest();
    engine::World& w = f.world();
    struct Counter : engine::Component {
        std::size_t* events = nullptr;
        void OnVolumeEnter(engine::Collider&) override { ++*events; }
        void OnVolumeStay(engine::Collider&) override { ++*events; }
        void OnVolumeExit(engine::Collider&) override { ++*events; }
    };
    std::size_t events = 0;
    std::vector<engine::SceneObject*> spawned;
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> near(-50, 50);
    for (int i = 0; i < 300; ++i) {
        float x = near(rng), z = near(rng);
        engine::SceneObject& acorn = w.CreateObject("Acorn");
        acorn.transform().SetPosition({x, f.Height(x, z) + 0.3f, z});
        acorn.Attach<engine::SphereCollider>(Vector3(0), 0.3f).SetIsTrigger(true);
        spawned.push_back(&acorn);
    }
    engine::SceneObject& squirrel = w.CreateObject("Squirrel");
    squirrel.transform().SetPosition({0, f.Height(0, 0) + 0.1f, 0});
    auto& cc = squirrel.Attach<engine::CharacterController>();
    cc.SetRadius(0.3f);
    cc.SetHeight(0.6f);
    cc.SetCenter({0, 0.3f, 0});
    squirrel.Attach<engine::SphereCollider>(Vector3(0, 0.3f, 0), 1.5f).SetIsTrigger(true);
    squirrel.Attach<Counter>().events = &events;
    spawned.push_back(&squirrel);
    auto& system = w.GetSystem<engine::PhysicsWorld>();
    float heading = 0;
    for (auto _ : state) {
        state.PauseTiming();
        heading += 0.02f;
        cc.Move({std::cos(heading) * 0.2f, -0.1f, std::sin(heading) * 0.2f});
        state.ResumeTiming();
        system.OnFixedStep();
    }
    state.counters["events_per_step"] = static_cast<double>(events) / static_cast<double>(state.iterations());
    for (engine::SceneObject* o : spawned) w.DestroyImmediate(*o);
}
BENCHMARK(BM_PhysicsStepWithTriggers);

}  // namespace
