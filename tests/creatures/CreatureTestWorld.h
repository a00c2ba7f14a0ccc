/*
 * Builds on GameWorld to give creature tests a ready world and a record of what creatures report.
 * Options registers the component types and describes the ground, player body and sounds before
 * the base class is constructed; the constructor then hooks the recorders into the player and the
 * creature news. A test usually calls Spawn, then GrowIn, then steps the world and reads
 * positions, counters or lists. The recorders only accumulate, so a test that wants a fresh count
 * has to clear them or compare with an earlier value.
 */
#pragma once

// The creatures' test world: a flat navigation ground of 160 x 160 units with a physics floor,
// the squirrel with its action script and `center` in its middle, the managers a creature
// calls, and creatures made from the game's own templates.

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
#include "tests/support/GameWorld.h"
#include "tests/support/RecordingQuest.h"

namespace creatures_test {

using engine::Vector3;
using State = AIScript::AIState;
using Need = CreatureNews::ChildNeed;

constexpr float kGroundSize = 160;

// Both the sound setup in Options and the lookup in Plays take their clip names from here, so the
// two cannot drift apart; index 7 gives "sound7".
inline std::string SoundClip(int index) { return "sound" + std::to_string(index); }

class CreatureTestWorld : public test::GameWorld {
public:
    CreatureTestWorld() : GameWorld(Options()) {
        child = children;
        // Replaces the player's achievement action with a recorder that keeps defeats and ignores
        // other events. For ENEMY_DEFEAT the first value must hold exactly an AIid, or any_cast
        // throws.
        player->achieveEventAction = [this](AchievementsEvent e, std::any value1, std::any) {
            if (e == AchievementsEvent::ENEMY_DEFEAT) defeated.push_back(std::any_cast<AIid>(value1));
        };
        // The handlers capture this, so they write into this very object, and the connections are
        // kept beside the data they fill.
        creatureNews.push_back(CreatureNews::Of(world.world()).AggroStarted.Connect([this] { ++aggroAlerts; }));
        creatureNews.push_back(CreatureNews::Of(world.world()).ChildNeedReported.Connect([this](Need need) {
            childReports.push_back(need);
        }));
    }

    // A creature from the named template at `at`, with waypoints at `points` (stop flags
    // `stops`, default all true) under a parent of its own when any are given.
    AIScript& Spawn(const std::string& templ, const Vector3& at, const nlohmann::json& overrides = {},
                    const std::vector<Vector3>& points = {}, const std::vector<bool>& stops = {}) {
        nlohmann::json entry = {{"template", templ}, {"position", {at.x, at.y, at.z}}};
        // An omitted or empty {} argument arrives as null JSON, and the entry then gets no
        // overrides at all, leaving the template's values as they are.
        if (!overrides.is_null()) entry["overrides"] = {{"AIScript", overrides}};
        engine::ObjectReader reader(world.world(), "test");
        engine::SceneObject& creature = reader.Build(entry, nullptr, "creature");
        AIScript& ai = *creature.FindComponent<AIScript>();
        if (!points.empty()) {
            // A parent per creature keeps the routes apart when several are spawned in one world.
            auto& parent = world->CreateObject("WayPoints");
            for (std::size_t i = 0; i < points.size(); ++i) {
                auto& point = world->CreateObject("WayPoint", &parent.transform());
                point.transform().SetPosition(points[i]);
                // A stops list shorter than points is allowed: three points with {false} give one
                // pass-through waypoint and two where the creature stops.
                point.Attach<WayPoint>().stopHere = i < stops.size() ? stops[i] : true;
            }
            ai.wayPointsParentObj = &parent;
        }
        // The waypoint parent is already assigned by now, so the creature becomes active with its
        // route known. Activating before this point would start it without waypoints.
        reader.ResolveReferences();
        reader.Activate();
        return ai;
    }

    // Lets a new creature grow in; the player must be within its spawn radius.
    void GrowIn(AIScript& ai) {
        // Steps up to 3 seconds until the creature is WALKING. A timeout is reported as a failure
        // but does not end the test, so later checks still run.
        EXPECT_GE(RunUntil([&] { return ai.state() == State::WALKING; }, 3), 0) << "grown in";
    }

    void PutPlayer(const Vector3& at) { squirrel->transform().SetPosition(at); }
    Vector3 PlayerAt() const { return squirrel->transform().position(); }

    static Vector3 Pos(const AIScript& ai) { return ai.transform().position(); }
    bool OnMesh(const AIScript& ai, float tolerance = 0.3f) {
        engine::NavPoint hit;
        return navigation().NearestPoint(Pos(ai), tolerance, hit);
    }

    // Takes a sound index and hides the base class's Plays, which is called with the clip name
    // made from it.
    std::size_t Plays(int sound) { return GameWorld::Plays(SoundClip(sound)); }
    std::size_t KillEvents() const { return QuestEventCount(QuestEvent::AI_KILLED); }

    ChildManager* child = nullptr;
    int aggroAlerts = 0;
    std::vector<Need> childReports;
    std::vector<Connection> creatureNews;
    std::vector<AIid> defeated;

private:
    // Static because it runs while the base class's argument is being formed, before any member of
    // this object exists. Registering the components here also puts that ahead of the base
    // constructor.
    static test::GameWorldOptions Options() {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        RegisterCreatureComponents(engine::ComponentRegistry::Global());
        test::GameWorldOptions options;
        options.content = test::GameContentDir();
        options.ground = kGroundSize;
        options.floor = true;
        options.items = false;
        // Half of 160 on both axes puts the player at (80, 0, 80).
        options.body.at = Vector3(kGroundSize / 2, 0, kGroundSize / 2);
        options.body.trigger = 0.3f;
        options.body.bools = {"idle", "move", "fly", "dead"};
        options.body.triggers = {"Attack", "TakeDamage", "Die", "Respawn"};
        options.body.center = true;
        options.body.centerHeight = 0.3f;
        options.body.tough = true;
        // Both ends are included, so 15 sounds are set up, from "sound7" to "sound21".
        for (int i = 7; i <= 21; ++i) options.sounds.emplace_back(static_cast<SoundIndex>(i), SoundClip(i));
        return options;
    }
};

}  // namespace creatures_test
