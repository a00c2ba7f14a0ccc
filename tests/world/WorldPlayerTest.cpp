/*
 * Checks that the player the world's objects see follows the registry entry, and not merely which
 * managers or squirrels exist. Each case gets a fresh pair of managers with their squirrels,
 * changes the registry or destroys an object, and then runs one world step. The result is read
 * twice: through WorldContext as the squirrel object's name, and through WorldPlayer::Of as the
 * manager itself.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Transform.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/WorldContext.h"
#include "game/world/WorldPlayer.h"
#include "tests/support/ManagerObjects.h"
#include "tests/support/TestWorld.h"

namespace {

// Two player managers, each with its own squirrel; which one the registry holds is the case.
struct TwoPlayers {
    // The world must be built before the managers that take it, so w has to stay declared above
    // managers.
    TwoPlayers() : managers(w.world()) {
        first = &Add("FirstSquirrel");
        second = &Add("SecondSquirrel");
    }
    PlayerManager& Add(const char* squirrel) {
        PlayerManager& player = managers.Add("PlayerManager").Attach<PlayerManager>();
        // Both manager objects share one name, so the squirrel's name is what tells the two apart
        // in Seen.
        player.playerScript = &w->CreateObject(squirrel).Attach<PlayerScript>();
        return player;
    }
    Managers& registry() { return Managers::Of(w.world()); }
    // The squirrel the world's objects see, by its object's name; none without one.
    std::optional<std::string> Seen() {
        engine::Transform* body = WorldContext(w.world()).Player();
        if (!body) return std::nullopt;
        return std::string(body->sceneObject().name());
    }

    test::TestWorld w;
    test::ManagerObjects managers;
    PlayerManager* first = nullptr;
    PlayerManager* second = nullptr;
};

struct RegistrationCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table can't capture and reach everything
    // through their argument.
    void (*arrange)(TwoPlayers&);
    std::optional<std::string> seen;
};

class WorldPlayerTest : public ::testing::TestWithParam<RegistrationCase> {};

TEST_P(WorldPlayerTest, TheWorldsObjectsSeeOnlyTheRegisteredSquirrel) {
    TwoPlayers game;
    GetParam().arrange(game);
    game.w.Step();
    EXPECT_EQ(game.Seen(), GetParam().seen);
    IWorldPlayer* view = WorldPlayer::Of(game.w.world());
    // Read after the step, so the expectation follows what the registry holds then, not what
    // arrange put there.
    PlayerManager* registered = game.registry().playerManager.get();
    EXPECT_EQ(view, registered ? static_cast<IWorldPlayer*>(registered) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Registrations, WorldPlayerTest,
    ::testing::Values(RegistrationCase{"NoneRegistered", [](TwoPlayers&) {}, std::nullopt},
                      RegistrationCase{"FirstRegistered", [](TwoPlayers& g) { g.registry().playerManager = g.first; },
                                       "FirstSquirrel"},
                      RegistrationCase{"SecondRegistered", [](TwoPlayers& g) { g.registry().playerManager = g.second; },
                                       "SecondSquirrel"},
                      RegistrationCase{"RegisteredAgain",
                                       [](TwoPlayers& g) {
                                           // The later assignment wins: second, then first, gives
                                           // FirstSquirrel.
                                           g.registry().playerManager = g.second;
                                           g.registry().playerManager = g.first;
                                       },
                                       "FirstSquirrel"},
                      RegistrationCase{"RegisteredOneGone",
                                       [](TwoPlayers& g) {
                                           g.registry().playerManager = g.first;
                                           // Only the manager's object is destroyed here. The
                                           // second manager still exists but was never registered,
                                           // so no squirrel is expected instead of SecondSquirrel.
                                           g.w->Destroy(g.first->sceneObject());
                                       },
                                       std::nullopt},
                      RegistrationCase{"RegisteredWithoutASquirrel",
                                       [](TwoPlayers& g) {
                                           g.registry().playerManager = g.second;
                                           // The manager stays and only its squirrel goes, so Seen
                                           // is expected to be empty without the registration
                                           // being withdrawn.
                                           g.w->Destroy(g.second->playerScript->sceneObject());
                                       },
                                       std::nullopt}),
    [](const ::testing::TestParamInfo<RegistrationCase>& info) { return std::string(info.param.name); });

}  // namespace
