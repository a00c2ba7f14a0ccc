/*
 * Plays the whole game in a window on a virtual display, from SDL mouse and key events to object
 * states and screenshot pixels. The fixture shares one display across the suite and gives each
 * test a new world and an emptied data folder. Its helpers push an event and then run frames,
 * because the queue is handled only while frames run. Tests look objects up by name again at each
 * step, since scenes and windows change in between. The last test needs no window and checks the
 * painted interface pictures directly.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <stb/stb_image.h>

#include "engine/core/Time.h"
#include "engine/app/Application.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/interface/KeyLabel.h"
#include "game/interface/WindowLoading.h"
#include "game/interface/WindowManager.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/UiIconPainter.h"
#include "platform/desktop/VirtualDisplay.h"
#include "tests/support/TestWorld.h"

namespace {

// The window opens at this size, and clicks and pixel samples treat interface units as window
// pixels, so both rest on these two values.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

// A screenshot read back from disk, its rows stored from the top. If loading fails, pixels stays
// null, so check it before calling At or Count; neither tests for that or for points outside the
// picture.
struct Shot {
    int width = 0, height = 0;
    // stb allocated the buffer, so stb's own function has to free it.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};

    explicit Shot(const std::string& path) {
        int channels = 0;
        // The final 3 makes stb convert to RGB whatever the file holds, and At's step of three
        // bytes relies on it. channels receives the file's own count.
        pixels.reset(stbi_load(path.c_str(), &width, &height, &channels, 3));
    }
    // (x, y) from the bottom left, as the interface counts.
    const unsigned char* At(int x, int y) const { return pixels.get() + ((height - 1 - y) * width + x) * 3; }
    // Pixels inside `r` (interface pixels) that `test` accepts.
    int Count(const engine::Rect& r, const std::function<bool(const unsigned char*)>& test) const {
        // The loops skip the outermost pixels, where an edge may blend with what lies behind. For
        // a span from 10 to 20 they visit 11 to 18.
        int n = 0;
        for (int y = static_cast<int>(r.yMin()) + 1; y < static_cast<int>(r.yMax()) - 1; ++y)
            for (int x = static_cast<int>(r.xMin()) + 1; x < static_cast<int>(r.xMax()) - 1; ++x)
                n += test(At(x, y)) ? 1 : 0;
        return n;
    }
};

// The whole game in a window, played through SDL's event queue: the mouse and the keys.
class InterfaceDesktopTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to be set before SDL opens its audio, so the tests also run on a machine without a
        // sound device.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Stored before Launch, so TearDownTestSuite frees it even when the launch fails.
        display_ = new platform::VirtualDisplay();
        std::string error;
        ASSERT_TRUE(display_->Launch(error)) << error;
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        // The process id keeps test runs at the same time apart.
        dir_ = std::filesystem::temp_directory_path() / ("ht_ui_" + std::to_string(getpid()));
        // Tests within one process share this path, so what the previous one saved, key bindings
        // included, is cleared first.
        std::filesystem::remove_all(dir_);
        world_ =
            std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), (dir_ / "data").string()});
        platform::DesktopOptions options;
        options.width = kWidth;
        options.height = kHeight;
        // Frames need not wait for a screen refresh, which keeps the loops of hundreds of frames
        // short.
        options.vsync = false;
        std::string error;
        // Open needs the finished world, and the game starts only once the window is there: a
        // failed ASSERT returns before StartGame.
        ASSERT_TRUE(desktop_.Open(*world_, options, error)) << error;
        StartGame(*world_);
    }
    // The world ends while the platform opened on it still exists. Left to the destructor,
    // desktop_ would go first, being declared last.
    void TearDown() override { world_.reset(); }

    // Frames until `done` holds (at most `limit` frames).
    bool RunUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // check after the loop sees the result of the last frame.
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            desktop_.Frame();
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) desktop_.Frame();
    }
    // Null both for a name that is not there and for an object switched off, itself or through a
    // parent, so tests can use the result as a yes or no.
    engine::SceneObject* Shown(const char* name) const {
        engine::SceneObject* object = world_->Find(name);
        return object && object->activeInTree() ? object : nullptr;
    }
    // An unknown name gives a default Rect, but an object that is found must carry a UiRect
    // itself.
    engine::Rect ScreenRectOf(const char* name) const {
        engine::SceneObject* object = world_->Find(name);
        return object ? object->FindComponent<engine::UiRect>()->ScreenRect() : engine::Rect{};
    }
    // A left click at an interface point (bottom-left origin).
    void Click(const engine::Vector2& at) {
        // Press and release are separate events with two frames after each, so the game sees the
        // button down before it goes up. A whole click takes four frames.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.which = 0;
            e.button.x = static_cast<int>(at.x);
            // SDL counts y from the top: interface height 100 in the 540 high window becomes 440.
            e.button.y = kHeight - static_cast<int>(at.y);
            // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
            // negative number on an error.
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            Frames(2);
        }
    }
    // Only the scancode is filled in, so this works for code that goes by the key's position and
    // not by its character.
    void Key(SDL_Scancode key) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = key;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            Frames(2);
        }
    }
    // Needs StartGame to have run, as it follows the world's managers without a null check.
    WindowManager& windows() const { return *Managers::Of(*world_).windowManager; }
    float timeScale() const { return world_->time().timeScale(); }

    static platform::VirtualDisplay* display_;
    std::filesystem::path dir_;
    std::unique_ptr<engine::World> world_;
    platform::DesktopPlatform desktop_;
};

platform::VirtualDisplay* InterfaceDesktopTest::display_ = nullptr;

TEST_F(InterfaceDesktopTest, PlayWithTheMouseThenPauseAndResumeWithEscape) {
    ASSERT_TRUE(RunUntil([&] { return Shown("PlayButton") != nullptr; })) << "no title menu";
    EXPECT_EQ(windows().levelName, "Menu");

    Click(ScreenRectOf("PlayButton").center());
    // Loading a scene may take longer than the default limit, so this wait gets 900 frames.
    ASSERT_TRUE(RunUntil([&] { return windows().levelName == "Main"; }, 900)) << "Play did not load the season's scene";
    auto* loading = windows().loading();
    // The level's name changes before the loading window is ready to be tapped, so the click has
    // to wait for this second condition.
    ASSERT_TRUE(RunUntil([&] { return loading->InResumeState(); }));
    EXPECT_TRUE(desktop_.SaveScreenshot((dir_ / "loading.png").string()));
    EXPECT_TRUE(Shown("WindowGame"));
    EXPECT_EQ(timeScale(), 0) << "the game waits for the tap";

    Click(ScreenRectOf("ResumeButton").center());
    // No waiting here: the four frames of the click must be enough to close the window.
    ASSERT_FALSE(loading->IsShown());
    EXPECT_EQ(timeScale(), 1);

    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(Shown("WindowMenu")) << "Esc opens the pause menu";
    EXPECT_FALSE(Shown("WindowGame"));
    EXPECT_EQ(timeScale(), 0);
    // The settings from the pause menu with the keyboard, and back.
    Key(SDL_SCANCODE_O);
    EXPECT_TRUE(Shown("WindowSettings"));
    EXPECT_TRUE(desktop_.SaveScreenshot((dir_ / "settings.png").string()));
    // Each Esc closes only the topmost window: first the settings, then the pause menu. Time runs
    // again only after the second.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("WindowSettings"));
    EXPECT_TRUE(Shown("WindowMenu"));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("WindowMenu")) << "Esc closes it again";
    ASSERT_TRUE(Shown("WindowGame"));
    EXPECT_EQ(timeScale(), 1);

    // Quest help from the keyboard: it pauses over the HUD; Esc returns.
    Key(SDL_SCANCODE_H);
    EXPECT_TRUE(Shown("WindowQuestHelp"));
    EXPECT_EQ(timeScale(), 0);
    EXPECT_TRUE(desktop_.SaveScreenshot((dir_ / "questhelp.png").string()));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("WindowQuestHelp"));
    EXPECT_TRUE(Shown("WindowGame"));
    EXPECT_EQ(timeScale(), 1);

    Frames(90);  // the bars have finished moving
    const std::string shot = (dir_ / "hud.png").string();
    ASSERT_TRUE(desktop_.SaveScreenshot(shot));
    Shot picture(shot);
    ASSERT_TRUE(picture.pixels);
    // The colour tests are broad, to allow for shading. Red needs green below 90 and orange needs
    // it above, so no pixel counts for both bars.
    auto reddish = [](const unsigned char* p) { return p[0] > 150 && p[1] < 90 && p[2] < 90; };
    auto orange = [](const unsigned char* p) { return p[0] > 170 && p[1] > 90 && p[1] < 190 && p[2] < 90; };
    auto bluish = [](const unsigned char* p) { return p[2] > 170 && p[0] < 120; };
    const engine::Rect health = ScreenRectOf("HealthBar");
    const engine::Rect hunger = ScreenRectOf("HungryBar");
    const engine::Rect sleep = ScreenRectOf("SleepBar");
    // The health bar's area is the measure for all three bars, so they have to stay about the same
    // size.
    const int area = static_cast<int>(health.width * health.height);
    // With a tiny area, area / 4 would round down to almost nothing and the checks below would
    // prove little.
    ASSERT_GT(area, 100);
    // Each bar is filled to its ratio of the squirrel's value (50 of 100 at the start).
    EXPECT_GT(picture.Count(health, reddish), area / 4) << "health bar not drawn";
    EXPECT_GT(picture.Count(hunger, orange), area / 4) << "hunger bar not drawn";
    EXPECT_GT(picture.Count(sleep, bluish), area / 4) << "sleep bar not drawn";
    // A bar at 50 of 100 should colour about half its area. The limits of a quarter and three
    // quarters leave room for its frame and still tell half from empty or full.
    EXPECT_LT(picture.Count(health, reddish), area * 3 / 4) << "health bar drawn full at half";
}

}  // namespace

namespace {

// A label and a board on a world-space canvas in front of the camera, the board rotated.
TEST_F(InterfaceDesktopTest, WorldSpaceCanvasesAreDrawnInTheSceneFarthestFirst) {
    ASSERT_TRUE(RunUntil([&] { return Shown("PlayButton") != nullptr; }));
    Shown("WindowMenu")->Activate(false);  // the title scene's camera stands still
    engine::Camera* camera = engine::Camera::main(*world_);
    ASSERT_NE(camera, nullptr);
    const engine::Transform& view = camera->transform();
    // Points are given relative to the camera, so the test does not depend on where the title
    // scene puts it.
    auto ahead = [&](float distance, float right = 0, float up = 0) {
        return view.position() + view.forward() * distance + view.right() * right + view.up() * up;
    };
    // Builds a canvas that faces the camera, with one coloured image as its child. At a scale of
    // 0.01 a size of 200 becomes 2 world units.
    auto board = [&](const char* name, float distance, float size, engine::Color color) -> engine::Image& {
        auto& canvasObject = world_->CreateObject(name);
        canvasObject.Attach<engine::Canvas>().renderMode = engine::Canvas::RenderMode::WorldSpace;
        canvasObject.transform().SetPose(ahead(distance), view.rotation());
        canvasObject.transform().SetScale(engine::Vector3(0.01f));
        auto& imageObject = world_->CreateObject("Board", &canvasObject.transform());
        imageObject.Attach<engine::UiRect>().SetSizeOffset({size, size});
        auto& image = imageObject.Attach<engine::Image>();
        image.color = color;
        return image;
    };
    // The far board is added last: drawn in hierarchy order, it would cover the near one.
    engine::Image& nearBoard = board("Near", 6, 200, {1, 0, 0, 1});
    board("Far", 9, 600, {0, 0, 1, 1});
    // Turns the image about its z axis within the canvas, so it still faces the camera and only
    // its outline changes.
    nearBoard.transform().SetLocalEuler({0, 0, 45});
    Frames(35);  // the renderer looks the canvases up again
    const std::string shot = (dir_ / "world.png").string();
    ASSERT_TRUE(desktop_.SaveScreenshot(shot));
    Shot picture(shot);
    ASSERT_TRUE(picture.pixels);
    // Both boards are centred on the camera's line of sight, so the middle pixel shows which one
    // was drawn on top.
    const unsigned char* centre = picture.At(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre[0], 200) << "the near board is not in front";
    EXPECT_LT(centre[2], 60);
    // Rotated by 45 degrees: the diamond's corner is empty where the square's would be,
    // and the far board shows there.
    const engine::Vector3 corner = camera->ProjectToScreen(ahead(6, 0.85f, 0.85f));
    const unsigned char* atCorner = picture.At(static_cast<int>(corner.x), static_cast<int>(corner.y));
    EXPECT_LT(atCorner[0], 120) << "the board was drawn unrotated";
    EXPECT_GT(atCorner[2], 150) << "the far board is missing behind it";
}

}  // namespace

namespace {

// Every picture a layout may name is painted: icons with something drawn and something
// left clear, the numbered pictures opaque.
// A player remaps a key as on any PC game: settings, Controls, a click on the key, the new
// key. The page shows it, Esc during a capture keeps the old key, the HUD's label shows the
// new key, and the next start keeps it.
TEST_F(InterfaceDesktopTest, RemapAKeyInTheSettingsAndTheHudShowsIt) {
    ASSERT_TRUE(RunUntil([&] { return Shown("PlayButton") != nullptr; })) << "no title menu";
    Key(SDL_SCANCODE_O);
    ASSERT_TRUE(Shown("WindowSettings"));
    Click(ScreenRectOf("ControlsButton").center());
    ASSERT_TRUE(Shown("ControlsPage")) << "the Controls button opens the page";
    EXPECT_FALSE(Shown("Panel")) << "over the settings' main page";
    // Reads the text afresh on every call. A missing object or text gives "?", which fails the
    // comparison with a readable message.
    auto label = [&](const char* name) {
        engine::SceneObject* object = world_->Find(name);
        auto* text = object ? object->FindInChildren<engine::Text>() : nullptr;
        return text ? text->text : std::string("?");
    };
    EXPECT_EQ(label("Key4"), "Space");
    EXPECT_EQ(label("Pad4"), "A");
    // The rest of the test takes row 5 for Attack, so it stops here if the rows have moved.
    ASSERT_EQ(label("Key5"), "F") << "row 5 is the attack";

    Click(ScreenRectOf("Key5").center());
    // The dots show that the row is waiting for a key; the next key pressed becomes the binding.
    EXPECT_EQ(label("Key5"), "...");
    Key(SDL_SCANCODE_G);
    EXPECT_EQ(label("Key5"), "G");
    EXPECT_TRUE(desktop_.SaveScreenshot((dir_ / "controls.png").string()));
    // Set to a file path, this variable keeps a copy of the picture outside the temporary folder,
    // which the next test clears.
    if (const char* keep = std::getenv("HT_KEEP_SCREENSHOT"))
        std::filesystem::copy_file(dir_ / "controls.png", keep, std::filesystem::copy_options::overwrite_existing);
    // Esc during a capture keeps the key and stays on the page.
    Click(ScreenRectOf("Key6").center());
    // Three Esc presses do three things in turn: end the capture, leave the page for the main
    // panel, close the settings.
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(label("Key6"), "E");
    EXPECT_TRUE(Shown("ControlsPage"));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("ControlsPage"));
    EXPECT_TRUE(Shown("Panel"));
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_FALSE(Shown("WindowSettings"));

    // Return stands in for the mouse twice: here it starts the game from the title menu, and below
    // it answers the loading screen.
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return windows().levelName == "Main"; }, 900));
    ASSERT_TRUE(RunUntil([&] { return windows().loading()->InResumeState(); }));
    Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(Shown("AttackButton"));
    // The HUD prints the key in brackets. It follows the KeyLabel component to its text, either of
    // which may be missing.
    auto hint = [&](const char* button) {
        engine::SceneObject* object = world_->Find(button);
        auto* key = object ? object->FindInChildren<KeyLabel>() : nullptr;
        return key && key->label ? key->label->text : std::string("?");
    };
    EXPECT_EQ(hint("AttackButton"), "[G]");
    // Still E, so the capture ended with Esc left the binding alone as well as the page's label.
    EXPECT_EQ(hint("PickButton"), "[E]");
    EXPECT_EQ(hint("JumpButton"), "[Space]");

    auto& bindings = world_->GetSystem<engine::KeyBindings>();
    EXPECT_EQ(bindings.KeyLabel("Attack"), "G");
    // Copied out now, because the message at the end needs the path after the world is gone.
    const std::string prefs = world_->application().prefs().path();
    // The first world ends before the next opens the same data folder, as in a restart. The
    // default is F, so a G can come only from what was saved. The bindings reference above dies
    // here.
    world_.reset();
    engine::World next(engine::WorldOptions{1, test::GameContentDir(), (dir_ / "data").string()});
    EXPECT_EQ(next.GetSystem<engine::KeyBindings>().KeyLabel("Attack"), "G") << "kept in " << prefs;
}

TEST(UiIconPainterTest, PaintsEveryPictureTheCatalogueAllows) {
    // The share of pixels that are more than half opaque, from 0 to 1. It starts at byte 3 and
    // steps by 4 to read only the alpha of each RGBA pixel.
    auto coverage = [](const platform::TextureImage& image) {
        int drawn = 0;
        for (std::size_t i = 3; i < image.rgba.size(); i += 4) drawn += image.rgba[i] > 128 ? 1 : 0;
        return static_cast<double>(drawn) / (image.width * image.height);
    };
    for (std::string_view name : engine::SpriteCatalog::Named()) {
        if (name == "white") continue;  // the renderer's plain texture
        const auto image = platform::UiIconPainter::Paint(name);
        ASSERT_TRUE(image) << name;
        const double c = coverage(*image);
        EXPECT_GT(c, 0.03) << name << " is empty";
        // Only icons must leave a tenth of the picture clear; other named pictures may fill
        // theirs.
        if (name.substr(0, 5) == "icon_") {
            EXPECT_LT(c, 0.9) << name << " has no outline";
        }
    }
    for (int i = 0; i < engine::SpriteCatalog::kAdvicePictures; ++i)
        EXPECT_GT(coverage(*platform::UiIconPainter::Paint("advice_" + std::to_string(i))), 0.99);
    // Each quest help picture comes in two halves, and the catalogue and the painter must both
    // accept the same names for them.
    for (int i = 0; i < engine::SpriteCatalog::kQuestHelpPictures; ++i) {
        for (const char* half : {"_1", "_2"}) {
            const std::string name = "questhelp_" + std::to_string(i) + half;
            ASSERT_TRUE(engine::SpriteCatalog::IsKnown(name));
            EXPECT_GT(coverage(*platform::UiIconPainter::Paint(name)), 0.99) << name;
        }
    }
    EXPECT_FALSE(platform::UiIconPainter::Paint("icon_nope"));
    // A well-formed name with a number past the end is refused like an unknown one. If the
    // catalogue grows to include picture 23, this number has to move up.
    EXPECT_FALSE(platform::UiIconPainter::Paint("questhelp_23_1"));
}

}  // namespace
