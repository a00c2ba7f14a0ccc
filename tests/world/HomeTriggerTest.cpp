/*
 * Moves the squirrel and a foreign body in and out of trigger volumes at a home's entrance, way
 * out and nest, and checks the one special button that all three volumes share. Tests build a
 * world through Triggers, set the player's flags, place a body and let fixed steps deliver the
 * enter, stay and exit callbacks before they read the button's visibility and state. Because the
 * volumes compete for that button, many cases start it with a stale or rival state. The last two
 * tests turn to the item manager and make its Load fail through a throwing callback.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/physics/SphereCollider.h"
#include "game/player/HouseExitScript.h"
#include "game/player/NestScript.h"
#include "tests/world/WorldTestWorld.h"

namespace {

using engine::Vector3;
using Resource = ItemScript::ItemResource;
using State = WindowManager::SpecialButtonState;

// Where the volumes lie: the entrance outside, the way out and the nest in the interior.
const Vector3 kAway(0, 0, -40);
const Vector3 kEntrance(50, 0, 0);
const Vector3 kOutsideExit(50, 0, 8);  // the home's houseExit, clear of the entrance volume
const Vector3 kWayOut(0, 50, 0);
const Vector3 kNest(12, 50, 0);
// The way out's box ends at x = 2 and the nest's begins at x = 10, while the squirrel's 0.5 m
// sphere spans 5.5 to 6.5 here.
const Vector3 kInside(6, 50, 0);  // the home's houseEnter, clear of both interior volumes

// The world helpers' game plus the HUD's special button (hidden), a trigger sphere on the
// squirrel and the home's volumes; the squirrel walks from volume to volume over fixed steps.
class Triggers {
public:
    // The squirrel is parked and one step is run before a test adds its volumes, so the first
    // contact a volume sees is one the test makes itself.
    Triggers() {
        button = &game.world->CreateObject("SpecialButton");
        button->Activate(false);
        game.windows->specialButton = button;
        game.script->sceneObject().Attach<engine::SphereCollider>(Vector3(0), 0.5f).SetIsTrigger(true);
        game.MovePlayer(kAway);
        game.world.Step();
    }

    // A home whose entrance volume is a 4 m box around kEntrance.
    House& AddHome(int id = 1, int curFood = 0) {
        House& house = game.AddHouse(id, curFood, 20);
        house.transform().SetPosition(kEntrance);
        house.sceneObject().Attach<engine::BoxCollider>(Vector3(0), Vector3(4)).SetIsTrigger(true);
        // Going in puts the squirrel at houseEnter and going out puts it at houseExit. Both points
        // must stay clear of the volumes, or the move itself would raise a new offer.
        house.houseEnter = &game.world->CreateObject("Enter");
        house.houseEnter->transform().SetPosition(kInside);
        house.houseExit = &game.world->CreateObject("Exit");
        house.houseExit->transform().SetPosition(kOutsideExit);
        return house;
    }

    // An interior volume (4 m box) carrying the script T.
    template <class T>
    T& AddVolume(const char* name, const Vector3& at) {
        auto& o = game.world->CreateObject(name);
        o.transform().SetPosition(at);
        o.Attach<engine::BoxCollider>(Vector3(0), Vector3(4)).SetIsTrigger(true);
        return o.Attach<T>();
    }

    // A body that is not the squirrel's, waiting far away.
    engine::SceneObject& AddStranger() {
        auto& o = game.world->CreateObject("Stranger");
        o.transform().SetPosition(Vector3(0, -60, 0));
        o.Attach<engine::BoxCollider>(Vector3(0), Vector3(1));
        return o;
    }

    void Walk(const Vector3& to) {
        game.MovePlayer(to);
        Settle();
    }
    // The body is set down at the target and does not travel there, so volumes lying between the
    // two places are not touched. The steps must follow, since a changed position alone delivers
    // no callback.
    void Move(engine::SceneObject& body, const Vector3& to) {
        body.transform().SetPosition(to);
        Settle();
    }
    // A few fixed steps: the enter, then stays.
    void Settle() { game.world.Step(6); }

    // Writes the button directly, past the trigger scripts, to set up an offer that some other
    // volume would have made.
    void ShowButton(State state) {
        game.windows->specialButtonState = state;
        button->Activate(true);
    }
    // The state is written even though the button is hidden. A test can then tell a fresh offer,
    // which changes the state as well, from a button merely switched back on.
    void HideButton(State state) {
        game.windows->specialButtonState = state;
        button->Activate(false);
    }
    bool Shown() const { return button->activeFlag(); }
    State state() const { return game.windows->specialButtonState; }

    test::WorldTestWorld game;
    engine::SceneObject* button = nullptr;
};

// --- The entrance ---

TEST(HomeEntranceTriggerTest, ThePlayersBodyOffersTheHomeUntilItLeaves) {
    Triggers t;
    House& house = t.AddHome();
    t.HideButton(State::SLEEP);  // a stale state that the entrance must replace
    // Both billboards are lit beforehand because leaving the entrance has to put them out together
    // with the button; dark from the start, they would prove nothing.
    t.game.player->foodHeapBillboard->Activate(true);
    t.game.player->wifeBillboard->Activate(true);
    t.Settle();
    ASSERT_FALSE(t.Shown());

    t.Walk(kEntrance);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::ENTER_HOME);
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &house);
    t.Walk(kEntrance + Vector3(1, 0, 0));  // still inside the volume
    EXPECT_TRUE(t.Shown());

    t.Walk(kAway);
    EXPECT_FALSE(t.Shown());
    EXPECT_FALSE(t.game.player->foodHeapBillboard->activeFlag());
    EXPECT_FALSE(t.game.player->wifeBillboard->activeFlag());
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &house) << "the target home stays set";
}

TEST(HomeEntranceTriggerTest, EachEntranceMakesItsHomeTheTarget) {
    Triggers t;
    House& first = t.AddHome(1);
    House& second = t.AddHome(2);
    // AddHome places both homes at kEntrance. This one is moved before any step runs, and at 20 m
    // apart the two 4 m boxes cannot overlap, so each walk touches a single entrance.
    second.transform().SetPosition(kEntrance + Vector3(0, 0, -20));
    t.Walk(kEntrance);
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &first);
    t.Walk(kAway);
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &first);
    t.Walk(kEntrance + Vector3(0, 0, -20));
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &second);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::ENTER_HOME);
}

// insideHouse and sleeping are the two flags the exit looks at; either one alone is enough to keep
// the button and both billboards.
struct LeaveEntranceCase {
    std::string what;
    bool insideHouse, sleeping;
    bool hidden;  // button and billboards
};

TEST(HomeEntranceTriggerTest, LeavingHidesOnlyWhileNeitherInsideNorAsleep) {
    const std::vector<LeaveEntranceCase> cases = {
        {"outside and awake", false, false, true},
        {"inside a home", true, false, false},
        {"asleep", false, true, false},
    };
    for (const LeaveEntranceCase& c : cases) {
        Triggers t;
        t.AddHome();
        t.Walk(kEntrance);
        ASSERT_TRUE(t.Shown()) << c.what;
        t.game.player->foodHeapBillboard->Activate(true);
        t.game.player->wifeBillboard->Activate(true);
        // The flags change while the squirrel still stands in the volume, so the exit callback is
        // what reads them. Going through the door also takes the squirrel out of the entrance; an
        // exit that ignored insideHouse would hide the button just when the interior may be using
        // it.
        t.game.player->insideHouse = c.insideHouse;
        t.game.player->sleeping = c.sleeping;

        t.Walk(kAway);

        EXPECT_EQ(t.Shown(), !c.hidden) << c.what;
        EXPECT_EQ(t.game.player->foodHeapBillboard->activeFlag(), !c.hidden) << c.what;
        EXPECT_EQ(t.game.player->wifeBillboard->activeFlag(), !c.hidden) << c.what;
    }
}

// The entrance treats the two directions differently: entering is checked for the player's body,
// leaving is not.
TEST(HomeEntranceTriggerTest, AnotherBodyOffersNothingButItsLeavingHidesTheButton) {
    Triggers t;
    t.AddHome();
    engine::SceneObject& stranger = t.AddStranger();
    t.Move(stranger, kEntrance);
    EXPECT_FALSE(t.Shown());
    EXPECT_EQ(t.game.script->curTargetHouse.get(), nullptr);
    t.Move(stranger, Vector3(0, -60, 0));

    t.Walk(kEntrance);
    ASSERT_TRUE(t.Shown());
    t.Move(stranger, kEntrance + Vector3(-1, 0, 0));
    EXPECT_TRUE(t.Shown()) << "a body coming in changes nothing";
    // The squirrel has not moved and is still in the box, yet the button stays hidden through the
    // steps that follow. The entrance therefore makes its offer on entering and does not renew it
    // on each stay.
    t.Move(stranger, Vector3(0, -60, 0));
    EXPECT_FALSE(t.Shown()) << "whichever body leaves, the outside button goes";
}

// --- The way out ---

TEST(HomeWayOutTriggerTest, StandingAtTheWayOutOffersLeavingUntilThePlayerStepsAway) {
    Triggers t;
    t.AddVolume<HouseExitScript>("WayOut", kWayOut);
    t.game.player->insideHouse = true;
    t.HideButton(State::SLEEP);
    t.Walk(kInside);
    ASSERT_FALSE(t.Shown());

    t.Walk(kWayOut);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::EXIT_HOME);

    t.Walk(kInside);
    EXPECT_FALSE(t.Shown());
}

// The way out takes over a button that is already shown, unlike the nest, which leaves such a
// button alone.
TEST(HomeWayOutTriggerTest, TheWayOutReplacesAnOfferAlreadyShown) {
    Triggers t;
    t.AddVolume<HouseExitScript>("WayOut", kWayOut);
    t.game.player->insideHouse = true;
    t.ShowButton(State::SLEEP);
    t.Walk(kWayOut);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::EXIT_HOME);
}

TEST(HomeWayOutTriggerTest, LeavingTheVolumeOutsideAHomeKeepsTheButton) {
    Triggers t;
    t.AddVolume<HouseExitScript>("WayOut", kWayOut);
    // insideHouse is not raised in this test, and without it the exit leaves the button as it is.
    // This is the situation after ExitHouseButton, which lowers the flag and hides the button
    // itself before the volume reports the squirrel gone.
    t.Walk(kWayOut);
    ASSERT_TRUE(t.Shown());
    t.Walk(kInside);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::EXIT_HOME);
}

// Here the body is checked in both directions, whereas the entrance lets a stranger's leaving hide
// the button.
TEST(HomeWayOutTriggerTest, OnlyThePlayersBodyCounts) {
    Triggers t;
    t.AddVolume<HouseExitScript>("WayOut", kWayOut);
    t.game.player->insideHouse = true;
    engine::SceneObject& stranger = t.AddStranger();
    t.Move(stranger, kWayOut);
    EXPECT_FALSE(t.Shown());

    t.ShowButton(State::EXIT_HOME);
    t.Move(stranger, Vector3(0, -60, 0));
    EXPECT_TRUE(t.Shown()) << "another body leaving does not hide the offer";
}

TEST(HomeWayOutTriggerTest, AWalkInAndOutOfTheHome) {
    Triggers t;
    House& house = t.AddHome(4);
    t.AddVolume<HouseExitScript>("WayOut", kWayOut);
    t.AddVolume<NestScript>("Nest", kNest);
    // Fully below the enable value, so that the nest has sleep to offer when the walk reaches it.
    t.game.player->curSleep = 0;

    t.Walk(kEntrance);
    ASSERT_EQ(t.state(), State::ENTER_HOME);
    t.game.script->EnterHouseButton();
    // EnterHouseButton has moved the squirrel to kInside; these steps let the entrance notice that
    // it left while insideHouse is already set.
    t.Settle();
    ASSERT_TRUE(t.game.player->insideHouse);
    EXPECT_EQ(t.game.player->house.get(), &house);

    t.Walk(kWayOut);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::EXIT_HOME);
    // The nest makes its offer while the button is hidden, so SLEEP can appear at the next stop
    // because the way out withdraws its own offer here.
    t.Walk(kInside);
    EXPECT_FALSE(t.Shown());
    t.Walk(kNest);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::SLEEP);
    // This move leaves the nest and enters the way out together. Inside a home the nest does not
    // hide the button on exit, so EXIT_HOME stands whichever of the two callbacks comes first.
    t.Walk(kWayOut);
    EXPECT_EQ(t.state(), State::EXIT_HOME);

    t.game.script->ExitHouseButton();
    EXPECT_FALSE(t.Shown());
    EXPECT_FALSE(t.game.player->insideHouse);
    EXPECT_EQ(t.game.script->transform().position(), kOutsideExit);
    t.Settle();  // the way out reports the squirrel gone; the button stays hidden
    EXPECT_FALSE(t.Shown());
    EXPECT_EQ(t.game.script->curTargetHouse.get(), &house);
}

// --- The nest ---

struct SleepOfferCase {
    int curSleep, sleepEnableValue;
    bool offered;
};

// The comparison is strict: 899 of 900 gets the offer and 900 of 900 does not. The 50 rows show
// that the limit is read from the player and is not fixed at 900.
TEST(NestTriggerTest, SleepIsOfferedOnlyBelowTheEnableValue) {
    const std::vector<SleepOfferCase> cases = {
        {0, 900, true}, {899, 900, true}, {900, 900, false}, {950, 900, false}, {49, 50, true}, {50, 50, false},
    };
    for (const SleepOfferCase& c : cases) {
        Triggers t;
        t.AddVolume<NestScript>("Nest", kNest);
        t.game.player->insideHouse = true;
        t.game.player->curSleep = c.curSleep;
        t.game.player->sleepEnableValue = c.sleepEnableValue;
        // A hidden EXIT_HOME is left behind on purpose: where no sleep is offered, the state has
        // to survive as well as the button staying dark.
        t.HideButton(State::EXIT_HOME);

        t.Walk(kNest);

        const std::string what = std::to_string(c.curSleep) + " of " + std::to_string(c.sleepEnableValue);
        EXPECT_EQ(t.Shown(), c.offered) << what;
        EXPECT_EQ(t.state(), c.offered ? State::SLEEP : State::EXIT_HOME) << what;
    }
}

TEST(NestTriggerTest, TheOfferComesOnceThePlayerTiresWhileStaying) {
    Triggers t;
    t.AddVolume<NestScript>("Nest", kNest);
    t.game.player->insideHouse = true;
    t.game.player->curSleep = t.game.player->sleepEnableValue;
    t.Walk(kNest);
    ASSERT_FALSE(t.Shown());

    // The squirrel does not move after this, so no new enter can occur. The offer has to come from
    // a stay callback during the steps, which means the nest compares curSleep again while the
    // player is in the volume.
    t.game.player->curSleep = t.game.player->sleepEnableValue - 1;
    t.Settle();
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::SLEEP);
}

TEST(NestTriggerTest, AShownButtonKeepsItsOffer) {
    Triggers t;
    t.AddVolume<NestScript>("Nest", kNest);
    t.game.player->insideHouse = true;
    t.game.player->curSleep = 0;
    t.ShowButton(State::EXIT_HOME);
    t.Walk(kNest);
    EXPECT_TRUE(t.Shown());
    EXPECT_EQ(t.state(), State::EXIT_HOME);
}

TEST(NestTriggerTest, AnotherBodyIsNotOfferedSleep) {
    Triggers t;
    t.AddVolume<NestScript>("Nest", kNest);
    t.game.player->insideHouse = true;
    t.game.player->curSleep = 0;
    engine::SceneObject& stranger = t.AddStranger();
    t.Move(stranger, kNest);
    EXPECT_FALSE(t.Shown());
}

struct LeaveNestCase {
    std::string what;
    bool insideHouse, sleeping;
    State state;
    bool buttonAfter, billboardAfter;
};

// Outside and awake, the button goes if its state is SLEEP, while the food heap billboard goes
// whatever the state. With EXIT_HOME the button therefore stays lit and the billboard still goes
// dark. Inside a home or asleep, neither is touched.
TEST(NestTriggerTest, LeavingHidesTheSleepOfferAndTheBillboardOnlyOutsideAndAwake) {
    const std::vector<LeaveNestCase> cases = {
        {"outside, sleep offered", false, false, State::SLEEP, false, false},
        {"outside, another offer", false, false, State::EXIT_HOME, true, false},
        {"inside a home", true, false, State::SLEEP, true, true},
        {"asleep", false, true, State::SLEEP, true, true},
    };
    for (const LeaveNestCase& c : cases) {
        Triggers t;
        t.AddVolume<NestScript>("Nest", kNest);
        t.game.player->curSleep = t.game.player->sleepEnableValue;  // no new offer
        t.Walk(kNest);
        // State and flags are set after the arrival, so the walk back to kInside is the one event
        // that can act on them.
        t.ShowButton(c.state);
        t.game.player->foodHeapBillboard->Activate(true);
        t.game.player->insideHouse = c.insideHouse;
        t.game.player->sleeping = c.sleeping;

        t.Walk(kInside);

        EXPECT_EQ(t.Shown(), c.buttonAfter) << c.what;
        EXPECT_EQ(t.state(), c.state) << c.what;
        EXPECT_EQ(t.game.player->foodHeapBillboard->activeFlag(), c.billboardAfter) << c.what;
    }
}

TEST(NestTriggerTest, AnyBodyLeavingWithdrawsTheSleepOfferOutside) {
    Triggers t;
    t.AddVolume<NestScript>("Nest", kNest);
    engine::SceneObject& stranger = t.AddStranger();
    t.Move(stranger, kNest);
    // Shown after the stranger has come in, so the offer is not the nest's own; the exit still
    // withdraws it because it looks at the state and not at whose body left.
    t.ShowButton(State::SLEEP);
    t.Move(stranger, Vector3(0, -60, 0));
    EXPECT_FALSE(t.Shown());
}

struct RefreshCase {
    std::string what;
    bool haveNest;
    State state;
    bool shownAfter;
};

TEST(NestTriggerTest, RefreshingAHomeWithoutANestWithdrawsTheSleepOffer) {
    const std::vector<RefreshCase> cases = {
        {"no nest, sleep offered", false, State::SLEEP, false},
        {"nest, sleep offered", true, State::SLEEP, true},
        {"no nest, another offer", false, State::EXIT_HOME, true},
    };
    for (const RefreshCase& c : cases) {
        Triggers t;
        House& house = t.AddHome();
        house.haveNest = c.haveNest;
        house.nestDurability = c.haveNest ? 60 : 0;
        t.AddVolume<NestScript>("Nest", kNest);
        t.game.player->insideHouse = true;
        t.game.player->house = &house;
        t.game.player->curSleep = 0;
        t.ShowButton(c.state);
        // The button is already lit in the case's state, so the nest does not replace it even at
        // curSleep 0, and the refresh meets exactly that state.
        t.Walk(kNest);

        // Read back without a step in between, so the result is the work of the refresh and not of
        // the nest's next stay callback.
        house.HouseStateUpdate();

        EXPECT_EQ(t.Shown(), c.shownAfter) << c.what;
        EXPECT_EQ(t.state(), c.state) << c.what;
    }
}

struct BranchCase {
    std::string what;
    bool haveNest;
    int curNest, durability, quality;
    bool buttonShown;
    State state;
    // Expected.
    bool nestAfter;
    int curNestAfter, durabilityAfter;
    bool buttonAfter;
};

// A branch adds 1 to curNest whatever its quality, and the twentieth builds the nest: 19 + 1
// resets the count to 0 and sets durability to 100. With a nest standing, quality is added
// instead, so 50 + 30 gives 80 and 90 + 30 is held at 100. The build lights the button but never
// writes its state, so an EXIT_HOME already there remains.
TEST(NestTriggerTest, BranchesBuildAndRepairTheNestAndTheBuildBringsTheButtonBack) {
    const std::vector<BranchCase> cases = {
        {"a branch counts toward a nest", false, 5, 0, 7, false, State::SLEEP, false, 6, 0, false},
        {"the last branch builds it and shows the button in its state", false, 19, 0, 7, false, State::SLEEP, true, 0,
         100, true},
        {"the build keeps a shown button's state", false, 19, 0, 7, true, State::EXIT_HOME, true, 0, 100, true},
        {"a branch repairs a nest", true, 3, 50, 30, false, State::SLEEP, true, 3, 80, false},
        {"repair stops at 100", true, 3, 90, 30, false, State::SLEEP, true, 3, 100, false},
    };
    for (const BranchCase& c : cases) {
        Triggers t;
        House& house = t.AddHome();
        house.haveNest = c.haveNest;
        house.curNest = c.curNest;
        house.nestDurability = c.durability;
        // The nest figure is matched to haveNest by hand because no refresh has run before the
        // drop.
        house.nest()->SetEnabled(c.haveNest);
        t.AddVolume<NestScript>("Nest", kNest);
        t.game.player->insideHouse = true;
        t.game.player->house = &house;
        t.game.player->curSleep = t.game.player->sleepEnableValue;  // the nest offers nothing
        // Lies 20 m from kInside along z, outside the interior volumes, so the branch's own body
        // cannot set them off while it waits.
        ItemScript& branch = t.game.AddItem({Resource::BRANCH, false, 1, 2, 0, c.quality}, kInside + Vector3(0, 0, 20));
        t.game.FinishLoad();
        t.game.world.StepSeconds(2);
        t.game.Carry(branch);
        t.Walk(kNest);
        // The button is set after the walk, so nothing that happens on arrival can change what the
        // drop finds.
        if (c.buttonShown)
            t.ShowButton(c.state);
        else
            t.HideButton(c.state);

        house.ItemDrop();
        t.Settle();

        EXPECT_EQ(house.haveNest, c.nestAfter) << c.what;
        EXPECT_EQ(house.nest()->enabled(), c.nestAfter) << c.what;
        EXPECT_EQ(house.curNest, c.curNestAfter) << c.what;
        EXPECT_EQ(house.nestDurability, c.durabilityAfter) << c.what;
        EXPECT_EQ(t.Shown(), c.buttonAfter) << c.what;
        EXPECT_EQ(t.state(), c.state) << c.what;
        EXPECT_EQ(branch.state(), ItemScript::ItemState::DISABLED) << c.what;
    }
}

// --- The item manager's load failure ---

struct LoadFailureCase {
    std::string what;
    bool goodLoadBefore;
    int failingLoads;
};

TEST(ItemManagerLoadFailureTest, TheMessageGoesToTheMenuAndTheFlagStaysDown) {
    // The exception's text comes first and the manager's own suffix follows after a space.
    const std::string line = "achievements unavailable itemManager Load()";
    const std::vector<LoadFailureCase> cases = {
        {"first load fails", false, 1},
        {"every failure appends its line", false, 2},
        {"a failure after a good load", true, 1},
    };
    for (const LoadFailureCase& c : cases) {
        test::WorldTestWorld game;
        engine::LogCapture log;
        game.menu->errorText->text = "earlier. ";
        // A good load first raises dataLoadComplete, which gives the later failure something it
        // could wrongly lower.
        if (c.goodLoadBefore) game.items->Load(engine::Scene{"Main", 2, 1}, engine::LoadMode::Single);
        ASSERT_EQ(game.items->dataLoadComplete, c.goodLoadBefore) << c.what;
        // Collecting the last ice acorn raises an achievement; here that call fails.
        game.items->curIceCorns = game.items->maxIceCorns;
        game.player->achieveEventAction = [](AchievementsEvent, std::any, std::any) {
            throw std::runtime_error("achievements unavailable");
        };

        for (int i = 0; i < c.failingLoads; ++i)
            game.items->Load(engine::Scene{"Main", 2, 1}, engine::LoadMode::Single);

        // Failures are appended to what the menu already shows, without a separator: two of them
        // leave "earlier. " followed by the line twice. Replacing the text would lose the earlier
        // part.
        std::string expected = "earlier. ";
        for (int i = 0; i < c.failingLoads; ++i) expected += line;
        EXPECT_EQ(game.menu->errorText->text, expected) << c.what;
        // A failed load leaves the flag as it was: false if no load has succeeded yet, still true
        // after a good one.
        EXPECT_EQ(game.items->dataLoadComplete, c.goodLoadBefore) << c.what;
        EXPECT_EQ(log.Count(line), static_cast<std::size_t>(c.failingLoads)) << c.what;
    }
}

TEST(ItemManagerLoadFailureTest, ItemsKeepWaitingUntilALoadSucceeds) {
    test::WorldTestWorld game;
    engine::LogCapture log;
    ItemScript& item = game.AddItem({});
    game.items->curIceCorns = game.items->maxIceCorns;
    game.player->achieveEventAction = [](AchievementsEvent, std::any, std::any) {
        throw std::runtime_error("achievements unavailable");
    };
    // The exception is caught inside Load, or the test would end here. The three seconds after it
    // show that the item waits for a completed load and not just for time to pass.
    game.items->Load(engine::Scene{"Main", 2, 1}, engine::LoadMode::Single);
    game.world.StepSeconds(3);
    EXPECT_FALSE(item._mesh->enabled());

    // Both conditions for the failure are removed: the callback that throws and the full ice acorn
    // count that leads to it. Load must then be called again, as the wait does not end by itself.
    game.player->achieveEventAction = {};
    game.items->curIceCorns = 0;
    game.items->Load(engine::Scene{"Main", 2, 1}, engine::LoadMode::Single);
    ASSERT_TRUE(game.items->dataLoadComplete);
    game.world.StepSeconds(3);
    EXPECT_TRUE(item._mesh->enabled());
    // The text from the failed load is still there, so a later success does not clear it.
    EXPECT_EQ(game.menu->errorText->text, "achievements unavailable itemManager Load()");
}

}  // namespace
