/*
 * Drives buttons, sliders, pointer handlers and rich text labels in the way a player or a script
 * would. Pointer tests share a fixture that places images by their offset from the centre of an
 * 800 by 600 screen, so an image at (0, 0) is hit at (400, 300). Input arrives in one of three
 * ways: directly as pointer calls, through scripted input that takes effect when the world steps,
 * or through helpers that press by name or drag. Rich text is parsed into runs of one style each,
 * which labels then show.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerRelay.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiPress.h"
#include "engine/ui/UiRect.h"
#include "tests/models/UiFixture.h"

namespace {

using engine::Vector2;

// A button covering x 350 to 450 and y 280 to 320, with a child icon on its left part and a
// listener that counts clicks. The icon has an image of its own, so a press on it shows whether
// the hit is passed up to the button.
class ButtonTest : public models::UiFixture, public ::testing::Test {
protected:
    void SetUp() override {
        engine::Image& image = ImageAt("PlayButton", {0, 0}, {100, 40});
        button = &image.sceneObject().Attach<engine::Button>();
        button->onClick.AddListener([this] { ++clicks; });
        ImageAt("Icon", {-30, 0}, {20, 20}, &image.sceneObject());
    }

    engine::Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsDownAndUpOnTheSameUsableButton) {
    const Vector2 inside{400, 300}, onIcon{370, 300}, outside{400, 400};
    struct Case {
        const char* what;
        Vector2 down, up;
        bool interactable;
        int clicks;
    };
    const Case cases[] = {
        {"down and up inside", inside, inside, true, 1}, {"on the child icon", onIcon, inside, true, 1},
        {"up outside", inside, outside, true, 0},        {"down outside, up inside", outside, inside, true, 0},
        {"not interactable", inside, inside, false, 0},
    };
    for (const Case& c : cases) {
        // Counter and usability are set anew for each case, as all of them share one button.
        clicks = 0;
        button->interactable = c.interactable;
        ui().PointerDown(c.down);
        // Moves through the midpoint first, so that a drag between press and release is shown not
        // to cancel a click.
        ui().PointerDrag((c.down + c.up) * 0.5f);
        ui().PointerUp(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.what;
    }
}

TEST_F(ButtonTest, ClickThroughScriptedPointerInput) {
    // Pointer calls on this input are only recorded; the UI acts on them during the next Step. The
    // release is 10 pixels right and 5 up or down from the press, still inside the button, so it
    // counts as a click.
    auto& input = w->GetSystem<engine::Input>().UseScriptedInput();
    (void)ui();
    input.PointerDown({400, 300}, 0);
    w.Step();
    EXPECT_EQ(clicks, 0);
    input.PointerUp({410, 305}, 0);
    w.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, PressByNameChecksTheButtonCanBeUsed) {
    EXPECT_TRUE(engine::ui::Press(w.world(), "PlayButton"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(engine::ui::Press(w.world(), "NoSuchButton"));

    // The group sits on the canvas above the button, so switching it off blocks the button
    // although its own flag is still on. It is switched on again so that the next refusal has a
    // cause of its own.
    canvasObject->Attach<engine::UiGroup>().interactable = false;
    EXPECT_FALSE(engine::ui::Press(w.world(), "PlayButton"));
    canvasObject->FindComponent<engine::UiGroup>()->interactable = true;

    ImageAt("Curtain", {0, 0}, {800, 600});  // drawn over the button
    EXPECT_FALSE(engine::ui::Press(w.world(), "PlayButton"));
    // The curtain has to go first, or it would be the reason for the refusal and the inactive
    // button would not be tested.
    w->Find("Curtain")->Activate(false);
    button->sceneObject().Activate(false);
    EXPECT_FALSE(engine::ui::Press(w.world(), "PlayButton"));
    // Still the one click from the first press: a refused press must not reach the listener.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, HandlersGetDownDragAndUpEvenOutsideAfterThePress) {
    engine::Image& stick = ImageAt("Stick", {-200, -100}, {100, 100});
    auto& trigger = stick.sceneObject().Attach<engine::PointerRelay>();
    std::vector<std::string> seen;
    trigger.onPointerDown.AddListener([&](engine::PointerInfo&) { seen.push_back("down"); });
    trigger.onDrag.AddListener(
        [&](engine::PointerInfo& e) { seen.push_back("drag " + std::to_string(static_cast<int>(e.position.x))); });
    trigger.onPointerUp.AddListener([&](engine::PointerInfo&) { seen.push_back("up"); });
    // The stick covers x 150 to 250, so both drag points, 300 and 400, lie outside it. They still
    // arrive because the press began on it, and so does the release.
    engine::ui::Drag(w.world(), {200, 200}, {400, 200}, 2);
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "drag 300", "drag 400", "up"}));
}

TEST(SliderModel, ClampsRoundsAndNotifiesOnChangeOnly) {
    test::TestWorld w;
    auto& slider = w->CreateObject("Volume").Attach<engine::Slider>();
    slider.SetRange(0, 10);
    std::vector<float> heard;
    slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    slider.SetValue(4.5f);
    slider.SetValue(14);
    slider.SetValue(10);  // unchanged: no call
    slider.SetValue(-3);
    slider.SetValueWithoutNotify(7);
    slider.SetWholeNumbers(true);
    slider.SetValue(2.4f);
    // 14 is clamped to 10 and -3 to 0, and 2.4 is rounded to 2. The silent 7 is missing from the
    // list, and turning on whole numbers adds nothing since 7 is whole already.
    EXPECT_EQ(heard, (std::vector<float>{4.5f, 10, 0, 2}));
    EXPECT_FLOAT_EQ(slider.value(), 2);
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.2f);
}

class SliderPointerTest : public models::UiFixture, public ::testing::Test {};

TEST_F(SliderPointerTest, PointerPicksTheValueAlongTheSlider) {
    engine::Image& track = ImageAt("Sound", {0, 0}, {200, 20});
    auto& slider = track.sceneObject().Attach<engine::Slider>();
    // The track runs from x = 300 to 500, so letting go at 450 picks (450 - 300) / 200 = 0.75 of
    // the default range.
    engine::ui::Drag(w.world(), {350, 300}, {450, 300}, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
    slider.interactable = false;
    engine::ui::Drag(w.world(), {300, 300}, {310, 300}, 1);
    EXPECT_FLOAT_EQ(slider.value(), 0.75f);
}

TEST(RichTextRuns, ParsesNestedStyles) {
    auto runs = engine::RichText::Parse("Hi <b>big <i>bold</i></b> <color=#ff000080>red</color><size=20>!</size>");
    // A new run starts wherever the style changes, so the plain space between the two tagged parts
    // is a run too. Inner tags add to the outer ones: "bold" is both bold and italic.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Hi ");
    EXPECT_FALSE(runs[0].bold);
    EXPECT_EQ(runs[1].text, "big ");
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "bold");
    EXPECT_TRUE(runs[2].bold && runs[2].italic);
    EXPECT_EQ(runs[3].text, " ");
    EXPECT_EQ(runs[4].text, "red");
    EXPECT_TRUE(runs[4].hasColor);
    EXPECT_FLOAT_EQ(runs[4].color.r, 1);
    // The last two of the eight hex digits are the alpha: 80 is 128 out of 255.
    EXPECT_NEAR(runs[4].color.a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(runs[5].text, "!");
    EXPECT_EQ(runs[5].size, 20);
}

TEST(RichTextRuns, StripsOnlyWellFormedTags) {
    struct Case {
        const char* markup;
        const char* plain;
    };
    // A tag that is not understood stays as text, together with its closing tag: five colour
    // digits, size 0 and unknown names all count as such. A closing tag with nothing open stays
    // too, while a valid opening tag is removed even if it is never closed.
    const Case cases[] = {
        {"<b>5</b>/10", "5/10"},
        {"a < b > c", "a < b > c"},
        {"</b>stray close", "</b>stray close"},
        {"<color=#12345>bad colour</color>", "<color=#12345>bad colour</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<u>unknown</u>", "<u>unknown</u>"},
        {"Привет <i>белка</i>", "Привет белка"},
        {"<b>unclosed", "unclosed"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::RichText::StripTags(c.markup), c.plain) << c.markup;
}

TEST(TextLabel, RichTextCanBeSwitchedOff) {
    test::TestWorld w;
    auto& label = w->CreateObject("Label").Attach<engine::Text>();
    label.text = "<b>7</b>";
    EXPECT_EQ(label.DisplayedText(), "7");
    label.richText = false;
    EXPECT_EQ(label.DisplayedText(), "<b>7</b>");
    // With rich text off the whole string is one plain run, so code that draws runs needs no
    // special case.
    ASSERT_EQ(label.Runs().size(), 1u);
    EXPECT_FALSE(label.Runs()[0].bold);
}

}  // namespace

namespace {

TEST(SliderModel, TheFillImageShowsTheValueHoweverItIsSet) {
    test::TestWorld w;
    auto& slider = w->CreateObject("Volume").Attach<engine::Slider>();
    auto& fill = w->CreateObject("Fill").Attach<engine::Image>();
    slider.fillImage = &fill;
    slider.SetRange(0, 4);
    slider.SetValue(1);
    EXPECT_FLOAT_EQ(fill.fillFraction(), 0.25f);
    // Skipping the listeners must not skip the image, or the bar would show an old value.
    slider.SetValueWithoutNotify(3);
    EXPECT_FLOAT_EQ(fill.fillFraction(), 0.75f);
    slider.SetValue(9);  // clamped to the maximum
    EXPECT_FLOAT_EQ(fill.fillFraction(), 1);
    // The value stays 4 while the range doubles, so the fill drops to 4 / 8 without the value
    // being set again.
    slider.SetRange(0, 8);
    EXPECT_FLOAT_EQ(fill.fillFraction(), 0.5f);
}

TEST(SliderModel, TheHandleSitsAtTheValueAcrossTheBar) {
    test::TestWorld w;
    engine::SceneObject& bar = w->CreateObject("Volume");
    bar.Attach<engine::UiRect>().SetSizeOffset({400, 30});
    auto& slider = bar.Attach<engine::Slider>();
    auto& handle = w->CreateObject("Handle", &bar.transform()).Attach<engine::UiRect>();
    handle.SetSizeOffset({40, 40});
    slider.handleRect = &handle;
    slider.SetRange(0, 4);
    for (const float value : {1.0f, 4.0f, 0.0f, 3.0f}) {
        slider.SetValue(value);
        // Both anchors sit at the same share of the bar, so the handle moves without being
        // stretched and keeps its width of 40. For value 1 its centre is 400 * 1 / 4 = 100 from
        // the bar's left edge. The handle must be a child of the bar, as anchors are relative to
        // the parent.
        EXPECT_FLOAT_EQ(handle.anchorLow().x, value / 4);
        EXPECT_FLOAT_EQ(handle.anchorHigh().x, value / 4);
        const engine::Rect r = handle.ScreenRect(), b = bar.FindComponent<engine::UiRect>()->ScreenRect();
        EXPECT_NEAR(r.x + r.width / 2, b.x + b.width * value / 4, 1e-3f) << value;
    }
}

}  // namespace
