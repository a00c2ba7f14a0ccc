/*
 * Checks the desktop build by looking at what it draws. Some tests run the game executable as a
 * separate process and judge its exit code, output and screenshot; others open a DesktopPlatform
 * on a World in this process, advance it frame by frame and read the draw statistics or a saved
 * picture. All share a virtual display that is launched once per suite, before any window opens.
 * Pictures are judged by colour counts, regions and thresholds instead of exact bytes, so small
 * rendering differences do not matter.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include <SDL.h>
#include <stb/stb_image.h>

#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/model/ModelLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshView.h"
#include "engine/render/SkinnedMeshView.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/VirtualDisplay.h"
#include "tests/desktop/CommandRunner.h"
#include "tests/fixtures/desktop/ForestScene.h"
#include "tests/support/TestWorld.h"

namespace {

// A decoded screenshot that owns its pixels and releases them with stb's own free function. A file
// that cannot be loaded leaves pixels null, so tests check that before they call At or count
// colours.
struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    explicit Picture(const std::string& path) {
        int channels = 0;
        // The final 3 makes stb deliver three bytes per pixel even when the PNG has an alpha
        // channel; the offset in At depends on that.
        pixels.reset(stbi_load(path.c_str(), &width, &height, &channels, 3));
    }
    // Rows from the top, as PNG stores them.
    const unsigned char* At(int x, int y) const { return pixels.get() + (y * width + x) * 3; }
    // Samples every step-th pixel in both directions and packs its three bytes into one integer,
    // so (255, 128, 0) becomes 0xFF8000 and equal colours collapse in the set. A 640 x 360 picture
    // with step 4 gives 160 * 90 = 14400 samples. The step must be above zero, or the loops would
    // not advance.
    int DistinctColours(int step) const {
        std::set<int> colours;
        for (int y = 0; y < height; y += step)
            for (int x = 0; x < width; x += step) colours.insert(At(x, y)[0] << 16 | At(x, y)[1] << 8 | At(x, y)[2]);
        return static_cast<int>(colours.size());
    }
};

// Owns the virtual display for a whole suite. InProcessDesktopTest inherits these hooks, so its
// suite launches a display of its own into the same static pointer after the earlier one has been
// deleted.
class DesktopSmokeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before SDL starts, since SDL reads the variable when it opens audio; the dummy
        // driver lets the tests run on a machine without a sound device. The 1 overrides a value
        // already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        display_ = new platform::VirtualDisplay();
        std::string error;
        ASSERT_TRUE(display_->Launch(error)) << error;
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    std::string TempPath(const std::string& name) const {
        // The process id keeps test processes running side by side out of each other's files.
        // Creating the directory again on later calls does no harm.
        auto dir = std::filesystem::temp_directory_path() / ("ht_desktop_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return (dir / name).string();
    }

    static platform::VirtualDisplay* display_;
};

platform::VirtualDisplay* DesktopSmokeTest::display_ = nullptr;

TEST_F(DesktopSmokeTest, GameRendersTheMenuBackdropIntoAScreenshot) {
    const std::string shot = TempPath("menu.png");
    auto run = CommandRunner::Run(std::string(HT_HOLLOWTAIL_EXE) + " --windowed 640x360 --frames 10 --screenshot " +
                                  shot + " --data-dir " + TempPath("data"));
    // Checked first, with the program's output as the message, so a crash at start is not reported
    // as a missing picture.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Picture picture(shot);
    ASSERT_TRUE(picture.pixels) << "no PNG at " << shot;
    ASSERT_EQ(picture.width, 640);
    ASSERT_EQ(picture.height, 360);
    // A blank or single-colour window would give one colour, so more than 50 among the samples
    // shows that a real scene was drawn.
    EXPECT_GT(picture.DistinctColours(4), 50);
    // The sky at the top is the camera's light blue; the ground at the bottom is green.
    const unsigned char* sky = picture.At(picture.width / 2, 2);
    // The margin rules out grey and white, where the channels are nearly equal: with red at 100,
    // blue has to be at least 141.
    EXPECT_GT(sky[2], sky[0] + 40) << "sky not blue";
    const unsigned char* ground = picture.At(picture.width / 2, picture.height - 3);
    EXPECT_GT(ground[1], ground[2] + 20) << "ground not green";
    EXPECT_GT(ground[1], ground[0]) << "ground not green";
}

TEST_F(DesktopSmokeTest, WithoutADisplayTheGameSaysSoAndPointsToHeadless) {
    // The variables are set through env, so they apply to the child process alone and the suite's
    // own display stays usable. Clearing the Wayland name and forcing x11 leaves SDL no other
    // display to fall back on.
    auto run = CommandRunner::Run("env DISPLAY=:4242 WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 " +
                                  std::string(HT_HOLLOWTAIL_EXE) + " --frames 2 --data-dir " + TempPath("data"));
    EXPECT_EQ(run.exitCode, 4) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
}

// The whole game in a window: the test forest, steered by a key through SDL's event queue.
TEST_F(DesktopSmokeTest, KeysSteerTheSquirrelInTheTestForest) {
    // Declared outside the inner block so that the platform outlives the world it was opened on;
    // the world is destroyed at the block's end.
    platform::DesktopPlatform desktop;
    {
        engine::World world(engine::WorldOptions{1, test::GameContentDir(), TempPath("forest-data")});
        platform::DesktopOptions options;
        options.width = 320;
        options.height = 240;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(desktop.Open(world, options, error)) << error;
        StartGame(world);
        desktop.Frame();  // "Preload" hands over to "Menu"
        world.scenes().LoadNow("TestForest");
        engine::SceneObject* squirrel = world.Find("Squirrel");
        ASSERT_NE(squirrel, nullptr);
        // Runs frames until the world's real time has advanced by the given seconds. The cap of
        // 2000 frames ends the loop even if that clock stands still, so the test fails on its
        // checks instead of hanging.
        auto runFor = [&](double seconds) {
            double until = world.time().realTime() + seconds;
            for (int frame = 0; frame < 2000 && world.time().realTime() < until; ++frame) {
                desktop.Frame();
            }
        };
        runFor(1.0);  // lands on the terrain
        const engine::Vector3 start = squirrel->transform().position();

        // Zeroed first, so the fields not set here hold no stray values. No key-up event follows,
        // so W counts as held for the whole second.
        SDL_Event press{};
        press.type = SDL_KEYDOWN;
        press.key.keysym.scancode = SDL_SCANCODE_W;
        // SDL returns 1 when the event was queued, 0 when a filter dropped it and a negative
        // number on error.
        ASSERT_EQ(SDL_PushEvent(&press), 1);
        runFor(1.0);
        const engine::Vector3 end = squirrel->transform().position();
        // Height is left out, so sliding down or settling on the terrain cannot pass for running.
        EXPECT_GT(glm::length(engine::Vector2(end.x - start.x, end.z - start.z)), 2.0f)
            << "the squirrel did not run on W";

        const std::string shot = TempPath("forest.png");
        ASSERT_TRUE(desktop.SaveScreenshot(shot));
        Picture picture(shot);
        ASSERT_TRUE(picture.pixels);
        EXPECT_GT(picture.DistinctColours(4), 50);
    }
}

// Gives each test a fresh world with an open 320 x 240 window in this process, so objects and draw
// statistics can be reached directly.
class InProcessDesktopTest : public DesktopSmokeTest {
protected:
    void SetUp() override {
        world_ = std::make_unique<engine::World>(engine::WorldOptions{1, "", TempPath("data")});
        platform::DesktopOptions options;
        options.width = 320;
        options.height = 240;
        options.vsync = false;
        std::string error;
        ASSERT_TRUE(desktop_.Open(*world_, options, error)) << error;
    }
    // Members are destroyed in reverse order of declaration, which would take desktop_ away before
    // world_. Resetting the world here makes it go first, while the platform it was opened on
    // still exists.
    void TearDown() override { world_.reset(); }

    // Puts a white label on a canvas of its own. With anchors and pivot all at (0, 0), position is
    // the distance of the label's lower left corner from that of the canvas, and y counts upwards.
    engine::Text& AddLabel(const std::string& text, const engine::Vector2& position, const engine::Vector2& size) {
        engine::SceneObject& canvas = world_->CreateObject("Canvas");
        canvas.Attach<engine::Canvas>();
        engine::SceneObject& label = world_->CreateObject("Label", &canvas.transform());
        auto& rect = label.Attach<engine::UiRect>();
        rect.SetAnchors(engine::Vector2(0, 0));
        rect.SetPivot(engine::Vector2(0, 0));
        rect.SetSizeOffset(size);
        rect.SetAnchorOffset(position);
        auto& t = label.Attach<engine::Text>();
        t.text = text;
        t.fontSize = 28;
        t.color = {1, 1, 1, 1};
        return t;
    }

    std::unique_ptr<engine::World> world_;
    platform::DesktopPlatform desktop_;
};

TEST_F(InProcessDesktopTest, InterfaceTextIsDrawnInItsRectangle) {
    engine::SceneObject& camera = world_->CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.Attach<engine::Camera>().backgroundColor = {0, 0, 0, 1};
    // The text mixes bold markup with Latin and Cyrillic letters, so all of these have to stay
    // inside the 280 x 60 rectangle.
    AddLabel("<b>Hollowtail</b> Белка", {20, 100}, {280, 60});
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(desktop_.Frame());
    const std::string shot = TempPath("label.png");
    ASSERT_TRUE(desktop_.SaveScreenshot(shot));
    Picture picture(shot);
    ASSERT_TRUE(picture.pixels);
    // Screen y 100..160 from the bottom is PNG rows 80..140 from the top.
    int lit = 0, litOutside = 0;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // The text is white on a black background, so the red channel alone tells glyph from
            // background; faint edge pixels at 128 or below are not counted.
            bool bright = picture.At(x, y)[0] > 128;
            bool inside = x >= 20 && x < 300 && y >= 80 && y < 140;
            (inside ? lit : litOutside) += bright ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 300) << "the label's glyphs are missing";
    EXPECT_EQ(litOutside, 0) << "text drawn outside its rectangle";
}

TEST_F(InProcessDesktopTest, ForestOfTwoThousandTreesTakesFewDrawCalls) {
    ForestScene::Build(*world_);
    ASSERT_TRUE(desktop_.Frame());
    const platform::DrawStats& stats = desktop_.lastStats();
    // Together with the instance check below, this shows batching: more than 1000 instances in
    // fewer than 300 calls means more than three per call on average, where one call per object
    // would break the limit.
    EXPECT_LT(stats.drawCalls, 300);
    EXPECT_GT(stats.drawCalls, 3);  // terrain, trunks, crowns, items at least
    // Culling keeps what is behind the camera out, but most of the forest is in view.
    EXPECT_GT(stats.instances, 1000);
}

TEST_F(InProcessDesktopTest, HiddenRenderersAreNotDrawn) {
    ForestScene::Build(*world_, 50, 0);
    ASSERT_TRUE(desktop_.Frame());
    // Copied as a number before the next frame, because that frame replaces the statistics.
    const int shown = desktop_.lastStats().instances;
    // The loop depends on Find passing over inactive objects: each deactivated tree drops out of
    // the search, and null ends it. If Find returned inactive objects too, the same tree would
    // come back forever.
    for (engine::SceneObject* tree = world_->Find("Tree"); tree; tree = world_->Find("Tree")) tree->Activate(false);
    ASSERT_TRUE(desktop_.Frame());
    EXPECT_LT(desktop_.lastStats().instances, shown);
    EXPECT_LE(desktop_.lastStats().instances, 1);  // the terrain
}

// The membrane is the model's second region: it takes the material of the renderer the view
// names (a store skin's own membrane texture, the freeze mark on it), in the same draw call.
TEST_F(InProcessDesktopTest, TheSecondRegionOfASkinnedModelTakesTheNamedRenderersMaterial) {
    engine::SceneObject& camera = world_->CreateObject("Camera");
    camera.SetTag("MainCamera");
    // The camera sits 3 units up and is pitched 90 degrees to look straight down, so the spread
    // membrane is seen at its full area.
    camera.transform().SetPose({0, 3, 0}, engine::Quat::Euler(90, 0, 0));
    camera.Attach<engine::Camera>().backgroundColor = {0, 0, 0, 1};
    engine::SceneObject& squirrel = world_->CreateObject("Squirrel");
    squirrel.transform().SetScale(engine::Vector3(2));
    // Kept inactive until the states, the mesh, the colours and the wings child are in place, so
    // the components become active fully set up.
    squirrel.Activate(false);
    auto& animator = squirrel.Attach<engine::Animator>();
    animator.states = {{"Glide", "glide", 0, true, true}};
    auto& view = squirrel.Attach<engine::SkinnedMeshView>();
    view.mesh = "Squirrel";
    view.material().color = {0.1f, 0.2f, 1, 1};
    // Like the player's membrane renderer: inactive and meshless, kept for its material.
    engine::SceneObject& wings = world_->CreateObject("wings", &squirrel.transform());
    wings.Activate(false);
    wings.Attach<engine::MeshView>().material().color = {1, 0.1f, 0.1f, 1};
    squirrel.Activate(true);

    // Draws three frames so that changes take effect, saves a picture and counts pixels with red
    // above 40 and more than twice the blue. A pixel of (200, 20, 20) counts; (20, 40, 200) does
    // not, which separates the wings' colour from the body's.
    const auto redPixels = [&](const char* name) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(desktop_.Frame());
        const std::string shot = TempPath(name);
        EXPECT_TRUE(desktop_.SaveScreenshot(shot));
        const Picture picture(shot);
        int red = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                red += picture.At(x, y)[0] > 40 && picture.At(x, y)[0] > 2 * picture.At(x, y)[2];
        return red;
    };
    EXPECT_EQ(redPixels("body-only.png"), 0) << "without a region the whole model takes the body's material";
    // Nothing else changes between the two pictures, so the red pixels in the second one must come
    // from this link. The wings object is inactive and has no mesh, so it cannot have drawn them
    // itself.
    view.regionMaterialFrom = engine::Ref<engine::Renderer>(wings.FindComponent<engine::MeshView>());
    EXPECT_GT(redPixels("membrane.png"), 150) << "the spread membrane shows its own material";
    EXPECT_EQ(desktop_.lastStats().drawCalls, 1);
}

}  // namespace

namespace {

// The lit pixels' extent across the picture (x) and their number.
struct Silhouette {
    int lit = 0;
    int width = 0;
};

// Measures what stands out from a black background. Width is the distance between the outermost
// lit columns over all rows, gaps included.
Silhouette SilhouetteOf(const Picture& picture) {
    Silhouette s;
    // These starting values lie outside the picture, so the first lit pixel replaces both. With
    // none lit, right stays below left and the width is 0; columns 10 to 19 give 19 - 10 + 1 = 10.
    int left = picture.width, right = -1;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const unsigned char* p = picture.At(x, y);
            // Sums the channels, so a dark but coloured pixel still counts: (10, 10, 10) reaches
            // 30 and is lit, while (10, 10, 9) is skipped.
            if (p[0] + p[1] + p[2] < 30) continue;
            ++s.lit;
            left = std::min(left, x);
            right = std::max(right, x);
        }
    }
    s.width = right >= left ? right - left + 1 : 0;
    return s;
}

TEST_F(InProcessDesktopTest, ASkinnedModelTakesItsAnimatorsPoseInOneDrawCall) {
    engine::SceneObject& camera = world_->CreateObject("Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPose({0, 3, 0}, engine::Quat::Euler(90, 0, 0));  // straight down
    camera.Attach<engine::Camera>().backgroundColor = {0, 0, 0, 1};
    engine::SceneObject& squirrel = world_->CreateObject("Squirrel");
    squirrel.transform().SetScale(engine::Vector3(2));
    squirrel.Activate(false);
    auto& animator = squirrel.Attach<engine::Animator>();
    animator.states = {{"Idle", "idle", 0, true, true}, {"Glide", "glide", 0, true, true}};
    squirrel.Attach<engine::SkinnedMeshView>().mesh = "Squirrel";
    squirrel.Activate(true);

    // Three frames pass before each picture, so a pose chosen just before the call has been
    // applied by the time it is saved.
    const auto shoot = [&](const char* name) {
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(desktop_.Frame());
        const std::string shot = TempPath(name);
        EXPECT_TRUE(desktop_.SaveScreenshot(shot));
        return SilhouetteOf(Picture(shot));
    };
    // No Play call comes before this picture, so it shows the state the animator starts in.
    const Silhouette idle = shoot("idle.png");
    // Copied by value, so the checks below describe the idle frame whatever is drawn later.
    const platform::DrawStats stats = desktop_.lastStats();
    auto model = world_->GetSystem<engine::ModelLibrary>().Get("Squirrel");
    ASSERT_TRUE(model);
    EXPECT_EQ(stats.drawCalls, 1);
    // Three indices make one triangle, so an index list of 300 would mean 100 triangles. Equality
    // shows that the model was drawn whole and exactly once.
    EXPECT_EQ(stats.triangles, static_cast<std::int64_t>(model->indices.size() / 3));
    EXPECT_GT(idle.lit, 1000) << "the squirrel is not drawn";

    ASSERT_TRUE(animator.Play("Glide"));
    const Silhouette glide = shoot("glide.png");
    // Seen from above, the glide spreads the legs and the membrane far to the sides.
    EXPECT_GT(glide.width, idle.width * 13 / 10) << idle.width << " " << glide.width;
    // Multiplying before dividing matters in integer arithmetic, since 12 / 10 alone would be 1.
    // With 1500 lit pixels at rest, the glide needs more than 1800.
    EXPECT_GT(glide.lit, idle.lit * 12 / 10);
}

}  // namespace
