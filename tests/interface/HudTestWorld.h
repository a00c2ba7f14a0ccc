#pragma once

// The squirrel world of the action tests with the HUD's block screen: the HUD, the window
// manager's full-screen panel, the caption panel, the advice panel, a main camera and the
// orbit camera's target. Time runs in frames of 0.01 s, the block screen's fade step.

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/interface/WindowGame.h"
#include "game/player/OrbitCamera.h"
#include "tests/actions/ActionsTestWorld.h"

namespace interface_test {

using actions_test::ActionsTestWorld;
using engine::Vector3;
using Pause = PlayerManager::ActionPauseType;
using Season = SeasonManager::Season;

// The block screen as seen at the end of one frame.
struct BlockFrame {
    float alpha;
    bool panelShown;
    bool blockScreenOn;
    bool sleeping;
    int health;
};

class HudTestWorld : public ActionsTestWorld {
public:
    static constexpr double kFrame = 0.01;
    static constexpr const char* kSummerScene = "Plain";
    static constexpr const char* kWinterScene = "Second";

    HudTestWorld() {
        seasons = Managers::seasonManager.get();
        seasons->seasonScenes = {kSummerScene, kWinterScene};
        BuildHud();
        BuildCameras();
    }

    // Steps until the block screen is off (at most `limit` seconds), one sample per frame.
    std::vector<BlockFrame> RunBlockScreen(double limit = 10) {
        std::vector<BlockFrame> frames;
        for (double t = 0; hud->blockScreenOn && t < limit; t += kFrame) {
            world.Step(1, kFrame);
            frames.push_back(Sample());
        }
        return frames;
    }

    BlockFrame Sample() const {
        return {panel->color.a, panel->gameObject().activeSelf(), hud->blockScreenOn,
                player->sleeping, player->curHealth};
    }

    bool CaptionShown() const { return caption->activeSelf(); }
    bool AdviceShown() const { return advice->activeSelf(); }

    // Keeps the managers and the HUD through a single-mode scene load.
    void KeepThroughSceneLoads() {
        world->DontDestroyOnLoad(*managersObject);
        world->DontDestroyOnLoad(*canvas);
    }

    // Steps until the background load has finished; the names of the scenes that loaded.
    std::vector<std::string> FinishSceneLoad() {
        std::vector<std::string> loaded;
        const int subscription = world->scenes().SubscribeSceneLoaded(
            [&loaded](const engine::Scene& scene, engine::LoadSceneMode) {
                loaded.push_back(scene.name);
            });
        for (int i = 0; i < 100 && world->scenes().loading(); ++i)
            world.Step(1, kFrame);
        world->scenes().UnsubscribeSceneLoaded(subscription);
        return loaded;
    }

    SeasonManager* seasons = nullptr;
    engine::GameObject* canvas = nullptr;
    WindowGame* hud = nullptr;
    engine::Image* panel = nullptr;
    engine::GameObject* caption = nullptr;
    engine::GameObject* advice = nullptr;
    engine::Camera* camera = nullptr;
    engine::GameObject* cameraTarget = nullptr;

private:
    void BuildHud() {
        canvas = &world->CreateGameObject("Canvas");
        auto& hudObject = world->CreateGameObject("WindowGame", &canvas->transform());
        hud = &hudObject.AddComponent<WindowGame>();
        windows->windowGame = hud;
        windows->windowGameObject = &hudObject;
        panel = &world->CreateGameObject("BlockScreen", &canvas->transform())
                     .AddComponent<engine::Image>();
        panel->gameObject().SetActive(false);
        windows->blockScreen = panel;
        caption = &world->CreateGameObject("BlockScreenCaption", &hudObject.transform());
        caption->SetActive(false);
        hud->blockScreenText =
            &world->CreateGameObject("Text", &caption->transform()).AddComponent<engine::Text>();
        advice = &world->CreateGameObject("BlockAdvice", &hudObject.transform());
        advice->SetActive(false);
        hud->blockAdviceObj = advice;
    }

    void BuildCameras() {
        auto& cameraObject = world->CreateGameObject("MainCameraView");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.AddComponent<engine::Camera>();
        cameraTarget = &world->CreateGameObject("CameraTarget");
        cameraTarget->transform().SetPosition(Vector3(7, 8, 9));
        // Only its target is read; the camera's own behaviour stays off.
        auto& orbitObject = world->CreateGameObject("OrbitCamera");
        orbitObject.SetActive(false);
        auto& orbit = orbitObject.AddComponent<OrbitCamera>();
        orbit.target = cameraTarget;
        player->orbitCamera = &orbit;
    }
};

}  // namespace interface_test
