/*
 * Follows scripted input from its text form to the frames it produces. Parse turns lines into
 * steps or throws an InputScriptError, Schedule puts the steps on a ScriptedInput, and Poll then
 * fills one InputFrame for each frame number. Frames count from 1, and clicks are given as
 * fractions of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputFrame.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Screen.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::InputScript;
using Kind = InputScript::Kind;

TEST(InputScriptTest, ReadsEveryKindOfStep) {
    const std::string text =
        "# the title menu, then the achievements\n"
        "\n"
        "120 key Submit\n"
        "  130   hold Jump   # with a comment\n"
        "140 release Jump\n"
        "150 axis Vertical -0.5\n"
        "160 click 0.5 0.9\n";
    // A step holds its frame, kind, name, axis value and click position, and the parts its kind
    // does not use stay empty or zero. The comment lines and the blank line yield no step.
    const std::vector<InputScript::Step> expected = {
        {120, Kind::Key, "Submit", 0, {0, 0}},   {130, Kind::Hold, "Jump", 0, {0, 0}},
        {140, Kind::Release, "Jump", 0, {0, 0}}, {150, Kind::Axis, "Vertical", -0.5f, {0, 0}},
        {160, Kind::Click, "", 0, {0.5f, 0.9f}},
    };
    EXPECT_EQ(InputScript::Parse(text), expected);
}

TEST(InputScriptTest, RefusesMalformedLinesNamingThem) {
    const std::vector<std::string> bad = {
        "key Submit",          // no frame
        "0 key Submit",        // frames count from 1
        "-4 key Submit",       //
        "12 press Submit",     // unknown step
        "12 key",              // no button
        "12 axis Vertical",    // no value
        "12 axis Vertical 2",  // out of -1..1
        "12 axis Vertical nan",
        "12 click 0.5",      // one coordinate
        "12 click 1.5 0.5",  // off the screen
        "12 click 0.5 -0.1",
        "12 key Submit now",  // trailing words
    };
    for (const std::string& line : bad) {
        try {
            InputScript::Parse("1 key Cancel\n" + line + "\n");
            ADD_FAILURE() << "accepted: " << line;
        } catch (const engine::InputScriptError& e) {
            EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << line << ": " << e.what();
        }
    }
    EXPECT_THROW(InputScript::Load("/nonexistent/input.txt"), engine::InputScriptError);
}

TEST(InputScriptTest, PlaysItsStepsOnTheirFrames) {
    test::TestWorld world;
    engine::ScriptedInput input;
    engine::Screen& screen = world->GetSystem<engine::Screen>();
    // At this size the click at 0.25 0.75 falls on x = 0.25 * 1280 = 320 and y = (1 - 0.75) * 720
    // = 180.
    screen.SetResolution(1280, 720);
    // The axis step for frame 3 comes after the release for frame 4: lines need not be in frame
    // order.
    InputScript::Schedule(InputScript::Parse("2 key Pick\n3 hold Jump\n4 release Jump\n3 axis Vertical 1\n"
                                             "5 click 0.25 0.75\n"),
                          input, screen);
    // Seven entries for six frames, so that the index is the frame number and entry 0 goes unused.
    std::vector<engine::InputFrame> frames(7);
    for (std::int64_t f = 1; f <= 6; ++f) input.Poll(f, frames[f]);

    EXPECT_TRUE(frames[1].wentDown.empty());
    // A key step goes down and up within its frame, whereas a hold lasts until its release.
    EXPECT_TRUE(frames[2].wentDown.count("Pick") && frames[2].wentUp.count("Pick"));
    EXPECT_TRUE(frames[3].held.count("Jump") && frames[3].wentDown.count("Jump"));
    EXPECT_FLOAT_EQ(frames[3].axes.at("Vertical"), 1);
    // An axis may be missing before its first step, and at() would throw then; missing counts as
    // 0.
    EXPECT_FLOAT_EQ(frames[2].axes.count("Vertical") ? frames[2].axes.at("Vertical") : 0, 0);
    EXPECT_TRUE(frames[4].wentUp.count("Jump") && !frames[4].held.count("Jump"));
    ASSERT_EQ(frames[5].pointerEvents.size(), 1u);
    EXPECT_EQ(frames[5].pointerEvents[0].phase, engine::PointerPhase::Began);
    // A quarter across, a quarter up from the bottom: pointers count from the bottom left.
    EXPECT_EQ(frames[5].pointerEvents[0].position, engine::Vector2(320, 180));
    // One click spans two frames, which is why polling runs on to frame 6.
    ASSERT_EQ(frames[6].pointerEvents.size(), 1u);
    EXPECT_EQ(frames[6].pointerEvents[0].phase, engine::PointerPhase::Ended);
}

}  // namespace
