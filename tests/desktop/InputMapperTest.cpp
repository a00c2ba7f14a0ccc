/*
 * Checks how key, pad button and stick events turn into the axes and button sets of an input
 * frame. Each test feeds events to an InputMapper and then calls Fill, which closes a frame: held
 * lasts from fill to fill, while wentDown and wentUp tell only what happened since the fill
 * before. The number and place of the fills therefore matter, even where a result is dropped. The
 * last test hands the mapper a world's KeyBindings and changes them; the others use the default
 * keys.
 */
#include "platform/desktop/InputMapper.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "tests/support/TestWorld.h"

namespace {

using platform::InputMapper;

// Each call uses up the pending presses and releases, so call it once per simulated frame and keep
// the result when several sets are to be checked. The frame starts empty, so whatever carries over
// comes from the mapper's own memory.
engine::InputFrame Frame(InputMapper& mapper) {
    engine::InputFrame frame;
    mapper.Fill(frame);
    return frame;
}

// Keys held together, and the axes expected after one fill; right and up are positive.
struct KeyCase {
    const char* name;
    std::vector<SDL_Scancode> held;
    float horizontal;
    float vertical;
};

TEST(InputMapperTest, KeysDriveTheAxes) {
    // Keys for one direction count once, so Up with W gives 1 and not 2, while Left with Right
    // adds up to 0.
    const KeyCase cases[] = {
        {"nothing", {}, 0, 0},
        {"right arrow", {SDL_SCANCODE_RIGHT}, 1, 0},
        {"A", {SDL_SCANCODE_A}, -1, 0},
        {"W", {SDL_SCANCODE_W}, 0, 1},
        {"down arrow", {SDL_SCANCODE_DOWN}, 0, -1},
        {"diagonal", {SDL_SCANCODE_D, SDL_SCANCODE_S}, 1, -1},
        {"opposites cancel", {SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0},
        {"arrow and letter agree", {SDL_SCANCODE_UP, SDL_SCANCODE_W}, 0, 1},
        {"other keys ignored", {SDL_SCANCODE_Q, SDL_SCANCODE_SPACE}, 0, 0},
    };
    for (const KeyCase& c : cases) {
        // A new mapper for each case, as the keys are not released and would leak into the next
        // one.
        InputMapper mapper;
        for (SDL_Scancode key : c.held) mapper.KeyDown(key);
        engine::InputFrame frame = Frame(mapper);
        // at() throws on a missing entry, so Fill has to write both axes even when they are 0.
        EXPECT_EQ(frame.axes.at("Horizontal"), c.horizontal) << c.name;
        EXPECT_EQ(frame.axes.at("Vertical"), c.vertical) << c.name;
    }
}

TEST(InputMapperTest, ReleasedKeyStopsTheAxis) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_D);
    EXPECT_EQ(Frame(mapper).axes.at("Horizontal"), 1);
    mapper.KeyUp(SDL_SCANCODE_D);
    EXPECT_EQ(Frame(mapper).axes.at("Horizontal"), 0);
}

TEST(InputMapperTest, JumpIsHeldWentDownAndWentUpOnTheRightFrames) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_SPACE);
    engine::InputFrame pressed = Frame(mapper);
    EXPECT_TRUE(pressed.held.count("Jump"));
    EXPECT_TRUE(pressed.wentDown.count("Jump"));
    // No event came since the last fill, so the press is no longer news, but the button is still
    // held.
    engine::InputFrame holding = Frame(mapper);
    EXPECT_TRUE(holding.held.count("Jump"));
    EXPECT_FALSE(holding.wentDown.count("Jump"));
    mapper.KeyUp(SDL_SCANCODE_SPACE);
    engine::InputFrame released = Frame(mapper);
    EXPECT_FALSE(released.held.count("Jump"));
    EXPECT_TRUE(released.wentUp.count("Jump"));
}

TEST(InputMapperTest, TapBetweenFramesIsBothDownAndUp) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_SPACE);
    mapper.KeyUp(SDL_SCANCODE_SPACE);
    // held is the state at the moment of the fill, the other two sets are what happened before it.
    // That is how a tap shorter than a frame still reaches the game.
    engine::InputFrame frame = Frame(mapper);
    EXPECT_TRUE(frame.wentDown.count("Jump"));
    EXPECT_TRUE(frame.wentUp.count("Jump"));
    EXPECT_FALSE(frame.held.count("Jump"));
}

TEST(InputMapperTest, JumpHeldOnKeyboardAndPadEndsWhenBothRelease) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_SPACE);
    mapper.PadButton(SDL_CONTROLLER_BUTTON_A, true);
    // The result is dropped: this fill uses up the press, so that the frames below show only what
    // the releases do.
    Frame(mapper);
    mapper.KeyUp(SDL_SCANCODE_SPACE);
    // Two sources hold Jump, and letting go of one must not end it. The release is reported once
    // the pad button is up as well.
    engine::InputFrame stillHeld = Frame(mapper);
    EXPECT_TRUE(stillHeld.held.count("Jump"));
    EXPECT_FALSE(stillHeld.wentUp.count("Jump"));
    mapper.PadButton(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_TRUE(Frame(mapper).wentUp.count("Jump"));
}

TEST(InputMapperTest, OnlyTheSouthButtonJumps) {
    InputMapper mapper;
    // SDL names pad buttons after the Xbox layout, where A is the south button and B the east one.
    mapper.PadButton(SDL_CONTROLLER_BUTTON_B, true);
    mapper.PadButton(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_FALSE(Frame(mapper).held.count("Jump"));
}

// Raw deflections from -1 to 1 with SDL's signs, and the axes expected from them.
struct StickCase {
    float sdlX, sdlY;
    float horizontal, vertical;
};

TEST(InputMapperTest, LeftStickWithDeadZoneAndUpIsPositive) {
    // The numbers fit a dead zone of 0.2 with the rest stretched back to the full range: (0.6 -
    // 0.2) / (1 - 0.2) = 0.5, and 1 stays 1. Without the stretch the axis would jump when the
    // stick leaves the zone.
    const StickCase cases[] = {
        {0.1f, -0.15f, 0, 0},                        // inside the dead zone
        {1, 0, 1, 0},         {0, -1, 0, 1},         // SDL reports up as negative
        {0, 1, 0, -1},        {-0.6f, 0, -0.5f, 0},  // rescaled past the dead zone
    };
    for (const StickCase& c : cases) {
        InputMapper mapper;
        mapper.StickAxis(SDL_CONTROLLER_AXIS_LEFTX, c.sdlX);
        mapper.StickAxis(SDL_CONTROLLER_AXIS_LEFTY, c.sdlY);
        engine::InputFrame frame = Frame(mapper);
        EXPECT_NEAR(frame.axes.at("Horizontal"), c.horizontal, 1e-5) << c.sdlX << "," << c.sdlY;
        EXPECT_NEAR(frame.axes.at("Vertical"), c.vertical, 1e-5) << c.sdlX << "," << c.sdlY;
    }
}

TEST(InputMapperTest, RightStickDoesNotSteer) {
    InputMapper mapper;
    // Full deflection, so a dead zone cannot be what keeps the axis at 0.
    mapper.StickAxis(SDL_CONTROLLER_AXIS_RIGHTX, 1);
    EXPECT_EQ(Frame(mapper).axes.at("Horizontal"), 0);
}

TEST(InputMapperTest, LargerDeflectionOfKeysAndStickWins) {
    InputMapper mapper;
    mapper.StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 0.6f);
    EXPECT_NEAR(Frame(mapper).axes.at("Horizontal"), 0.5f, 1e-5);
    // The stick still rests at 0.5 to the right. The key's -1 has the larger magnitude and is
    // taken whole; a sum would give -0.5.
    mapper.KeyDown(SDL_SCANCODE_LEFT);
    EXPECT_EQ(Frame(mapper).axes.at("Horizontal"), -1);
}

TEST(InputMapperTest, ReleaseAllForgetsKeysStickAndJump) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_W);
    mapper.KeyDown(SDL_SCANCODE_SPACE);
    mapper.StickAxis(SDL_CONTROLLER_AXIS_LEFTX, 1);
    // Makes Jump an already reported press, so the wentUp below can come only from ReleaseAll.
    Frame(mapper);
    mapper.ReleaseAll();
    // Letting go of everything is not silent: the held button gets a normal wentUp, so code that
    // waits for the release still sees it.
    engine::InputFrame frame = Frame(mapper);
    EXPECT_EQ(frame.axes.at("Vertical"), 0);
    EXPECT_EQ(frame.axes.at("Horizontal"), 0);
    EXPECT_FALSE(frame.held.count("Jump"));
    EXPECT_TRUE(frame.wentUp.count("Jump"));
}

}  // namespace

namespace {

TEST(InputMapperTest, TheInterfaceKeysPressTheirButtonsOnce) {
    struct Case {
        SDL_Scancode key;
        const char* button;
    };
    for (const Case c :
         {Case{SDL_SCANCODE_ESCAPE, "Cancel"}, Case{SDL_SCANCODE_RETURN, "Submit"}, Case{SDL_SCANCODE_F, "Attack"},
          Case{SDL_SCANCODE_E, "Pick"}, Case{SDL_SCANCODE_Q, "Eat"}, Case{SDL_SCANCODE_R, "Special"},
          Case{SDL_SCANCODE_H, "QuestHelp"}, Case{SDL_SCANCODE_DELETE, "QuestCancel"},
          Case{SDL_SCANCODE_C, "ChildCall"}, Case{SDL_SCANCODE_Z, "ChildSpecial"}}) {
        InputMapper mapper;
        // One press is followed through three fills: down and held, then only held, then up.
        mapper.KeyDown(c.key);
        mapper.KeyDown(c.key);  // a repeat is not a second press
        engine::InputFrame first = Frame(mapper);
        EXPECT_TRUE(first.wentDown.count(c.button)) << c.button;
        EXPECT_TRUE(first.held.count(c.button)) << c.button;
        engine::InputFrame second = Frame(mapper);
        EXPECT_FALSE(second.wentDown.count(c.button)) << c.button;
        EXPECT_TRUE(second.held.count(c.button)) << c.button;
        mapper.KeyUp(c.key);
        engine::InputFrame third = Frame(mapper);
        EXPECT_TRUE(third.wentUp.count(c.button)) << c.button;
        EXPECT_FALSE(third.held.count(c.button)) << c.button;
        EXPECT_EQ(third.axes["Horizontal"], 0) << "interface keys do not steer";
    }
}

TEST(InputMapperTest, LosingFocusReleasesHeldInterfaceKeys) {
    InputMapper mapper;
    mapper.KeyDown(SDL_SCANCODE_F);
    // Uses up the press, so Attack enters ReleaseAll as a button held since an earlier frame.
    Frame(mapper);
    mapper.ReleaseAll();
    engine::InputFrame frame = Frame(mapper);
    EXPECT_TRUE(frame.wentUp.count("Attack"));
    EXPECT_FALSE(frame.held.count("Attack"));
}

}  // namespace

// Through the world's bindings: a rebound key works its new action, the old key nothing; a
// captured key binds instead of working; a pad button bound to an action presses it.
TEST(InputMapperTest, RemappedKeysAndPadButtonsWorkTheirNewActions) {
    test::TempDir dir;
    // The world's files go to a temporary folder, so bindings kept by another run cannot change
    // the defaults this test starts from.
    engine::World world(engine::WorldOptions{1, test::FixtureContentDir(), dir.path() + "/files"});
    auto& bindings = world.GetSystem<engine::KeyBindings>();
    ASSERT_TRUE(bindings.Bind("Attack", engine::KeyBindings::Device::Keyboard, SDL_SCANCODE_G));
    ASSERT_TRUE(bindings.Bind("Eat", engine::KeyBindings::Device::Pad, SDL_CONTROLLER_BUTTON_Y));
    ASSERT_TRUE(bindings.Bind("MoveLeft", engine::KeyBindings::Device::Keyboard, SDL_SCANCODE_J));
    // The mapper works with the world's own bindings, as the capture started further down takes
    // effect without a new mapper. The world is declared first and so outlives it.
    platform::InputMapper mapper(&bindings);

    mapper.KeyDown(SDL_SCANCODE_F);
    engine::InputFrame frame;
    mapper.Fill(frame);
    // F is the default key for Attack. Once Attack has moved to G, F presses nothing at all.
    EXPECT_TRUE(frame.wentDown.empty());
    mapper.KeyUp(SDL_SCANCODE_F);

    mapper.KeyDown(SDL_SCANCODE_G);
    mapper.KeyDown(SDL_SCANCODE_J);
    mapper.PadButton(SDL_CONTROLLER_BUTTON_Y, true);
    frame = {};
    mapper.Fill(frame);
    // The whole set is compared: J, bound to MoveLeft, shows up in the axis and not as a button.
    EXPECT_EQ(frame.wentDown, (std::set<std::string, std::less<>>{"Attack", "Eat"}));
    EXPECT_FLOAT_EQ(frame.axes["Horizontal"], -1);

    mapper.KeyUp(SDL_SCANCODE_G);
    // The capture waits for the next key pressed, which is T. G was let go before it began, and
    // that release still has to reach the frame as Attack's wentUp.
    bindings.BeginCapture("Pick", engine::KeyBindings::Device::Keyboard);
    mapper.KeyDown(SDL_SCANCODE_T);
    frame = {};
    mapper.Fill(frame);
    EXPECT_EQ(frame.wentUp, (std::set<std::string, std::less<>>{"Attack"}));
    EXPECT_EQ(frame.wentDown.count("Pick"), 0u) << "the captured key binds, it does not press";
    EXPECT_EQ(bindings.KeyLabel("Pick"), "T");
}
