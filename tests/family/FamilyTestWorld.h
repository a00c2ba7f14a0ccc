/*
 * Fixture for the family tests: it puts a small world together by hand, so that a test can set a
 * stage, a scene name or a flag directly and then step time. The constructor builds the HUD, then
 * the squirrel, then the child, because the child's script is given the seat made with the
 * squirrel. Tests that need the child manager call LoadScene, alone or through ChildOutside,
 * before they change the child's state. What the tests share are plain pointers into the world,
 * which owns the objects behind them.
 */
#pragma once

// A flat navigation ground of 160 x 160 units with the squirrel standing in its middle, the
// managers the family reaches, the HUD's child elements, and the summer scene's child figure
// "Squirrel_Child" with its agent, animator, mesh, needs and seat on the squirrel's back.

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshView.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/wiring/GameComponents.h"
#include "game/core/GameEvent.h"
#include "game/core/Messenger.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/creatures/CreatureNews.h"
#include "game/family/ChildHud.h"
#include "game/family/ChildManager.h"
#include "game/family/ChildNeedsScript.h"
#include "game/family/ChildScript.h"
#include "game/family/FamilyComponents.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/player/House.h"
#include "game/world/ItemManager.h"
#include "game/world/ItemScript.h"
#include "game/world/SeasonManager.h"
#include "game/player/PlayerComponents.h"
#include "game/world/WorldComponents.h"
#include "tests/support/GameWorld.h"

namespace family_test {

using engine::Vector3;
using State = ChildScript::ChildState;
using Need = ChildNeedsScript::ChildNeed;
using Resource = ItemScript::ItemResource;

constexpr float kGroundSize = 160;
const Vector3 kMiddle(80, 0, 80);
constexpr const char* kNeedSound = "child_need";
constexpr const char* kCallSound = "child_call";

class FamilyTestWorld : public test::GameWorld {
public:
    // `withGround` false: no navigation mesh anywhere (the squirrel is over water).
    explicit FamilyTestWorld(bool withGround = true) : GameWorld(Options(withGround)) {
        children->progressForNeeds = {10, 10, 10, 10, 10, 10, 0, 10};
        // The handler captures this fixture and counts into it, so the fixture must stay where it
        // is while the connection lives.
        releaseListening = children->hud.Released.Connect([this] { ++releaseScreens; });
        BuildHud();
        BuildSquirrel();
        BuildChild();
    }

    // The summer scene (or `name`) has loaded: the child manager binds the child and the HUD.
    void LoadScene(const std::string& name = "Main") {
        windows->levelName = name;
        children->Load(engine::Scene{name, 1, 1}, engine::LoadMode::Single);
    }

    // A child of `stage` with `progress`, called out beside the standing squirrel.
    void ChildOutside(int stage, float progress = 0) {
        children->childStage = stage;
        children->curStageProgressValue = progress;
        LoadScene();
        children->ChangeState(State::SUMMON);
        world.StepSeconds(0.5);
    }

    void SetMoving(bool moving) { move->isMoved = moving; }
    // The squirrel sets off; the resting child notices at its next look (every 0.1 s).
    bool StartFollowing() {
        SetMoving(true);
        // The limit of 0.15 s is longer than the 0.1 s between two looks, so one look falls inside
        // it. RunUntil gives a negative number when time runs out, which becomes false here.
        return RunUntil([this] { return children->state == State::FOLLOWING; }, 0.15) >= 0;
    }

    Vector3 ChildAt() const { return child->transform().position(); }
    Vector3 SquirrelAt() const { return squirrel->transform().position(); }
    // A home of the player's at (20, 0, 20).
    House& AddHouse(int id, int curFood, int maxFood) {
        House& house = GameWorld::AddHouse(id, curFood, maxFood);
        house.sceneObject().transform().SetPosition(Vector3(20, 0, 20));
        player->houses.emplace_back(&house);
        return house;
    }

    // A creature that stands where it is put, grown in, with health to take many bites.
    AIScript& StandingCreature(const Vector3& at, AIid kind = AIid::BADGER) {
        auto& o = world->CreateObject("Creature");
        o.transform().SetPosition(at);
        o.Attach<engine::NavAgent>();
        AIScript& ai = o.Attach<AIScript>();
        ai.AIid = kind;
        ai.maxHealth = ai.curHealth = 10000;
        ai.walkSpeed = ai.pursuitSpeed = 0;
        ai.attackDamage = 0;
        EXPECT_GE(RunUntil([&] { return ai.state() == AIScript::AIState::WALKING; }, 3), 0);
        return ai;
    }

    // None of these own anything. BuildSquirrel and BuildChild fill them, and a test that destroys
    // the child's object must not use child, needs, agent, childAnimator or childMesh afterwards.
    PlayerMove* move = nullptr;
    engine::SceneObject* back = nullptr;
    ChildScript* child = nullptr;
    ChildNeedsScript* needs = nullptr;
    engine::NavAgent* agent = nullptr;
    engine::Animator* childAnimator = nullptr;
    engine::SkinnedMeshView* childMesh = nullptr;
    int releaseScreens = 0;
    Connection releaseListening;

private:
    // Without a parent the element hangs directly under the managers object.
    engine::SceneObject& Hud(const char* name, engine::SceneObject* parent = nullptr) {
        return world->CreateObject(name, parent ? &parent->transform() : &managersObject->transform());
    }

    void BuildHud() {
        windows->specialButton = &Hud("SpecialButton");
        // Hidden from the start, so a test that finds the button active knows that the code under
        // test turned it on.
        windows->specialButton->Activate(false);
        auto& game = AddHud(managersObject).sceneObject();
        hud->childBarOutside = &Hud("ChildBarOutside", &game);
        hud->childCallButton = &Hud("ChildCall", &game).Attach<engine::Button>();
        hud->childUncallButton = &Hud("ChildUncall", &game).Attach<engine::Button>();
        hud->childEatButton = &Hud("ChildEat", &game).Attach<engine::Button>();
        // The elements from here on are stored in no field, so their names and nesting are the
        // only link to them; rename them with care.
        auto& bar = Hud("ChildProgressBillboard", &game);
        Hud("ChildProgressImage", &bar).Attach<engine::Image>();
        Hud("ChildProgressImageAnim", &bar).Attach<engine::Image>();
        auto& icon = Hud("ChildIconBillboard", &game);
        Hud("NeedIcon", &icon).Attach<engine::Image>();
        Hud("ChildSpecialButton", &game);
    }

    // Runs while the base class is still waiting for its arguments, so it is static and can touch
    // no member. The components are registered here, before the world exists. A ground of 0 means
    // no navigation mesh, and the squirrel is switched off because BuildSquirrel adds it later.
    static test::GameWorldOptions Options(bool withGround) {
        RegisterWorldComponents(engine::ComponentRegistry::Global());
        RegisterPlayerComponents(engine::ComponentRegistry::Global());
        RegisterFamilyComponents(engine::ComponentRegistry::Global());
        test::GameWorldOptions options;
        options.content = test::GameContentDir();
        options.ground = withGround ? kGroundSize : 0;
        options.sounds = {{SoundIndex::CHILD_NEED, kNeedSound}, {SoundIndex::CHILD_CALL, kCallSound}};
        options.squirrel = false;
        return options;
    }

    void BuildSquirrel() {
        test::SquirrelOptions body;
        body.at = kMiddle;
        body.tough = true;
        body.firstFrame = false;  // the child comes first
        AddSquirrel(body);
        // This box is what the mate tests fetch and hand to the volume callbacks as the squirrel's
        // body.
        world->CreateObject("Body", &squirrel->transform()).Attach<engine::BoxCollider>(Vector3(0), Vector3(0.3f));
        // The squirrel stands on the ground where the test puts it; only its flags are read.
        auto& mover = world->CreateObject("Mover");
        move = &mover.Attach<PlayerMove>();
        // With the mover disabled, isMoved keeps the value that SetMoving wrote until the test
        // changes it.
        move->SetEnabled(false);
        move->hitGround = true;
        player->playerMove = move;
        // Parented to the squirrel, so the seat goes wherever a test moves the squirrel.
        back = &world->CreateObject("BackSeat", &squirrel->transform());
        back->transform().SetLocalPosition(Vector3(0, 0.4f, 0));
        world->CreateObject("ChildSlotToPick", &squirrel->transform());
    }

    void BuildChild() {
        auto& o = world->CreateObject("Squirrel_Child");
        o.transform().SetPosition(kMiddle + Vector3(-5, 0, 0));
        agent = &o.Attach<engine::NavAgent>();
        auto& model = world->CreateObject("Model", &o.transform());
        childAnimator = &model.Attach<engine::Animator>();
        using T = engine::AnimatorParameterType;
        // The parameters are declared by hand, under the names and types that the scripts will
        // set.
        childAnimator->parameters.push_back({"speed", T::Float});
        for (const char* b : {"eat", "drink", "backSitting"}) childAnimator->parameters.push_back({b, T::Bool});
        childAnimator->parameters.push_back({"Attack", T::Trigger});
        childMesh = &model.Attach<engine::SkinnedMeshView>();
        child = &o.Attach<ChildScript>();
        child->backPosObj = back;
        child->nestPosObj = &world->CreateObject("Nest");
        child->nestPosObj->transform().SetPosition(Vector3(20, 0.5f, 20));
        needs = &o.Attach<ChildNeedsScript>();
        // Equal chances, so no need is favoured; a test that wants a certain need has to change
        // them.
        needs->childNeedChance = {1, 1, 1, 1, 1, 1, 1, 1};
        // The first step comes only after every field is linked, so the scripts start with the
        // seat, the nest and the chances in place.
        world.Step();
    }
};

}  // namespace family_test
