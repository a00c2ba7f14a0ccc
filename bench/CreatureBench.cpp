// Whole headless frames with the forest's creatures: 60 patrolling their waypoints and 10
// chasing and biting the squirrel, who runs a circle, on a synthetic forest's navigation mesh
// (1 km x 1 km of rolling ground with 2,000 trunks cut out). Counters: simulated seconds per
// real second, path requests answered per simulated and per real second, and the share of
// the frame spent answering them.

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshInput.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SkinnedMeshView.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/creatures/WayPoint.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"

namespace {

using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kSize = 1000;
constexpr int kTrunks = 2000;
constexpr int kPatrolling = 60;
constexpr int kChasing = 10;
const Vector3 kCentre{500, 0, 500};
// One lap is 2 * pi * 20, about 126 units, which takes some 19 simulated seconds at kRunSpeed.
constexpr float kLapRadius = 20;
constexpr float kRunSpeed = 6.5f;  // a little faster than the chasers

// A pure function of position, so the mesh, the trunks, the waypoints and the squirrel all agree
// on the ground without sharing data. Heights stay within -4.5 to 4.5.
float GroundHeight(float x, float z) {
    return 3.0f * std::sin(x / 60.0f) * std::cos(z / 45.0f) + 1.5f * std::sin(x / 17.0f + z / 23.0f);
}

// Built on the first call and kept for the whole program, so the later forests skip the costly
// build. Callers get a const reference and must copy what they want to own.
const engine::NavMesh& ForestMesh() {
    static const engine::NavMesh mesh = [] {
        engine::NavMeshInput in;
        engine::NavMeshInput::Heightfield field;
        // One more sample than units: 1,001 samples at spacing 1 bound 1,000 cells, which covers 0
        // to 1000 on both axes.
        field.columns = field.rows = static_cast<int>(kSize) + 1;
        field.spacing = 1;
        // Rows run along z and x varies fastest, so the sample for (x, z) lands at index z *
        // columns + x.
        for (int z = 0; z < field.rows; ++z) {
            for (int x = 0; x < field.columns; ++x)
                field.heights.push_back(GroundHeight(static_cast<float>(x), static_cast<float>(z)));
        }
        in.AddHeightfield(field);
        // The fixed seed gives the same trunks on each run with a given standard library, which
        // keeps timings comparable. Changing the number or order of draws moves the trunks.
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> where(5, kSize - 5), radius(0.3f, 0.9f);
        for (int i = 0; i < kTrunks; ++i) {
            // Two declarators are evaluated in order, whereas two draws inside one argument list
            // would have no fixed order.
            const float x = where(rng), z = where(rng);
            // Starts one unit below the ground at the trunk's centre. The ground varies by less
            // than 0.2 over the largest radius, 0.9, so no gap opens on a slope.
            in.AddCylinderObstacle({x, GroundHeight(x, z) - 1, z}, radius(rng), 14);
        }
        engine::NavMesh m;
        engine::NavMeshResult result = engine::NavMeshBuilder::Build(in, {}, m);
        if (!result) std::fprintf(stderr, "forest build failed: %s\n", result.message.c_str());
        return m;
    }();
    return mesh;
}

Vector3 Ground(float x, float z) { return {x, GroundHeight(x, z), z}; }

// Owns one world with the squirrel and its creatures, ready to be timed once the constructor
// returns. The squirrel is not steered by input: Step places it on its circle before each world
// step.
class CreatureForest {
public:
    CreatureForest(int patrolling, int chasing)
        : world_(std::make_unique<engine::World>(engine::WorldOptions{3, {}, {}})) {
        engine::World& w = *world_;
        engine::NavMesh copy;
        std::vector<std::uint8_t> bytes;
        // The round trip through bytes makes a separate mesh that can be moved into this world,
        // leaving the shared one intact for the next forest.
        ForestMesh().Serialize(bytes);
        engine::NavMesh::Deserialize(bytes, copy);
        w.GetSystem<engine::NavigationSystem>().SetNavMesh(std::move(copy));

        auto& managers = w.CreateObject("Managers");
        player_ = &w.CreateObject("PlayerManager", &managers.transform()).Attach<PlayerManager>();
        Managers::Of(*world_).playerManager = player_;
        // An empty handler, so that achievement events raised through it end here and no
        // achievements code is needed.
        player_->achieveEventAction = [](AchievementsEvent, std::any, std::any) {};
        squirrel_ = &w.CreateObject("Squirrel");
        squirrel_->transform().SetPosition(Lap(0));
        auto* script = &squirrel_->Attach<PlayerScript>();
        script->center = &w.CreateObject("Center", &squirrel_->transform());
        script->center->transform().SetLocalPosition(Vector3(0, 0.3f, 0));
        player_->playerScript = script;
        // Health of 1,073,741,824 and intervals of 1e9 are meant to keep bites, hunger and
        // tiredness from ending the run, however many frames it lasts.
        player_->maxHealth = player_->curHealth = 1 << 30;
        player_->hungryIncInterval = player_->sleepIncInterval = 1e9f;

        // Patrollers start 30 to 120 units from the centre, at least 10 outside the squirrel's
        // lap. Their waypoints reach 20 further, so they stay between 360 and 640, far from the
        // mesh's edge.
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> angle(0, 6.2831853f), spread(30, 120);
        const char* kinds[] = {"Mouse", "Squirrel", "Badger"};
        for (int i = 0; i < patrolling; ++i) {
            const float a = angle(rng), r = spread(rng);
            const Vector3 at = Ground(kCentre.x + r * std::cos(a), kCentre.z + r * std::sin(a));
            // Kind and stopping repeat together every 6 creatures, so 60 patrollers make 20 of
            // each kind, and half of each kind stop at their waypoints.
            AddCreature(kinds[i % 3], at, false, 4, i % 2 == 0);
        }
        for (int i = 0; i < chasing; ++i) {
            // Chasers stand evenly on a circle inside the lap; 10 of them are 36 degrees apart.
            // With none the loop is skipped, so the division by zero never happens.
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(chasing);
            AddCreature("Wolf", Ground(kCentre.x + 10 * std::cos(a), kCentre.z + 10 * std::sin(a)), true, 1, false);
        }
        // 120 steps are 2 simulated seconds. They run in the constructor, so a caller that reads
        // its counters afterwards leaves them out.
        for (int i = 0; i < 120; ++i) Step();  // grown in, chases begun
    }

    void Step() {
        time_ += kFrame;
        // The squirrel moves first, so the world's step already sees this frame's position. That
        // is about 0.11 units a frame.
        squirrel_->transform().SetPosition(Lap(time_));
        world_->Step(kFrame);
    }

    engine::NavigationSystem& navigation() { return world_->GetSystem<engine::NavigationSystem>(); }
    // Pursuit and attack count alike, since a chaser may pass between them as the squirrel runs
    // on. Each true comparison adds 1.
    int Engaged() const {
        int n = 0;
        for (const AIScript* c : creatures_)
            n += c->state() == AIScript::AIState::PURSUIT || c->state() == AIScript::AIState::ATTACK;
        return n;
    }
    int Walking() const {
        int n = 0;
        for (const AIScript* c : creatures_) n += c->state() == AIScript::AIState::WALKING;
        return n;
    }

private:
    static Vector3 Lap(double t) {
        // Arc length over radius gives the angle: 6.5 / 20 = 0.325 radians a second. At t = 0 the
        // squirrel is at x 520, z 500.
        const double a = t * kRunSpeed / kLapRadius;
        return Ground(kCentre.x + kLapRadius * static_cast<float>(std::cos(a)),
                      kCentre.z + kLapRadius * static_cast<float>(std::sin(a)));
    }

    // A creature as its template builds it: agent, box collider on layer 9, animator with the
    // creature parameters, skinned mesh and AIScript; `points` waypoints 20 units apart.
    void AddCreature(const char* name, const Vector3& at, bool chaser, int points, bool stops) {
        engine::World& w = *world_;
        auto& o = w.CreateObject(name);
        o.SetLayer(PlayerScript::kCreatureLayer);
        o.transform().SetPosition(at);
        o.Attach<engine::NavAgent>().radius = 0.4f;
        o.Attach<engine::BoxCollider>(Vector3(0, 0.3f, 0), Vector3(0.3f, 0.3f, 0.5f));
        auto& animator = o.Attach<engine::Animator>();
        using T = engine::AnimatorParameterType;
        animator.parameters = {{"move", T::Bool},     {"idle", T::Bool},          {"pursuit", T::Bool},
                               {"speed", T::Float},   {"TakeDamage", T::Trigger}, {"Die", T::Trigger},
                               {"Attack", T::Trigger}};
        o.Attach<engine::SkinnedMeshView>().mesh = name;
        // Several points make a patroller, which returns from this branch without using `chaser`.
        // One point makes a chaser, set up below.
        if (points > 1) {
            auto& parent = w.CreateObject("WayPoints");
            for (int i = 0; i < points; ++i) {
                // Quarter turns: four points lie on +x, +z, -x and -z, each 20 units from the
                // start, so neighbours are about 28 apart.
                const float a = 1.5707963f * static_cast<float>(i);
                auto& p = w.CreateObject("WayPoint", &parent.transform());
                p.transform().SetPosition(Ground(at.x + 20 * std::cos(a), at.z + 20 * std::sin(a)));
                p.Attach<WayPoint>().stopHere = stops;
            }
            // The object is inactive while the script is attached, so that its waypoints are
            // already set when it is activated.
            o.Activate(false);
            auto& ai = o.Attach<AIScript>();
            ai.wayPointsParentObj = &parent;
            o.Activate(true);
            creatures_.push_back(&ai);
            return;
        }
        auto& ai = o.Attach<AIScript>();
        ai.AIid = AIid::WOLF;
        ai.aggressive = chaser;
        ai.aggressionOffRange = 1e6f;  // never gives up
        ai.pursuitSpeed = 6;
        creatures_.push_back(&ai);
    }

    // The world owns the objects; the raw pointers below only refer into it and are valid no
    // longer than it is.
    std::unique_ptr<engine::World> world_;
    PlayerManager* player_ = nullptr;
    engine::SceneObject* squirrel_ = nullptr;
    std::vector<AIScript*> creatures_;
    double time_ = 0;
};

// The timed frame, out of line so that an instruction profiler can count it alone.
[[gnu::noinline]] void TimedFrame(CreatureForest& forest) { forest.Step(); }

// The library may call this several times while it looks for an iteration count, and each call
// builds a new forest. The starting values are read after that, so totals cover the loop alone.
void BM_CreatureFrame(benchmark::State& state) {
    CreatureForest forest(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const std::int64_t answeredBefore = forest.navigation().pathRequestsAnswered();
    const double answerBefore = forest.navigation().pathAnswerSeconds();
    double engaged = 0, walking = 0;
    std::int64_t frames = 0;
    const auto began = std::chrono::steady_clock::now();
    std::int64_t sampled = 0;
    const std::uint64_t allocationsBefore = bench_alloc::Allocations();
    for (auto _ : state) {
        TimedFrame(forest);
        // The counts walk every creature: sampled, so that the bookkeeping stays out of the frame.
        if (++frames % 16 == 0) {
            // One frame in 16 is sampled: 2,000 frames give 125 samples. The sums become averages
            // below.
            engaged += forest.Engaged();
            walking += forest.Walking();
            ++sampled;
        }
    }
    const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Read before the first counter is stored, because adding entries to the counters allocates
    // too.
    const auto allocations = static_cast<double>(bench_alloc::Allocations() - allocationsBefore);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(frames);
    // Simulated time follows from the frame count: 2,000 frames are 33.3 seconds, whatever they
    // took in real time.
    const double simulated = static_cast<double>(frames) * kFrame;
    const auto answered = static_cast<double>(forest.navigation().pathRequestsAnswered() - answeredBefore);
    const double answering = forest.navigation().pathAnswerSeconds() - answerBefore;
    state.counters["sim_per_real"] = simulated / real;
    state.counters["paths_per_sim_s"] = answered / simulated;
    state.counters["frame_us"] = real / static_cast<double>(frames) * 1e6;
    state.counters["paths_per_real_s"] = answered / real;
    state.counters["path_share"] = real > 0 ? answering / real : 0;
    // The average number of creatures in pursuit or attack per sampled frame. A run shorter than
    // 16 frames has no sample and reports 0.
    state.counters["engaged"] = sampled > 0 ? engaged / static_cast<double>(sampled) : 0;
    state.counters["walking"] = sampled > 0 ? walking / static_cast<double>(sampled) : 0;
}
// 60 patrolling and 10 chasing; the same forest and squirrel without creatures for comparison.
BENCHMARK(BM_CreatureFrame)
    ->ArgNames({"patrolling", "chasing"})
    ->Args({kPatrolling, kChasing})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(5);
// Exactly 2,000 frames after one scene load: an instruction profile of it
// (--toggle-collect='*TimedFrame*') compares alike from build to build.
BENCHMARK(BM_CreatureFrame)
    ->Name("BM_CreatureFrameFixed")
    ->ArgNames({"patrolling", "chasing"})
    ->Args({kPatrolling, kChasing})
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
