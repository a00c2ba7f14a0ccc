/*
 * Checks what the player manager does with a save when the menu opens and how changed settings get
 * back into the next save. A record is written to disk, EnterMenu runs the load handler, and the
 * tests then read the labels, the settings window, the engine's systems or the child manager. The
 * settings window holds the live values, which SaveGame collects in the menu and in a game scene
 * alike. The interface scale is the one setting that arrives later, because it has to wait for a
 * canvas scaler.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/save/PlayerSaveFiles.h"
#include "game/family/ChildManager.h"
#include "game/interface/WindowMenu.h"
#include "game/interface/WindowSettings.h"
#include "tests/player/PlayerTestWorld.h"
#include "tests/support/ManagerObjects.h"

namespace {

// The menu's labels, the settings window (whose canvas scaler comes later) and the child
// manager, beside the player's managers.
struct LoadGameTest : ::testing::Test {
    LoadGameTest() {
        auto& menuObject = game.world->CreateObject("WindowMenu");
        menu = &menuObject.Attach<WindowMenu>();
        menu->levelText = &Label("LevelText");
        menu->cornAmountText = &Label("CornAmountText");
        menu->goldCornAmountText = &Label("GoldCornAmountText");
        game.windows->windowMenu = menu;

        settings = &game.world->CreateObject("WindowSettings").Attach<WindowSettings>();
        // The interface scale picks a point between these two: 0.25 gives 800 + 0.25 * 800 = 1000
        // by 600 + 0.25 * 400 = 700.
        settings->minResolution = {800, 600};
        settings->maxResolution = {1600, 1000};
        // A button's position in the list is its language number, and the image beside it carries
        // the tint that marks the chosen one.
        for (int i = 0; i < 2; ++i) {
            auto& o = game.world->CreateObject("Language" + std::to_string(i));
            o.Attach<engine::Image>();
            settings->languageButtons.push_back(&o.Attach<engine::Button>());
        }
        game.windows->windowSettings = settings;

        test::ManagerObjects managers(game.world.world());
        child = &managers.Add<ChildManager>("ChildManager", Managers::Of(game.world.world()).childManager);
    }
    // Its messenger listeners go before the messenger is reset.
    ~LoadGameTest() override { game.world->DestroyImmediate(child->sceneObject()); }

    engine::Text& Label(const std::string& name) { return game.world->CreateObject(name).Attach<engine::Text>(); }
    // Called in the middle of a test, so that the saved scale is loaded while the window still has
    // no scaler.
    engine::CanvasScale& GiveSettingsAScaler() {
        auto& scaler = game.world->CreateObject("Canvas").Attach<engine::CanvasScale>();
        settings->canvasScaler = &scaler;
        return scaler;
    }
    engine::Color LanguageTint(int i) {
        return settings->languageButtons[static_cast<std::size_t>(i)]->FindComponent<engine::Image>()->color;
    }

    test::PlayerTestWorld game;
    // Members are initialised in the order they are declared, so game has to stay above this
    // reference.
    PlayerManager& player = *game.player;
    WindowMenu* menu = nullptr;
    WindowSettings* settings = nullptr;
    ChildManager* child = nullptr;
};

// Describes two homes holding 30 of 100 and 12 of 40. Every setting differs from its neighbours,
// so a value that lands in the wrong place shows up.
PlayerManager::SaveData Record() {
    PlayerManager::SaveData r;
    r.level = 4;
    r.curHealth = 100;
    r.lastHouseId = 0;
    r.houses =
        std::vector<PlayerManager::HouseData>{{0, 30, 100, 0, 0, false, 0, true}, {0, 12, 40, 0, 0, false, 0, false}};
    r.totalCornAmount = 7;  // stale: the homes hold 42
    r.curGoldCorns = 3;
    r.maxGoldCorns = 30;
    r.curViewDistance = 0.8f;
    r.curLanguage = 1;
    r.curGraphic = 2;
    r.curUIScale = 0.25f;
    r.curSound = 0.4f;
    return r;
}

TEST_F(LoadGameTest, TheMenuShowsTheSavedLevelAndTheAcornsInTheHomes) {
    game.WriteSave(Record());
    game.EnterMenu();
    EXPECT_EQ(menu->levelText->text, "4");
    // The label adds up the food in the saved homes, 30 + 12, and does not use the saved total of
    // 7.
    EXPECT_EQ(menu->cornAmountText->text, " x 42");
    EXPECT_EQ(menu->goldCornAmountText->text, " 3/30");
    EXPECT_EQ(player.totalCornAmount, 7) << "the saved balance is held until the next change";
}

TEST_F(LoadGameTest, SavedSettingsAreAppliedAndTheInterfaceScaleWaitsForTheScaler) {
    game.WriteSave(Record());
    game.EnterMenu();
    EXPECT_FLOAT_EQ(settings->curVeiwDistance, 0.8f);
    EXPECT_EQ(settings->curLanguage, 1);
    EXPECT_EQ(game.world->GetSystem<engine::GraphicsQuality>().globalTextureMipmapLimit, 2);
    EXPECT_FLOAT_EQ(game.world->GetSystem<engine::AudioSystem>().masterVolume(), 0.4f);
    EXPECT_EQ(LanguageTint(1), settings->pressedColor);
    // The button that was not chosen keeps the default colour.
    EXPECT_EQ(LanguageTint(0), engine::Color{});

    // Frames pass with no scaler in place; the saved scale must outlast them and not be dropped.
    game.world.Step(3);
    engine::CanvasScale& scaler = GiveSettingsAScaler();
    EXPECT_EQ(scaler.designResolution, engine::Vector2(800, 600)) << "not before the next frame";
    // Assigning the scaler changes nothing by itself. The waiting scale is applied when the next
    // frame runs.
    game.world.Step();
    EXPECT_EQ(scaler.designResolution, engine::Vector2(1000, 700));
}

TEST_F(LoadGameTest, ChangedSettingsGoIntoTheNextSaveFromMenuAndGameScene) {
    game.WriteSave(Record());
    game.EnterMenu();
    // The window's fields are written directly, with no call to tell the player manager, so the
    // save has to read them when it is made.
    settings->curSound = 0.9f;
    settings->curLanguage = 0;
    player.SaveGame();
    EXPECT_FLOAT_EQ(game.ReadSave().curSound, 0.9f);
    EXPECT_EQ(game.ReadSave().curLanguage, 0);

    // This load reads the file just saved. The sound of 0.9 set in the menu and the untouched view
    // distance of 0.8 must therefore come through the second save as well.
    game.LoadGameScene("Main", {{30, 100}, {12, 40}});
    settings->curGraphic = 1;
    settings->curUIScale = 0.75f;
    player.SaveGame();
    const PlayerManager::SaveData saved = game.ReadSave();
    EXPECT_EQ(saved.curGraphic, 1);
    EXPECT_FLOAT_EQ(saved.curUIScale, 0.75f);
    EXPECT_FLOAT_EQ(saved.curSound, 0.9f);
    EXPECT_FLOAT_EQ(saved.curViewDistance, 0.8f);
}

TEST_F(LoadGameTest, AFirstRunSpeaksRussianToRussianUkrainianAndBelarusianDevices) {
    struct Case {
        engine::DeviceLanguage system;
        int language;
    };
    // No save is ever written here, so each pass through the menu is a first run even though the
    // rows share one world.
    for (const Case c : {Case{engine::DeviceLanguage::Russian, 1}, Case{engine::DeviceLanguage::Ukrainian, 1},
                         Case{engine::DeviceLanguage::Belarusian, 1}, Case{engine::DeviceLanguage::English, 0},
                         Case{engine::DeviceLanguage::German, 0}}) {
        SCOPED_TRACE(engine::ToString(c.system));
        game.world->application().SetDeviceLanguage(c.system);
        // Starting from the other language, 0 for an expected 1 and 1 for an expected 0, keeps a
        // load that leaves the field alone from passing.
        settings->curLanguage = 1 - c.language;
        game.EnterMenu();
        EXPECT_FALSE(player.haveData);
        EXPECT_EQ(settings->curLanguage, c.language);
        EXPECT_EQ(LanguageTint(c.language), settings->pressedColor);
        // Finding no save still completes the load; until that happens a pause writes nothing.
        EXPECT_TRUE(player.dataLoadComplete);
    }
}

TEST_F(LoadGameTest, ALegacyChildFlagStartsTheChildAtStageOneAndHidesItsControls) {
    auto& hudBar = game.world->CreateObject("ChildBarOutside");
    auto& callButton = game.world->CreateObject("ChildCall").Attach<engine::Button>();
    WindowGame* hud = WindowGame::Current(game.world.world());
    // The load hides these two controls through the HUD's pointers, so they are set before the
    // menu is entered.
    hud->childBarOutside = &hudBar;
    hud->childCallButton = &callButton;
    PlayerManager::SaveData saved = Record();
    saved.haveKid = true;
    game.WriteSave(saved);
    game.EnterMenu();
    EXPECT_EQ(child->childStage, 1);
    EXPECT_FLOAT_EQ(child->curScale, 0.3f);
    EXPECT_FALSE(hudBar.activeFlag());
    EXPECT_FALSE(callButton.sceneObject().activeFlag());
    // Loading turns the flag into a child stage and clears it, so the stage alone describes the
    // child from here on.
    EXPECT_FALSE(player.haveKid);

    game.LoadGameScene("Main", {{30, 100}, {12, 40}});
    player.SaveGame();
    EXPECT_FALSE(game.ReadSave().haveKid) << "the flag is not written back";
}

}  // namespace
