/*
 * Sets up a small game in which a test can place acorn-like objects, walk the squirrel onto them
 * and ask what became visible, audible or unlocked. The constructor adds its objects to the
 * wrapped world helpers and leaves the squirrel far from the origin, where tests put their acorns.
 * A test then adds collectibles, signs in if it needs achievements, and calls Walk, which moves
 * the squirrel and steps the world so that triggers fire. The query methods read the resulting
 * state without stepping.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/render/ParticleSystem.h"
#include "game/services/Achievements.h"
#include "game/services/GPGSIds.h"
#include "game/services/GPScript.h"
#include "game/services/LocalGamesService.h"
#include "game/player/GoldCorn.h"
#include "game/world/IceCornScript.h"
#include "tests/world/WorldTestWorld.h"

namespace test {

// The world helpers' game with the squirrel's trigger sphere, the HUD's context button
// (hidden), the player's acorn particles, the collect sound, a main camera and a local games
// service that is not yet signed in. Objects are placed along the x axis; the squirrel walks
// over fixed steps.
class CollectibleWorld {
public:
    // Used both to register the collect sound and to count its plays, so the two cannot name
    // different clips.
    static constexpr const char* kGoldClip = "goldcorn";

    CollectibleWorld() {
        button = &game.world->CreateObject("SpecialButton");
        button->Activate(false);
        game.windows->specialButton = button;
        // The squirrel's side of the contact: this sphere of radius 0.5 is what meets the trigger
        // boxes of the collectibles.
        game.script->sceneObject().Attach<engine::SphereCollider>(engine::Vector3(0), 0.5f).SetIsTrigger(true);
        game.script->goldCornParticle = &Particles("GoldCornParticle");
        game.script->iceCornParticle = &Particles("IceCornParticle");
        game.sound->clips[static_cast<int>(SoundIndex::COLLECT_GOLDCORN)] = engine::AudioClip{kGoldClip, 1};
        auto& camera = game.world->CreateObject("Camera");
        camera.SetTag("MainCamera");
        camera.Attach<engine::Camera>();
        this->camera = &camera;

        auto& client = game.world->CreateObject("GPScript");
        service = &client.Attach<LocalGamesService>();
        // The service is given its achievements by hand, and before the scripts that use it are
        // attached to the same object.
        for (std::string_view id :
             {GPGSIds::achievement_gold_rush, GPGSIds::achievement_ice_rush, GPGSIds::achievement_explorer})
            service->achievements.push_back({std::string(id), 1, {}, {}});
        for (std::string_view id : GPGSIds::regions) service->achievements.push_back({std::string(id), 1, {}, {}});
        gp = &client.Attach<GPScript>();
        tracker = &client.Attach<Achievements>();
        game.player->gpScript = gp;
        // Starts the squirrel out of reach, so an acorn added at the origin is not touched until a
        // test walks there.
        Walk(kFar);
    }

    static constexpr float kFarX = -500;
    // An inline static, so that the header can define it and still be included by several test
    // files.
    static inline const engine::Vector3 kFar{kFarX, 0, 0};

    // Left to the test, because the service starts signed out and achievement checks need the
    // sign-in first.
    void SignIn() { gp->Authenticate(); }
    // Moves in one jump, not along a path: objects between the old and the new place are not
    // touched. The six steps give the physics and the scripts time to react; a bare MovePlayer
    // leaves the stepping to the test.
    void Walk(const engine::Vector3& to) {
        game.MovePlayer(to);
        game.world.Step(6);
    }
    bool Shown() const { return button->activeFlag(); }
    WindowManager::SpecialButtonState state() const { return game.windows->specialButtonState; }
    std::size_t GoldSounds() { return game.world->GetSystem<engine::AudioSystem>().headless().PlayCount(kGoldClip); }

    // An acorn-like object: trigger box, its mesh and its "Halo" glow below it.
    template <class T>
    T& AddCollectible(const char* name, engine::SceneObject& parent, const engine::Vector3& at) {
        auto& o = game.world->CreateObject(name, &parent.transform());
        // Placed before the collectible component is attached, so the component never exists at
        // another position.
        o.transform().SetPosition(at);
        o.Attach<engine::BoxCollider>(engine::Vector3(0), engine::Vector3(1)).SetIsTrigger(true);
        game.world->CreateObject("Mesh", &o.transform()).Attach<engine::MeshView>();
        game.world->CreateObject("Halo", &o.transform()).Attach<engine::MeshView>();
        // Attached last, when the trigger box, the mesh and the glow are already there for it to
        // find.
        return o.Attach<T>();
    }
    // Only for objects with a "Mesh" child, as AddCollectible makes them; the lookups are not
    // checked for null. HaloShown needs a "Halo" child in the same way.
    static bool MeshShown(const engine::Component& c) {
        return c.transform().Find("Mesh")->sceneObject().FindComponent<engine::MeshView>()->enabled();
    }
    static bool HaloShown(const engine::Component& c) {
        return c.transform().Find("Halo")->sceneObject().FindComponent<engine::MeshView>()->enabled();
    }

    // Owns the world in which the objects behind the raw pointers below live.
    WorldTestWorld game;
    engine::SceneObject* button = nullptr;
    engine::SceneObject* camera = nullptr;
    LocalGamesService* service = nullptr;
    GPScript* gp = nullptr;
    Achievements* tracker = nullptr;

private:
    // Made as children of the squirrel, so the effects move along with it.
    engine::ParticleSystem& Particles(const char* name) {
        return game.world->CreateObject(name, &game.script->transform()).Attach<engine::ParticleSystem>();
    }
};

}  // namespace test
