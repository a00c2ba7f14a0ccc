/*
 * Guards the layout content from three sides: wrong picture names must stop a scene from loading,
 * the start-up canvas must fill the references the windows rely on, and the controls must stay
 * usable at several screen sizes. The first test writes small scenes of its own into the fixture
 * folder, while the other two run the real game through GameInterface. For the sizes,
 * ShownControls gathers the buttons' screen rectangles and ExpectReadable judges them for
 * whichever window is up at that moment.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ContentError.h"
#include "engine/scene/EngineComponents.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRect.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

TEST(LayoutContentTest, ALayoutNamingAnUnknownPictureIsAContentError) {
    // This test has no GameInterface, so it registers the component types itself before a scene
    // names them.
    engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
    RegisterGameComponents(engine::ComponentRegistry::Global());
    test::TestWorld world(test::FixtureContentDir());
    struct Case {
        const char* component;
        const char* expected;  // empty: loads
    };
    // Names are checked whole, even in numbered sets: questhelp_22_2 loads but questhelp_3_3 does
    // not. One wrong entry spoils a list, as "icon_sleeep" does beside a good "icon_sleep". An
    // empty name counts as no picture and loads.
    const Case cases[] = {
        {R"({"type": "Image", "sprite": "icon_nope"})", R"(unknown sprite "icon_nope")"},
        {R"({"type": "Image", "sprite": "advice_17"})", R"(unknown sprite "advice_17")"},
        {R"({"type": "Image", "sprite": "questhelp_3_3"})", R"(unknown sprite "questhelp_3_3")"},
        {R"({"type": "Image", "sprite": "bark"})", R"(unknown sprite "bark")"},
        {R"({"type": "WindowGame", "specialImages": ["icon_sleep", "icon_sleeep"]})",
         R"(specialImages: unknown sprite "icon_sleeep")"},
        {R"({"type": "WindowLoading", "adviceSprites": ["advice_-1"]})", R"(unknown sprite "advice_-1")"},
        {R"({"type": "Image", "sprite": "questhelp_22_2"})", ""},
        {R"({"type": "Image", "sprite": ""})", ""},
        {R"({"type": "WindowMenu", "seasonsImage": ["icon_summer", "icon_winter"]})", ""},
    };
    const std::string path = test::FixtureContentDir() + "/scenes/LayoutScratch.scene.json";
    for (const Case& c : cases) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before LoadNow reads it. Each case overwrites the file of the one before.
        std::ofstream(path) << R"({"objects": [{"name": "Piece", "components": [{"type": "UiRect"}, )" << c.component
                            << "]}]}";
        try {
            world->scenes().LoadNow("LayoutScratch");
            // Reached only when nothing was thrown, which is right only for the cases that expect
            // no error.
            EXPECT_STREQ(c.expected, "") << "no error for " << c.component;
        } catch (const engine::ContentError& e) {
            // Needed beside the search below, because an empty string is found in any message and
            // would let an unwanted error pass.
            EXPECT_NE(std::string(c.expected), "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // Removes the scratch scene so that it does not stay among the fixture's scenes.
    std::filesystem::remove(path);
}

TEST(LayoutContentTest, TheStartUpCanvasWiresEveryWindowAndSharedControl) {
    GameInterface ui;
    ui.Boot();
    WindowManager& w = ui.windows();
    for (const auto& object :
         {w.windowMenuObject, w.windowGameObject, w.windowStoreObject, w.windowLoadingObject, w.windowQuestObject,
          w.windowSettingsObject, w.specialButton, w.childSpecialButton, w.enemyHealthBarObj})
        EXPECT_TRUE(object);
    for (const auto& window :
         {w.windowMenu, w.windowGame, w.windowStore, w.windowLoading, w.windowQuest, w.windowSettings})
        EXPECT_TRUE(window);
    EXPECT_TRUE(w.questCancelButton && w.eatButton && w.pickButton && w.homeImage && w.blockScreen &&
                w.enemyHealthName);
    // The sizes here and below are exact, so adding or dropping a text or picture in the layout
    // means changing the number here too.
    ASSERT_EQ(w.windowsText.size(), 36u);
    WindowGame& hud = ui.hud();
    EXPECT_EQ(hud.specialImages.size(), 8u);
    EXPECT_EQ(hud.childSpecialImages.size(), 2u);
    EXPECT_EQ(hud.pickSprites.size(), 2u);
    EXPECT_EQ(hud.childNeedSprites.size(), 8u);
    EXPECT_TRUE(hud.healthBar && hud.healthBarAnim && hud.healthBorderAnim && hud.hungryBar && hud.hungryBarAnim &&
                hud.hungryBorderAnim && hud.sleepBar && hud.sleepBorderAnim && hud.enemyHealthBar &&
                hud.enemyHealthBarAnim && hud.levelText);
    EXPECT_TRUE(hud.expBarUI.MainBarObject && hud.expBarUI.mainFillImage && hud.expBarUI.animFillImage);
    EXPECT_TRUE(hud.freezeBar.MainBarObject && hud.freezeBar.alarmAnimation);
    EXPECT_TRUE(hud.childBarOutside.MainBarObject && hud.childBarOutside.animFillImage);
    EXPECT_TRUE(hud.aggroText && hud.levelUpPanel && hud.levelUpAnim && hud.blockScreenText && hud.blockAdviceObj &&
                hud.childGrowScreenBlock && hud.questHelpOpen);
    EXPECT_EQ(ui.questHelp().questHelpSprites1.size(), 23u);
    EXPECT_EQ(ui.loading().adviceSprites.size(), 17u);
    EXPECT_EQ(ui.settings().languageButtons.size(), 2u);
    EXPECT_TRUE(ui.settings().viewDistanceSlider && ui.settings().uiScaleSlider && ui.settings().soundSlider &&
                ui.settings().canvasScaler);
    for (const auto* slider :
         {ui.settings().viewDistanceSlider.get(), ui.settings().uiScaleSlider.get(), ui.settings().soundSlider.get()}) {
        // The check above only records a missing slider and goes on; this one ends the test before
        // the pointer is used.
        ASSERT_TRUE(slider);
        ASSERT_TRUE(slider->handleRect) << slider->sceneObject().name() << " has no handle";
        EXPECT_TRUE(slider->handleRect->transform().IsChildOf(slider->transform()));
        // The handle's left anchor follows the value as a share of the range: a slider halfway
        // along has its handle at 0.5.
        EXPECT_FLOAT_EQ(slider->handleRect->anchorLow().x, slider->normalizedValue());
        const auto* knob = slider->handleRect->FindComponent<engine::Image>();
        ASSERT_TRUE(knob);
        EXPECT_FALSE(knob->hitTestable) << "the bar takes the pointer, not its knob";
    }
}

// Every usable control of the shown windows, with its rectangle on screen.
struct Control {
    std::string name;
    engine::Rect rect;
};
// Called without the flag that the tests pass to include inactive buttons. Each button found must
// have a UiRect on its own object, since the result is used directly.
std::vector<Control> ShownControls(engine::World& world) {
    std::vector<Control> controls;
    for (engine::Button* button : world.FindAllOfType<engine::Button>()) {
        const engine::Rect r = button->FindComponent<engine::UiRect>()->ScreenRect();
        // On a screen 1280 wide, buttons of 1152 or more are left out; they cover the other
        // controls by design and would fail the overlap check.
        if (r.width < 0.9f * world.GetSystem<engine::Screen>().width())  // not a full-screen tap
            controls.push_back({button->sceneObject().name(), r});
    }
    return controls;
}

void ExpectReadable(GameInterface& ui, const char* where) {
    engine::World& world = ui.game.world();
    const engine::Screen& screen = world.GetSystem<engine::Screen>();
    const float w = static_cast<float>(screen.width()), h = static_cast<float>(screen.height());
    // Rectangles are read right after a window or the resolution changed, so the layout is brought
    // up to date first.
    world.GetSystem<engine::UiInputSystem>().LayoutAll();
    // Follows the shorter side: 25.2 pixels at 1280x720 and 75.6 at 3840x2160.
    const float minimum = 0.035f * std::min(w, h);  // a finger-sized control
    const std::vector<Control> controls = ShownControls(world);
    // Makes sure that a window is really up, as an empty list would pass every check in the loop.
    EXPECT_GT(controls.size(), 3u) << where;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const Control& c = controls[i];
        EXPECT_TRUE(c.rect.xMin() >= 0 && c.rect.yMin() >= 0 && c.rect.xMax() <= w && c.rect.yMax() <= h)
            << where << ": " << c.name << " leaves the screen";
        EXPECT_GE(std::min(c.rect.width, c.rect.height), minimum) << where << ": " << c.name << " too small";
        // Starting after i compares each pair once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const engine::Rect& o = controls[j].rect;
            // Strict comparisons let neighbours touch: spans 0 to 100 and 100 to 200 share an
            // edge, but 100 < 100 is false, so they do not overlap.
            const bool overlap = c.rect.xMin() < o.xMax() && o.xMin() < c.rect.xMax() && c.rect.yMin() < o.yMax() &&
                                 o.yMin() < c.rect.yMax();
            EXPECT_FALSE(overlap) << where << ": " << c.name << " overlaps " << controls[j].name;
        }
    }
    // Font sizes are in canvas units, so the canvas scale turns them into screen pixels: size 18
    // at scale 0.5 gives 9 and just passes.
    const float scale = ui.windows().canvas->FindComponent<engine::Canvas>()->scaleFactor();
    for (engine::Text* text : world.FindAllOfType<engine::Text>()) {
        if (!text->text.empty()) {
            EXPECT_GE(text->fontSize * scale, 9.0f) << where << ": " << text->sceneObject().name();
        }
    }
}

// Covers 4:3 at 1024x768 and 1440x1080, 16:9 from 1280x720 to 3840x2160, and the wider 2560x1080.
// Every size gets a new game and walks through title, settings, HUD and pause menu in that order.
TEST(LayoutContentTest, TheWindowsStayOnScreenAndApartFromSixteenNineToFourThreeAndUpTo4K) {
    struct Size {
        int width, height;
    };
    for (const Size s :
         {Size{1280, 720}, Size{1024, 768}, Size{1440, 1080}, Size{1920, 1080}, Size{2560, 1080}, Size{3840, 2160}}) {
        const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height);
        GameInterface ui;
        // Set before the game goes to its title, so every window checked below is shown at this
        // size.
        ui.game->GetSystem<engine::Screen>().SetResolution(s.width, s.height);
        ui.StartToTitle();
        ExpectReadable(ui, (where + " title").c_str());
        ui.Press("SettingsButton");
        ExpectReadable(ui, (where + " settings").c_str());
        ui.Key("Cancel");
        ui.PlayToHud();
        // Every context control shown at once.
        for (const auto& button : {ui.hud().childCallButton, ui.hud().childUncallButton, ui.hud().childEatButton})
            button->sceneObject().Activate(true);
        ui.windows().specialButton->Activate(true);
        ui.windows().childSpecialButton->Activate(true);
        ExpectReadable(ui, (where + " HUD").c_str());
        // The same key that left the settings above brings up the pause menu from the HUD.
        ui.Key("Cancel");
        ExpectReadable(ui, (where + " pause menu").c_str());
    }
}

}  // namespace
}  // namespace interface_test
