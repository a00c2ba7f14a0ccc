/*
 * Checks skinned models and the animator that drives them, much of it against the real game
 * content. Content tests load each model file and match the clips named by animator states in
 * templates and a scene with those in the models. Others sample tracks, blend poses and feed
 * damaged copies of a real model to the loader and to the library, which respond differently: the
 * loader throws, the library logs and returns nothing. The animator tests fill in parameters,
 * states and transitions while the object is inactive, activate it, then step the world so that
 * transitions can be taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/model/ModelFile.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/scene/ContentError.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::AnimatorParameterType;
using engine::ModelTrack;
using engine::Vector3;
using engine::Vector4;
using Mode = engine::AnimatorCondition::Mode;

fs::path ModelsDir() { return fs::path(test::GameContentDir()) / "models"; }

// Only the folder itself is searched, not its subfolders. The order is whatever the file system
// gives, so callers must not depend on it.
std::vector<fs::path> ContentModels() {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(ModelsDir())) {
        if (entry.path().extension() == ".glb") out.push_back(entry.path());
    }
    return out;
}

Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    return Json::parse(in);
}

TEST(SkinnedModel, EveryContentModelLoadsWithASkinThatIsIdentityAtRest) {
    const std::vector<fs::path> models = ContentModels();
    // Without this, an empty or misplaced folder would let the loop below pass without checking
    // anything.
    ASSERT_GE(models.size(), 7u);
    for (const fs::path& path : models) {
        SCOPED_TRACE(path.filename().string());
        auto model = engine::ModelFile::Load(path.string(), path.stem().string());
        ASSERT_TRUE(model);
        EXPECT_GT(model->indices.size(), 300u);
        EXPECT_GT(model->joints.size(), 5u);
        EXPECT_GT(model->radius, 0.05f);
        // A joint's parent has a smaller index than the joint, so one forward pass can build world
        // poses from local ones. For joint 0 this means that its parent must be negative, which
        // marks it as a root.
        for (std::size_t i = 0; i < model->joints.size(); ++i)
            EXPECT_LT(model->joints[i].parent, static_cast<int>(i)) << "parents come first";
        // At rest every joint is where it was bound: the skin leaves the mesh as it is.
        std::vector<engine::Matrix4> skin;
        model->SkinMatrices(model->RestPose(), skin);
        for (std::size_t j = 0; j < skin.size(); ++j) {
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    ASSERT_NEAR(skin[j][c][r], c == r ? 1.0f : 0.0f, 1e-4f) << model->joints[j].name;
        }
        // Weights that did not sum to 1 would shrink or stretch the vertex when skinned. All four
        // joint slots must be in range, even those with no weight, since they may still be used as
        // indices.
        for (const engine::ModelVertex& v : model->vertices) {
            ASSERT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-4f);
            for (std::uint16_t j : v.joints) ASSERT_LT(j, model->joints.size());
        }
        for (const engine::ModelClip& clip : model->clips) {
            EXPECT_GT(clip.duration, 0.1f) << clip.name;
            EXPECT_FALSE(clip.tracks.empty()) << clip.name;
        }
    }
}

// The object's own view, else the first below it, as the animator looks for its model.
std::string ModelNameOf(const Json& object) {
    // A view on the object itself ends the search at once, even if it names no mesh; the children
    // are then not looked at.
    for (const Json& c : object.value("components", Json::array())) {
        if (c.value("type", "") == "SkinnedMeshView") return c.value("mesh", "");
    }
    // Goes depth first in the order listed, and passes over a child whose whole branch gives no
    // name.
    for (const Json& child : object.value("children", Json::array())) {
        if (std::string name = ModelNameOf(child); !name.empty()) return name;
    }
    return {};
}

// Adds one pair for each animator in the tree: the model name found from the animator's object
// downwards, and the animator's JSON. All levels append to the same vector, so results from
// several files can be gathered in one list.
void CollectAnimated(const Json& object, std::vector<std::pair<std::string, Json>>& out) {
    for (const Json& c : object.value("components", Json::array())) {
        if (c.value("type", "") == "Animator") out.emplace_back(ModelNameOf(object), c);
    }
    for (const Json& child : object.value("children", Json::array())) CollectAnimated(child, out);
}

TEST(SkinnedModel, EveryAnimatorStateOfTheContentHasItsClipInItsModel) {
    const fs::path content = test::GameContentDir();
    std::vector<std::pair<std::string, Json>> animated;
    for (const auto& entry : fs::directory_iterator(content / "templates"))
        CollectAnimated(ReadJson(entry.path()), animated);
    const Json scene = ReadJson(content / "scenes" / "TestForest.scene.json");
    for (const Json& o : scene["objects"]) CollectAnimated(o, animated);
    // Guards against content that moved or changed its layout, where finding no animators would
    // otherwise count as success.
    ASSERT_GE(animated.size(), 10u);
    std::set<std::string> clipsSeen;
    for (const auto& [modelName, animator] : animated) {
        // An empty name means that no view with a mesh was found at or below the animator, so
        // there is no model to look for clips in.
        ASSERT_FALSE(modelName.empty()) << animator.dump();
        const fs::path path = ModelsDir() / (modelName + ".glb");
        ASSERT_TRUE(fs::exists(path)) << path;
        auto model = engine::ModelFile::Load(path.string(), modelName);
        for (const Json& state : animator.value("states", Json::array())) {
            const std::string clip = state.value("clip", "");
            EXPECT_TRUE(model->FindClip(clip)) << modelName << " has no clip " << clip;
            // Clips are gathered over all the animators, so the final list asks that some state
            // plays each name, whichever model it belongs to.
            clipsSeen.insert(clip);
        }
    }
    // The player's squirrel plays every clip of its life.
    for (const char* clip : {"idle",       "look",       "walk",  "run",   "jump", "glide", "land", "climb_up",
                             "climb_down", "climb_hold", "eat",   "drink", "dig",  "bite",  "hurt", "death",
                             "dead",       "respawn",    "sleep", "ride",  "sit",  "lunge"})
        EXPECT_TRUE(clipsSeen.count(clip)) << "no state plays " << clip;
}

TEST(SkinnedModel, TracksInterpolateBetweenKeysAndHoldBeyondThem) {
    ModelTrack move;
    move.path = ModelTrack::Path::Translation;
    // The keys are unevenly spaced to show that the fraction is taken within a segment. Time 0.25
    // is a quarter of the way to (2, 0, 0), giving 0.5; time 2 is halfway between the keys at 1
    // and 3, giving y = 2. Times -1 and 9 hold the first and last key.
    move.times = {0, 1, 3};
    move.values = {Vector4(0), Vector4(2, 0, 0, 0), Vector4(2, 4, 0, 0)};
    struct Case {
        float time;
        Vector3 expected;
    };
    for (const Case& c :
         {Case{-1, {0, 0, 0}}, Case{0.25f, {0.5f, 0, 0}}, Case{1, {2, 0, 0}}, Case{2, {2, 2, 0}}, Case{9, {2, 4, 0}}}) {
        const Vector4 got = move.Sample(c.time);
        EXPECT_NEAR(glm::distance(Vector3(got), c.expected), 0, 1e-5f) << c.time;
    }
    ModelTrack turn;
    turn.path = ModelTrack::Path::Rotation;
    turn.times = {0, 1};
    const engine::Quaternion quarter = glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0));
    turn.values = {Vector4(0, 0, 0, 1), Vector4(quarter.x, quarter.y, quarter.z, quarter.w)};
    const Vector4 half = turn.Sample(0.5f);
    // The track keeps a rotation as x, y, z, w, while this constructor takes w first.
    const engine::Quaternion q(half.w, half.x, half.y, half.z);
    // A straight average of these two keys would have length cos(22.5°), about 0.92, and so would
    // not be a unit rotation.
    EXPECT_NEAR(glm::length(half), 1, 1e-5f);  // spherical, not a straight line between the keys
    EXPECT_NEAR(glm::degrees(glm::angle(q)), 45, 1e-3f);
}

TEST(SkinnedModel, ClipsPoseTheirJointsAndPosesBlend) {
    auto model = engine::ModelFile::Load((ModelsDir() / "Squirrel.glb").string(), "Squirrel");
    const engine::ModelClip* glide = model->FindClip("glide");
    const engine::ModelClip* idle = model->FindClip("idle");
    ASSERT_TRUE(glide && idle);
    // Applying a clip writes into a pose that already exists, so both start as full rest poses
    // with an entry for every joint.
    std::vector<engine::JointPose> a = model->RestPose(), b = model->RestPose();
    idle->Apply(0, a);
    glide->Apply(0, b);
    // Stays -1 if no joint has that name; the assertion below must come before it is used as an
    // index.
    int arm = -1;
    for (std::size_t i = 0; i < model->joints.size(); ++i)
        if (model->joints[i].name == "upperarm.L") arm = static_cast<int>(i);
    ASSERT_GE(arm, 0);
    const auto angle = [](const engine::Quaternion& x, const engine::Quaternion& y) {
        // The inverse of one rotation times the other is the turn that leads from the first to the
        // second, so its angle measures how far apart they are.
        return glm::degrees(glm::angle(glm::inverse(x) * y));
    };
    // The gliding squirrel spreads its forelegs far from where they stand.
    const float spread = angle(a[arm].rotation, b[arm].rotation);
    EXPECT_GT(spread, 45);
    // Blend writes its result into its first argument, so the halfway pose needs a copy; the
    // starting pose is still needed to measure against. Weight 0.5 gives half the spread, and
    // weight 1 gives the second pose.
    std::vector<engine::JointPose> mid = a;
    engine::SkinnedModel::Blend(mid, b, 0.5f);
    EXPECT_NEAR(angle(a[arm].rotation, mid[arm].rotation), spread / 2, 1.0f);
    engine::SkinnedModel::Blend(a, b, 1);
    EXPECT_NEAR(angle(a[arm].rotation, b[arm].rotation), 0, 1e-2f);
}

// A binary glTF from its parts, for damaged copies of a real model.
std::string Glb(const Json& document, const std::string& binary) {
    // Both chunks must end on a multiple of four bytes. The text is filled up with spaces, which
    // JSON ignores, and the binary part with zeros. The padding is done before the lengths are
    // written, since those count it.
    std::string text = document.dump();
    while (text.size() % 4) text += ' ';
    std::string bin = binary;
    while (bin.size() % 4) bin += '\0';
    std::string out;
    // Copies the number in the machine's own byte order. The format is little-endian, so this
    // relies on running on a little-endian machine.
    const auto word = [&](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    word(0x46546C67);
    word(2);
    // The total covers the 12-byte file header and an 8-byte header before each of the two chunks.
    // With 100 bytes of text and 40 of binary it is 12 + 8 + 100 + 8 + 40 = 168.
    word(static_cast<std::uint32_t>(12 + 8 + text.size() + 8 + bin.size()));
    word(static_cast<std::uint32_t>(text.size()));
    word(0x4E4F534A);
    out += text;
    word(static_cast<std::uint32_t>(bin.size()));
    word(0x004E4942);
    out += bin;
    return out;
}

struct Parts {
    Json document;
    std::string binary;
};

// The reverse of Glb, for a file whose first chunk is the JSON and whose second is the binary
// part. The JSON length is at byte 12 and its text starts at 20. With a length of 100, the binary
// length is at byte 120 and its data starts at 128, after that chunk's own header. Nothing is
// checked, so it must be given an intact file.
Parts Split(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::uint32_t jsonLength = 0, binLength = 0;
    std::memcpy(&jsonLength, data.data() + 12, 4);
    std::memcpy(&binLength, data.data() + 20 + jsonLength, 4);
    return {Json::parse(data.substr(20, jsonLength)), data.substr(28 + jsonLength, binLength)};
}

TEST(SkinnedModel, DamagedFilesAreContentErrorsAndTheLibraryGivesNothingForThem) {
    test::TempDir dir;
    const fs::path models = fs::path(dir.path()) / "models";
    fs::create_directories(models);
    const Parts real = Split(ModelsDir() / "Mouse.glb");
    struct Case {
        const char* name;
        std::string bytes;
    };
    std::vector<Case> cases;
    {
        std::ifstream in(ModelsDir() / "Mouse.glb", std::ios::binary);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        cases.push_back({"Truncated", whole.substr(0, whole.size() / 2)});
    }
    {
        Json d = real.document;  // more positions than the buffer holds
        // The accessor is found through the first mesh, so the edit hits the positions wherever
        // they are listed. The count becomes 1,048,576 while the binary part stays as it was.
        d["accessors"][d["meshes"][0]["primitives"][0]["attributes"]["POSITION"].get<int>()]["count"] = 1 << 20;
        cases.push_back({"Overrun", Glb(d, real.binary)});
    }
    {
        Json d = real.document;  // a skin whose joints name no node
        d["skins"][0]["joints"][0] = 9999;
        cases.push_back({"BadJoint", Glb(d, real.binary)});
    }
    {
        Json d = real.document;  // no skin at all
        // The skin itself stays in the document; what goes is every node's reference to it.
        for (Json& node : d["nodes"]) node.erase("skin");
        cases.push_back({"Unskinned", Glb(d, real.binary)});
    }
    // The same split and rebuilt file without an edit must load, which shows that the failures
    // come from the damage and not from the repacking.
    cases.push_back({"Good", Glb(real.document, real.binary)});
    for (const Case& c : cases) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before it is loaded.
        std::ofstream(models / (std::string(c.name) + ".glb"), std::ios::binary) << c.bytes;
        const std::string path = (models / (std::string(c.name) + ".glb")).string();
        if (std::string(c.name) == "Good") {
            EXPECT_NO_THROW(engine::ModelFile::Load(path, c.name));
        } else {
            EXPECT_THROW(engine::ModelFile::Load(path, c.name), engine::ContentError) << c.name;
        }
    }
    test::TestWorld w(dir.path());
    // Has to exist before the library is asked for anything, or the messages counted below would
    // be missed.
    engine::LogCapture log;
    auto& library = w->GetSystem<engine::ModelLibrary>();
    EXPECT_TRUE(library.Get("Good"));
    EXPECT_FALSE(library.Get("Overrun"));
    EXPECT_FALSE(library.Get("Missing"));
    EXPECT_EQ(library.Get("Good"), library.Get("Good")) << "one copy for every instance";
    // Counts the captured lines that contain the given text. A count of exactly 1 asks that a
    // failed load be reported, and not more than once.
    const auto lines = [&](const std::string& part) {
        return std::count_if(log.lines().begin(), log.lines().end(),
                             [&](const engine::LogLine& l) { return l.text.find(part) != std::string::npos; });
    };
    EXPECT_EQ(lines("'Overrun' does not read"), 1);
    EXPECT_EQ(lines("'Missing' has no file"), 1);
}

// Builds a wolf that uses the real model, since the states take their lengths from its clips. Idle
// and Run fade into each other over 0.25 s as "move" changes, and Bite can be entered from any
// state without a fade.
class AnimatorFadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneObject& o = w->CreateObject("Wolf");
        // The object stays inactive until the lists and the mesh name are filled in, so the
        // animator does not start on an empty setup or without its model.
        o.Activate(false);
        a = &o.Attach<engine::Animator>();
        a->parameters = {{"move", AnimatorParameterType::Bool}, {"Bite", AnimatorParameterType::Trigger}};
        // Idle and Run give length 0, which asks for the clip's own duration; Bite gives 0.5 and
        // keeps it.
        a->states = {
            {"Idle", "idle", 0, true, true}, {"Run", "run", 0, true, true}, {"Bite", "bite", 0.5f, false, true}};
        a->transitions = {
            {"Idle", "Run", {{"move", Mode::If, 0}}, false, 1, 0.25f},
            {"Run", "Idle", {{"move", Mode::IfNot, 0}}, false, 1, 0.25f},
            {"Any", "Bite", {{"Bite", Mode::If, 0}}, false, 1, 0},
        };
        o.Attach<engine::SkinnedMeshView>().mesh = "Wolf";
        o.Activate(true);
    }

    test::TestWorld w{test::GameContentDir()};
    engine::Animator* a = nullptr;
};

TEST_F(AnimatorFadeTest, StatesWithoutALengthTakeTheirClipsDuration) {
    auto model = w->GetSystem<engine::ModelLibrary>().Get("Wolf");
    ASSERT_TRUE(model);
    EXPECT_NEAR(a->states[0].length, model->FindClip("idle")->duration, 1e-5f);
    EXPECT_NEAR(a->states[1].length, model->FindClip("run")->duration, 1e-5f);
    EXPECT_NE(a->states[0].length, a->states[1].length);
    EXPECT_FLOAT_EQ(a->states[2].length, 0.5f) << "a length given is kept";
}

TEST_F(AnimatorFadeTest, ATransitionFadesTheLeftStateOutOverItsDuration) {
    w.Step(30);
    EXPECT_FALSE(a->previousState());
    EXPECT_FLOAT_EQ(a->blendWeight(), 1);
    a->SetFlag("move", true);
    w.Step();
    ASSERT_TRUE(a->IsInState("Run"));
    ASSERT_TRUE(a->previousState());
    EXPECT_EQ(a->previousState()->name, "Idle");
    w.Step(6);  // a tenth of a second of the quarter
    // Six steps are 0.1 s, and 0.1 / 0.25 = 0.4. One step more would add about 0.07, beyond the
    // tolerance, so the step that takes the transition must not count towards the fade.
    EXPECT_NEAR(a->blendWeight(), 0.4f, 0.03f);
    EXPECT_NEAR(a->previousStateTime(), 0.5f + 0.1f, 0.02f) << "the old state plays on while it fades";
    // Now 16 steps, or 0.27 s, have passed since the transition, more than the 0.25 s fade, so the
    // old state is let go and the weight is full.
    w.Step(10);
    EXPECT_FALSE(a->previousState());
    EXPECT_FLOAT_EQ(a->blendWeight(), 1);
    a->FireTrigger("Bite");  // no duration: no fade
    w.Step();
    EXPECT_TRUE(a->IsInState("Bite"));
    EXPECT_FALSE(a->previousState());
}

TEST(AnimatorClipTime, LoopsWrapAndOnceHolds) {
    struct Case {
        bool loop;
        float length, time, clip, expected;
    };
    // State time is turned into a share of the state's length and then scaled to the clip. Looping
    // 1.5 of length 1 wraps to 0.5, which is 1 s into a 2 s clip; 5 of length 2 is 2.5 rounds, so
    // 0.5 of a 1 s clip. Without looping, time 7 stops at the clip's end, 0.6. A length of 0 gives
    // 0 instead of a division by zero.
    for (const Case& c : {Case{true, 1, 0.25f, 2, 0.5f}, Case{true, 1, 1.5f, 2, 1}, Case{true, 2, 5, 1, 0.5f},
                          Case{false, 1, 0.5f, 0.6f, 0.3f}, Case{false, 1, 7, 0.6f, 0.6f}, Case{true, 0, 3, 1, 0}}) {
        engine::AnimatorState state{"S", "s", c.length, c.loop, true};
        EXPECT_NEAR(engine::Animator::ClipTime(state, c.time, c.clip), c.expected, 1e-5f)
            << c.loop << " " << c.length << " " << c.time;
    }
}

}  // namespace

namespace {

// Transitions are looked up once; changing the lists or declaring a parameter later still counts.
TEST(AnimatorTransitions, ListsChangedAfterStartAndParametersDeclaredLaterAreFollowed) {
    test::TestWorld w;
    engine::SceneObject& o = w->CreateObject("Deer");
    o.Activate(false);
    auto& a = o.Attach<engine::Animator>();
    a.parameters = {{"go", AnimatorParameterType::Bool}};
    a.states = {{"A", "a", 1, true, true}, {"B", "b", 1, true, true}};
    a.transitions = {{"A", "B", {{"go", Mode::If, 0}}, false, 1, 0}};
    o.Activate(true);
    w.Step();
    EXPECT_TRUE(a.IsInState("A"));
    a.SetFlag("go", true);
    w.Step();
    EXPECT_TRUE(a.IsInState("B"));

    // Both lists change while the animator runs. The new trigger did not exist when it started, so
    // anything it looked up earlier by name or position must be found again.
    a.parameters.push_back({"back", AnimatorParameterType::Trigger});
    a.transitions = {{"B", "A", {{"back", Mode::If, 0}}, false, 1, 0},
                     {"Any", "B", {{"go", Mode::If, 0}}, false, 1, 0}};
    w.Step();
    EXPECT_TRUE(a.IsInState("B"));
    a.FireTrigger("back");
    w.Step();
    EXPECT_TRUE(a.IsInState("A"));
    // Taking the transition uses the trigger up. The animator also rests in A for this step,
    // although "go" already allows the way back to B, so a step takes no more than one transition
    // here.
    EXPECT_FALSE(a.IsTriggerSet("back"));
    w.Step();
    EXPECT_TRUE(a.IsInState("B")) << "from Any, as go still holds";

    a.states.push_back({"C", "c", 1, true, true});  // the states' storage moves
    a.transitions = {{"B", "C", {{"go", Mode::IfNot, 0}}, false, 1, 0}};
    a.SetFlag("go", false);
    w.Step();
    EXPECT_TRUE(a.IsInState("C"));
}

}  // namespace
