/*
 * Checks how scene files become objects: loading at once, at the end of a frame or in the
 * background, errors in content, and cloning of finished trees. TestLinker carries the fields and
 * references that the fixture scenes fill, and notes in OnCreate what was already in place. Bad
 * content must throw a ContentError that names the place and leave the world as it was. A deferred
 * load has no caller to throw to, so it reports through its operation and the log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/ObjectWriter.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace {

class TestLinker : public engine::Component {
public:
    engine::Vector3 positionInAwake{0};
    engine::Ref<engine::SceneObject> target;
    engine::Ref<TestLinker> peer;
    float speed = 1;
    bool sawTargetInAwake = false;
    void OnCreate() override {
        // Noted here because OnCreate runs only once, so a reference filled in later would leave
        // this false.
        sawTargetInAwake = static_cast<bool>(target);
        positionInAwake = transform().position();
    }
    // This one list of names serves loading, writing and cloning. A field missing here would be
    // rejected in a scene file and lost in a copy.
    void Visit(engine::FieldVisitor& v) override {
        v.Field("target", target);
        v.Field("peer", peer);
        v.Field("speed", speed);
    }
};

struct SceneTest : ::testing::Test {
    // Runs once before the first test of the suite. The loader finds component types by name in
    // the registry, so a scene that uses TestLinker fails unless the name is there first.
    static void SetUpTestSuite() { engine::ComponentRegistry::Global().Register<TestLinker>("TestLinker"); }
    test::TestWorld world;
    // Declared after the world because members are initialised in order and this one is taken from
    // it.
    engine::SceneLoader& scenes = world->scenes();
};

TEST_F(SceneTest, LoadsObjectsFieldsReferencesAndTemplates) {
    scenes.LoadNow("First");
    EXPECT_EQ(scenes.activeScene().name, "First");
    EXPECT_EQ(scenes.activeScene().buildListIndex, 0);

    auto* keeper = world->Find("Keeper")->FindComponent<TestLinker>();
    auto* target = world->Find("Target");
    auto* inner = world->Find("Inner");
    ASSERT_TRUE(keeper && target && inner);
    EXPECT_EQ(keeper->target.get(), target);
    EXPECT_EQ(keeper->peer.get(), inner->FindComponent<TestLinker>());  // object id → its component
    // References are resolved before any OnCreate runs, so a component can use them there.
    EXPECT_TRUE(keeper->sawTargetInAwake);
    EXPECT_EQ(inner->layer(), 8);
    EXPECT_FLOAT_EQ(inner->FindComponent<TestLinker>()->speed, 2.5f);
    EXPECT_NEAR(inner->transform().position().y, 2, 1e-5);

    auto* acorn = world->Find("Acorn");
    ASSERT_NE(acorn, nullptr);
    auto* acornLinker = acorn->FindComponent<TestLinker>();
    EXPECT_FLOAT_EQ(acornLinker->speed, 9);
    // The reference leads to this object's own first child, which the cloning test below relies
    // on.
    EXPECT_EQ(acornLinker->target.get(), &acorn->transform().ChildAt(0).sceneObject());
}

// A scene's place in the build list, and no place for a name the list does not hold.
TEST_F(SceneTest, BuildIndexOfFindsListedScenesOnly) {
    struct Case {
        const char* scene;
        std::optional<int> index;
    };
    const Case cases[] = {
        {"First", 0},      {"Plain", 3}, {"Broken", 2}, {"Missing", std::nullopt}, {"first", std::nullopt},
        {"", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Names match with their case, so "first" has no place although "First" has, and a missing
        // name gives no value instead of a special number.
        EXPECT_EQ(scenes.content().BuildIndexOf(c.scene), c.index);
    }
}

TEST_F(SceneTest, SingleLoadKeepsOnlySurvivorsAndNotifiesInSubscriptionOrder) {
    scenes.LoadNow("First");
    world->KeepAcrossLoads(*world->Find("Keeper"));
    std::vector<std::string> order;
    // An entry reads listener, scene, build index and mode. "a:Second:1:0" is thus listener a,
    // scene Second at index 1, in single mode; an additive load ends in 1.
    scenes.SubscribeSceneLoaded([&](const engine::Scene& s, engine::LoadMode mode) {
        order.push_back("a:" + s.name + ":" + std::to_string(s.buildListIndex) + ":" +
                        std::to_string(static_cast<int>(mode)));
    });
    int second =
        scenes.SubscribeSceneLoaded([&](const engine::Scene& s, engine::LoadMode) { order.push_back("b:" + s.name); });
    scenes.LoadNextFrame("Second");
    EXPECT_TRUE(order.empty());  // finishes at the end of the frame
    world.Step(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a:Second:1:0", "b:Second"}));
    EXPECT_NE(world->Find("Keeper"), nullptr);
    EXPECT_EQ(world->Find("Target"), nullptr);
    EXPECT_NE(world->Find("SecondOnly"), nullptr);
    // The number returned by the subscription is what removes it, so only listener a hears the
    // next load.
    scenes.UnsubscribeSceneLoaded(second);
    order.clear();
    // An additive load takes nothing away, so the objects of the first Second stay beside the new
    // ones.
    scenes.LoadNow("Second", engine::LoadMode::Additive);
    EXPECT_EQ(order, (std::vector<std::string>{"a:Second:1:1"}));
    EXPECT_EQ(world->FindAllTagged("Untagged").size(), 5u);  // Keeper, two of each Second
}

TEST_F(SceneTest, BackgroundLoadTakesSeveralFramesWithRisingProgress) {
    auto op = scenes.LoadInBackground("First");
    std::vector<float> progress;
    int frames = 0;
    // The limit of 20 frames keeps a load that never finishes from hanging the test.
    while (!op->done() && frames < 20) {
        world.Step(1);
        progress.push_back(op->progress());
        ++frames;
    }
    ASSERT_TRUE(op->done());
    EXPECT_FALSE(op->failed());
    EXPECT_GE(frames, 3);
    // Equal neighbours count as sorted, so progress may stand still for a frame but not fall back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_NE(world->Find("Keeper"), nullptr);
}

TEST_F(SceneTest, BadFilesGiveErrorsNamingFileAndPlaceAndLeaveTheWorldAlone) {
    // Gives the world something to lose, so that the checks at the end mean something.
    scenes.LoadNow("Second");
    try {
        scenes.LoadNow("Broken");
        FAIL() << "expected a content error";
    } catch (const engine::ContentError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("Broken.scene.json"), std::string::npos) << what;
        // Places count from zero: this is the speed field of the first component on the second
        // object, with the component's type in brackets.
        EXPECT_NE(what.find("objects[1].components[0](TestLinker).speed"), std::string::npos) << what;
    }
    EXPECT_NE(world->Find("SecondOnly"), nullptr);
    // The error sits in the second object, so a loader that built objects while reading would have
    // left the first one behind.
    EXPECT_EQ(world->Find("Fine"), nullptr);
    EXPECT_EQ(scenes.activeScene().name, "Second");
}

TEST_F(SceneTest, MalformedContentCasesAreReported) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text holds a single mistake, and only a part of the message is compared, so the rest of
    // the wording can change freely.
    const Case cases[] = {
        {"{\"objects\": [{\"name\": \"x\",}]}", "line 1, column"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Nope\"}]}]}", "unknown component type \"Nope\""},
        {"{\"objects\": [{\"colour\": 1}]}", "unknown key \"colour\""},
        {"{\"objects\": [{\"components\": [{\"type\": \"TestLinker\", \"sped\": 1}]}]}", "unknown field \"sped\""},
        {"{\"objects\": [{\"components\": [{\"type\": \"TestLinker\", \"target\": 99}]}]}", "unknown id 99"},
        {"{\"objects\": [{\"id\": 1}, {\"id\": 1}]}", "used twice"},
        {"{\"objects\": [{\"layer\": 40}]}", "layer"},
        {"{\"objects\": [{\"position\": [1, 2]}]}", "objects[0].position"},
        {"{\"objects\": [{\"template\": \"Missing\"}]}", "unknown template"},
    };
    const std::string path = test::FixtureContentDir() + "/scenes/Scratch.scene.json";
    for (const auto& c : cases) {
        // The unnamed stream closes at the end of this statement, so the text is in the file
        // before LoadNow reads it. Each round overwrites the same file, and the loader must read
        // it afresh.
        std::ofstream(path) << c.text;
        try {
            scenes.LoadNow("Scratch");
            // ADD_FAILURE lets the loop go on to the other cases, where FAIL would leave the test
            // and the scratch file behind.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    std::filesystem::remove(path);
    // The world began empty, so zero means that none of the failed loads left an object.
    EXPECT_EQ(world->objectCount(), 0u);
}

TEST_F(SceneTest, DeferredLoadOfAMissingSceneLogsAnErrorInsteadOfCrashing) {
    engine::LogCapture log;
    auto op = scenes.LoadInBackground("Nowhere");
    world.Step(2);
    // A failed load is also done, so code that waits for done does not wait for ever.
    EXPECT_TRUE(op->done());
    EXPECT_TRUE(op->failed());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Nowhere"), std::string::npos);
}

TEST_F(SceneTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    scenes.LoadNow("First");
    auto& original = *world->Find("Target");
    auto& copy = engine::Clone(original);
    auto* innerCopy = copy.transform().Find("Inner");
    ASSERT_NE(innerCopy, nullptr);
    auto* linker = innerCopy->sceneObject().FindComponent<TestLinker>();
    // The inner link pointed outside the tree (at Keeper) and still does.
    EXPECT_EQ(linker->target.get(), world->Find("Keeper"));
    EXPECT_FLOAT_EQ(linker->speed, 2.5f);
    // Without a given place the copy stands where the original does.
    EXPECT_NEAR(copy.transform().position().z, 3, 1e-5);

    auto& acorn = *world->Find("Acorn");
    auto& acornCopy = engine::Clone(acorn);
    // A reference inside the tree is moved to the copy's own child; left alone, it would still
    // point into the original acorn.
    EXPECT_EQ(acornCopy.FindComponent<TestLinker>()->target.get(), &acornCopy.transform().ChildAt(0).sceneObject());
    EXPECT_EQ(engine::ObjectWriter::Write(acornCopy)["components"][0]["speed"], 9.0);

    // A copy placed by the caller is already there when it wakes.
    auto& placed = engine::Clone(acorn, {7, 8, 9}, engine::Quat::identity);
    EXPECT_EQ(placed.FindComponent<TestLinker>()->positionInAwake, engine::Vector3(7, 8, 9));
}

}  // namespace
