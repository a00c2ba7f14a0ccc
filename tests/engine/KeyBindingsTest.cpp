/*
 * Checks how keys and pad buttons are tied to named actions: the defaults, rebinding, capture of
 * the next press, storage and the handling of bad stored values. Each test works through a
 * Session, a world on a temporary data folder. Tests of storage end one Session and open another
 * on the same folder, so the second can know only what was stored. Bindings are looked at from
 * both sides, from an action to its label and from a code back to its actions.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "tests/support/TestWorld.h"

using engine::KeyBindings;
using Device = engine::KeyBindings::Device;

namespace {

// These codes follow the numbering that the KeyNames test checks, where A is 4 and Z is 29. E is
// the fifth letter, so 4 + 4 = 8, and W the twenty-third, so 4 + 22 = 26.
constexpr int kF = 9, kG = 10, kE = 8, kUp = 82, kW = 26, kEsc = 41, kSpace = 44;

// A world on a data folder of its own, so that a second one reads what the first stored.
struct Session {
    explicit Session(const std::string& data) : world(engine::WorldOptions{1, test::FixtureContentDir(), data}) {}
    KeyBindings& bindings() { return world.GetSystem<KeyBindings>(); }
    engine::World world;
};

}  // namespace

TEST(KeyBindings, TheDefaultsAreTheGamesKeys) {
    test::TempDir dir;
    Session s(dir.path() + "/files");
    struct Case {
        const char* action;
        const char* label;
    };
    for (const Case& c :
         {Case{"Jump", "Space"}, Case{"Attack", "F"}, Case{"Pick", "E"}, Case{"Eat", "Q"}, Case{"Special", "R"},
          Case{"QuestHelp", "H"}, Case{"QuestCancel", "Del"}, Case{"ChildCall", "C"}, Case{"ChildUncall", "V"},
          Case{"ChildEat", "X"}, Case{"ChildSpecial", "Z"}, Case{"Cancel", "Esc"}, Case{"Submit", "Enter"},
          Case{"Settings", "O"}, Case{"Skins", "K"}, Case{"MoveUp", "W"}, Case{"MoveLeft", "A"}}) {
        EXPECT_EQ(s.bindings().KeyLabel(c.action), c.label) << c.action;
    }
    EXPECT_EQ(s.bindings().PadLabel("Jump"), "A");
    // An action with no pad button is labelled with a dash, not with an empty text.
    EXPECT_EQ(s.bindings().PadLabel("Attack"), "-");
}

TEST(KeyBindings, ABindingIsStoredAndReadBackByTheNextStart) {
    test::TempDir dir;
    const std::string data = dir.path() + "/files";
    {
        // The inner scope ends this world before the next one opens, so the values read below must
        // have come from the folder.
        Session s(data);
        ASSERT_TRUE(s.bindings().Bind("Attack", Device::Keyboard, kG));
        ASSERT_TRUE(s.bindings().Bind("Attack", Device::Pad, 2));
    }
    Session next(data);
    EXPECT_EQ(next.bindings().KeyLabel("Attack"), "G");
    EXPECT_EQ(next.bindings().PadLabel("Attack"), "X");
    EXPECT_EQ(next.bindings().ActionsOfKey(kG), std::vector<std::string_view>{"Attack"});
    EXPECT_TRUE(next.bindings().ActionsOfKey(kF).empty()) << "the old key works nothing";
}

TEST(KeyBindings, TakingAnotherActionsKeySwapsTheTwo) {
    test::TempDir dir;
    Session s(dir.path() + "/files");
    ASSERT_TRUE(s.bindings().Bind("Attack", Device::Keyboard, kE));  // E was Pick's
    EXPECT_EQ(s.bindings().KeyLabel("Attack"), "E");
    EXPECT_EQ(s.bindings().KeyLabel("Pick"), "F");
    // Attack has no pad button to give in exchange, so here the swap leaves Jump with none.
    ASSERT_TRUE(s.bindings().Bind("Attack", Device::Pad, 0));  // the south button was Jump's
    EXPECT_EQ(s.bindings().PadLabel("Jump"), "-");
    EXPECT_EQ(s.bindings().ActionsOfPad(0), std::vector<std::string_view>{"Attack"});
}

TEST(KeyBindings, TheArrowsWorkTheMovesUntilAnActionTakesThem) {
    test::TempDir dir;
    Session s(dir.path() + "/files");
    EXPECT_EQ(s.bindings().ActionsOfKey(kUp), std::vector<std::string_view>{"MoveUp"});
    // The arrow is only an extra key for MoveUp, whose own key is W. Taking it therefore swaps
    // nothing, and MoveUp still answers to W.
    ASSERT_TRUE(s.bindings().Bind("Jump", Device::Keyboard, kUp));
    EXPECT_EQ(s.bindings().ActionsOfKey(kUp), std::vector<std::string_view>{"Jump"});
    EXPECT_EQ(s.bindings().KeyLabel("MoveUp"), "W");
}

TEST(KeyBindings, ACaptureBindsTheNextKeyAndEscLeavesItUnchanged) {
    test::TempDir dir;
    Session s(dir.path() + "/files");
    // OfferKey returns whether a capture used up the key; false leaves the key to its normal
    // action.
    EXPECT_FALSE(s.bindings().OfferKey(kG)) << "no capture: keys work their actions";
    const int before = s.bindings().changes();
    s.bindings().BeginCapture("Jump", Device::Keyboard);
    EXPECT_EQ(s.bindings().capturing(), "Jump");
    EXPECT_TRUE(s.bindings().OfferKey(kG));
    EXPECT_EQ(s.bindings().capturing(), "");
    EXPECT_EQ(s.bindings().KeyLabel("Jump"), "G");
    EXPECT_GT(s.bindings().changes(), before);

    s.bindings().BeginCapture("Jump", Device::Keyboard);
    // Esc ends the capture and is used up by it, so it changes neither Jump nor Cancel.
    EXPECT_TRUE(s.bindings().OfferKey(kEsc));
    EXPECT_EQ(s.bindings().capturing(), "");
    EXPECT_EQ(s.bindings().KeyLabel("Jump"), "G");
    EXPECT_EQ(s.bindings().KeyLabel("Cancel"), "Esc");

    s.bindings().BeginCapture("Jump", Device::Pad);
    // The refused key does not end the capture: the pad button offered next is still taken.
    EXPECT_FALSE(s.bindings().OfferKey(kSpace)) << "a pad capture lets keys work";
    EXPECT_TRUE(s.bindings().OfferPad(3));
    EXPECT_EQ(s.bindings().PadLabel("Jump"), "Y");
}

TEST(KeyBindings, ResetForgetsTheStoredBindings) {
    test::TempDir dir;
    const std::string data = dir.path() + "/files";
    {
        Session s(data);
        s.bindings().Bind("MoveUp", Device::Keyboard, kUp);
        // The reset has to reach the stored values too, or the next session would read the Up key
        // back for MoveUp.
        s.bindings().ResetAll();
        EXPECT_EQ(s.bindings().KeyLabel("MoveUp"), "W");
    }
    Session next(data);
    EXPECT_EQ(next.bindings().KeyLabel("MoveUp"), "W");
    EXPECT_EQ(next.bindings().ActionsOfKey(kW), std::vector<std::string_view>{"MoveUp"});
}

// Stored values out of range or on one key twice (an edited file) never break the controls.
TEST(KeyBindings, BadStoredValuesKeepWorkingControls) {
    test::TempDir dir;
    const std::string data = dir.path() + "/files";
    {
        Session s(data);
        engine::Preferences& prefs = s.world.application().prefs();
        // Writing to the preferences directly gets round the checks in Bind, so the next start has
        // to sort these values out itself. An out-of-range value falls back to the action's
        // default, F for the key and none for the pad.
        prefs.SetInt("binding.key.Attack", 100000);
        prefs.SetInt("binding.pad.Attack", 99);
        prefs.SetInt("binding.key.Eat", kSpace);  // Jump's, which comes earlier
    }
    Session next(data);
    EXPECT_EQ(next.bindings().KeyLabel("Attack"), "F");
    EXPECT_EQ(next.bindings().PadLabel("Attack"), "-");
    EXPECT_EQ(next.bindings().ActionsOfKey(kSpace), std::vector<std::string_view>{"Jump"});
    // Bind answers false for a negative code and for an action name it does not know.
    EXPECT_FALSE(next.bindings().Bind("Attack", Device::Keyboard, -4));
    EXPECT_FALSE(next.bindings().Bind("NoSuchAction", Device::Keyboard, kG));
}

TEST(KeyBindings, KeyNames) {
    struct Case {
        int key;
        const char* name;
    };
    for (const Case& c :
         {Case{4, "A"}, Case{29, "Z"}, Case{30, "1"}, Case{39, "0"}, Case{58, "F1"}, Case{69, "F12"}, Case{76, "Del"},
          Case{88, "Num Enter"}, Case{89, "Num 1"}, Case{225, "Shift"}, Case{0, "-"}, Case{300, "Key 300"}}) {
        // Code 0 stands for no key and gives a dash, while a code without a name shows its number,
        // as 300 does. In the digit row 1 comes first and 0 last, so 30 is "1" and 39 is "0".
        EXPECT_EQ(KeyBindings::KeyName(c.key), c.name) << c.key;
    }
}
