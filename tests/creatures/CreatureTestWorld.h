#pragma once

// A flat navigation ground of 160 x 160 units with a physics floor, the squirrel with its action
// script and `center`, the managers a creature calls, and creatures made from the game's own
// templates.

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/ObjectReader.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/creatures/CreatureNews.h"
#include "game/creatures/CreatureComponents.h"
#include "game/creatures/WayPoint.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/SeasonManager.h"
#include "tests/navigation/NavTestGround.h"
#include "tests/support/ManagerObjects.h"
#include "tests/support/RecordingQuest.h"
#include "tests/support/TestWorld.h"

namespace creatures_test {

using engine::Vector3;
using State = AIScript::AIState;
using Need = CreatureNews::ChildNeed;

constexpr float kGroundSize = 160;

// The ground's mesh, built once per test program.
inline const std::vector<std::uint8_t>& GroundMeshBytes() {
    static const std::vector<std::uint8_t> bytes = [] {
        engine::NavMeshBuildSettings s = navtest::Settings();
        s.cellSize = 0.5f;
        s.cellHeight = 0.1f;
        s.tileSize = 64;
        engine::NavMesh mesh;
        engine::NavMeshResult built = engine::NavMeshBuilder::Build(navtest::Ground(kGroundSize), s, mesh);
        EXPECT_TRUE(built.ok()) << built.message;
        std::vector<std::uint8_t> out;
        EXPECT_TRUE(mesh.Serialize(out).ok());
        return out;
    }();
    return bytes;
}

inline std::string SoundClip(int index) { return "sound" + std::to_string(index); }

class CreatureTestWorld {
public:
    CreatureTestWorld() : world(test::GameContentDir()) {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterCreatureComponents(engine::ComponentRegistry::Global());
        creatureNews.push_back(CreatureNews::Of(world.world()).AggroStarted.Connect([this] { ++aggroAlerts; }));
        creatureNews.push_back(CreatureNews::Of(world.world()).ChildNeedReported.Connect([this](Need need) {
            childReports.push_back(need);
        }));

        engine::NavMesh mesh;
        EXPECT_TRUE(engine::NavMesh::Deserialize(GroundMeshBytes(), mesh).ok());
        navigation().SetNavMesh(std::move(mesh));
        auto& floor = world->CreateObject("Floor");
        floor.Attach<engine::BoxCollider>(Vector3(kGroundSize / 2, -0.5f, kGroundSize / 2),
                                          Vector3(kGroundSize * 3, 1, kGroundSize * 3));

        test::ManagerObjects managers(world.world());
        managersObject = &managers.root();
        windows = &managers.Add<WindowManager>("WindowManager", Managers::Of(world.world()).windowManager);
        windows->levelName = "Main";
        player = &managers.Add<PlayerManager>("PlayerManager", Managers::Of(world.world()).playerManager);
        player->achieveEventAction = [this](AchievementsEvent e, std::any value1, std::any) {
            if (e == AchievementsEvent::ENEMY_DEFEAT) defeated.push_back(std::any_cast<AIid>(value1));
        };
        managers.Add<SeasonManager>("SeasonManager", Managers::Of(world.world()).seasonManager);
        child = &managers.Add<ChildManager>("ChildManager", Managers::Of(world.world()).childManager);
        managers.AddQuestBoard(quest);
        managers.AddSound({});
        for (int i = 7; i <= 21; ++i)
            Managers::Of(world.world()).soundManager->clips[i] = engine::AudioClip{SoundClip(i), 1};
        BuildSquirrel();
    }
    ~CreatureTestWorld() { world->DestroyImmediate(*managersObject); }

    engine::NavigationSystem& navigation() { return world->GetSystem<engine::NavigationSystem>(); }

    // A creature from the named template at `at`, with waypoints at `points` (stop flags
    // `stops`, default all true) under a parent of its own when any are given.
    AIScript& Spawn(const std::string& templ, const Vector3& at, const nlohmann::json& overrides = {},
                    const std::vector<Vector3>& points = {}, const std::vector<bool>& stops = {}) {
        nlohmann::json entry = {{"template", templ}, {"position", {at.x, at.y, at.z}}};
        if (!overrides.is_null()) entry["overrides"] = {{"AIScript", overrides}};
        engine::ObjectReader reader(world.world(), "test");
        engine::SceneObject& creature = reader.Build(entry, nullptr, "creature");
        AIScript& ai = *creature.FindComponent<AIScript>();
        if (!points.empty()) {
            auto& parent = world->CreateObject("WayPoints");
            for (std::size_t i = 0; i < points.size(); ++i) {
                auto& point = world->CreateObject("WayPoint", &parent.transform());
                point.transform().SetPosition(points[i]);
                point.Attach<WayPoint>().stopHere = i < stops.size() ? stops[i] : true;
            }
            ai.wayPointsParentObj = &parent;
        }
        reader.ResolveReferences();
        reader.Activate();
        return ai;
    }

    // Steps frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit, const std::function<void()>& eachFrame = {}) {
        const double start = world->time().time();
        while (world->time().time() - start < limit) {
            world.Step();
            if (eachFrame) eachFrame();
            if (done()) return world->time().time() - start;
        }
        return -1;
    }

    // Lets a new creature grow in; the player must be within its spawn radius.
    void GrowIn(AIScript& ai) {
        EXPECT_GE(RunUntil([&] { return ai.state() == State::WALKING; }, 3), 0) << "grown in";
    }

    void PutPlayer(const Vector3& at) { squirrel->transform().SetPosition(at); }
    Vector3 PlayerAt() const { return squirrel->transform().position(); }

    static Vector3 Pos(const AIScript& ai) { return ai.transform().position(); }
    static float Horizontal(const Vector3& a, const Vector3& b) {
        return engine::Distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
    }
    bool OnMesh(const AIScript& ai, float tolerance = 0.3f) {
        engine::NavPoint hit;
        return navigation().NearestPoint(Pos(ai), tolerance, hit);
    }

    std::size_t Plays(int sound) {
        return world->GetSystem<engine::AudioSystem>().headless().PlayCount(SoundClip(sound));
    }
    std::size_t KillEvents() const {
        std::size_t n = 0;
        for (const test::QuestCall& c : quest.calls) n += c.e == QuestEvent::AI_KILLED;
        return n;
    }

    test::TestWorld world;
    engine::SceneObject* managersObject = nullptr;
    WindowManager* windows = nullptr;
    PlayerManager* player = nullptr;
    ChildManager* child = nullptr;
    PlayerScript* script = nullptr;
    engine::SceneObject* squirrel = nullptr;
    test::RecordingQuest quest;
    int aggroAlerts = 0;
    std::vector<Need> childReports;
    std::vector<Connection> creatureNews;
    std::vector<AIid> defeated;

private:
    void BuildSquirrel() {
        squirrel = &world->CreateObject("Squirrel");
        squirrel->transform().SetPosition(Vector3(80, 0, 80));
        squirrel->Attach<engine::SphereCollider>(Vector3(0), 0.3f).SetIsTrigger(true);
        auto& model = world->CreateObject("Model", &squirrel->transform());
        auto& animator = model.Attach<engine::Animator>();
        using T = engine::AnimatorParameterType;
        for (const char* b : {"idle", "move", "fly", "dead"}) animator.parameters.push_back({b, T::Bool});
        for (const char* t : {"Attack", "TakeDamage", "Die", "Respawn"}) animator.parameters.push_back({t, T::Trigger});
        script = &squirrel->Attach<PlayerScript>();
        script->center = &world->CreateObject("Center", &squirrel->transform());
        script->center->transform().SetLocalPosition(Vector3(0, 0.3f, 0));
        player->playerScript = script;
        player->slotToPick = &world->CreateObject("SlotToPick", &squirrel->transform());
        player->slotToDrop = &world->CreateObject("SlotToDrop");
        // Bites must not kill the squirrel and its body clock must not starve it.
        player->maxHealth = player->curHealth = 100000;
        player->hungryIncInterval = player->sleepIncInterval = 1e6f;
        world.Step();
    }
};

}  // namespace creatures_test
