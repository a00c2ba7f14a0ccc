/*
 * Checks WindowSettings on its own in a bare test world, without the rest of the interface. The
 * fixture creates a canvas, a window manager that points to it and the settings window, in that
 * order. Each test then sets a value directly, calls the method that applies it and reads the
 * result from the canvas scaler, the render systems or the buttons.
 */
#include <gtest/gtest.h>

#include "engine/render/GraphicsQuality.h"
#include "engine/render/SceneAtmosphere.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "tests/support/TestWorld.h"

namespace {

struct WindowSettingsTest : ::testing::Test {
    WindowSettingsTest() {
        auto& canvas = world->CreateObject("Canvas");
        scaler = &canvas.Attach<engine::CanvasScale>();
        windows = &world->CreateObject("WindowManager").Attach<WindowManager>();
        windows->canvas = &canvas;
        // The manager and its canvas must be in place before the settings window is attached,
        // because the window picks up the canvas scaler when it is created.
        Managers::Of(world.world()).windowManager = windows;
        settings = &world->CreateObject("WindowSettings").Attach<WindowSettings>();
        settings->minResolution = {800, 600};
        settings->maxResolution = {1600, 1000};
    }

    // Owns the objects that the pointers below refer to, so those are valid only as long as this
    // world lives.
    test::TestWorld world;
    engine::CanvasScale* scaler = nullptr;
    WindowManager* windows = nullptr;
    WindowSettings* settings = nullptr;
};

TEST_F(WindowSettingsTest, TheWindowTakesTheCanvasScalerWhenCreated) {
    EXPECT_EQ(settings->canvasScaler.get(), scaler);
}

TEST_F(WindowSettingsTest, InterfaceSizeMovesTheReferenceResolutionBetweenItsBounds) {
    struct Case {
        float scale;
        engine::Vector2 resolution;
    };
    // The scale blends between the two bounds. 0.5 gives 800 + 0.5 * 800 = 1200 by 600 + 0.5 * 400
    // = 800, while -2 and 3 are held to 0 and 1.
    for (const Case c : {Case{0, {800, 600}}, Case{1, {1600, 1000}}, Case{0.5f, {1200, 800}}, Case{-2, {800, 600}},
                         Case{3, {1600, 1000}}}) {
        settings->curUIScale = c.scale;
        settings->ChangeUIScale();
        EXPECT_EQ(scaler->designResolution, c.resolution) << c.scale;
    }
}

TEST_F(WindowSettingsTest, ViewDistanceSetsDetailAndFog) {
    struct Case {
        float distance;
        float fogStart, fogEnd;
    };
    auto& slider = world->CreateObject("Slider").Attach<engine::Slider>();
    settings->viewDistanceSlider = &slider;
    auto& render = world->GetSystem<engine::SceneAtmosphere>();
    // The two sides of the step at 0.3. Up to there the fog starts at 0 and above it at 40. The
    // fog end is 230 times the distance, 71.3 at 0.31, with 10 more in the short range: 69 + 10 =
    // 79.
    for (const Case c : {Case{0.3f, 0, 79}, Case{0.31f, 40, 71.3f}, Case{1, 40, 230}}) {
        settings->curVeiwDistance = c.distance;
        settings->ChangeViewDistance();
        EXPECT_FLOAT_EQ(render.fogStartDistance, c.fogStart) << c.distance;
        EXPECT_FLOAT_EQ(render.fogEndDistance, c.fogEnd) << c.distance;
        EXPECT_FLOAT_EQ(world->GetSystem<engine::GraphicsQuality>().detailDistanceScale, c.distance);
        EXPECT_FLOAT_EQ(slider.value(), c.distance);
    }
}

TEST_F(WindowSettingsTest, GraphicsQualityLimitsTexturesAndMarksItsButton) {
    for (int i = 0; i < 3; ++i) {
        auto& o = world->CreateObject("Quality" + std::to_string(i));
        // The images start black, so a button that LoadSettings fails to tint is noticed whether
        // or not it is the chosen one.
        o.Attach<engine::Image>().color = {0, 0, 0, 1};
        settings->graphicButtons.push_back(&o.Attach<engine::Button>());
    }
    settings->graphicButtons.push_back(nullptr);  // a button the scene left unset is skipped
    settings->curGraphic = 1;
    settings->LoadSettings();
    EXPECT_EQ(world->GetSystem<engine::GraphicsQuality>().globalTextureMipmapLimit, 1);
    for (int i = 0; i < 3; ++i) {
        const engine::Color tint =
            settings->graphicButtons[static_cast<std::size_t>(i)]->FindComponent<engine::Image>()->color;
        // Only button 1 gets the pressed colour. The others must be reset to the default colour,
        // not just left alone.
        EXPECT_EQ(tint, i == 1 ? settings->pressedColor : engine::Color{}) << i;
    }
}

}  // namespace
