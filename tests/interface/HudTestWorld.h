#pragma once

// The squirrel world of the action tests with the HUD's block screen: the HUD, the window
// manager's full-screen panel, the caption panel, the advice panel, a main camera and the
// orbit camera's target. Time runs in frames of 0.01 s, the block screen's fade step.

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/SceneLoader.h"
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
        return {panel->color.a, panel->sceneObject().activeFlag(), hud->blockScreenOn, player->sleeping,
                player->curHealth};
    }

    bool CaptionShown() const { return caption->activeFlag(); }
    bool AdviceShown() const { return advice->activeFlag(); }

    // Keeps the managers and the HUD through a single-mode scene load.
    void KeepThroughSceneLoads() {
        world->KeepAcrossLoads(*managersObject);
        world->KeepAcrossLoads(*canvas);
    }

    // Steps until the background load has finished; the names of the scenes that loaded.
    std::vector<std::string> FinishSceneLoad() {
        std::vector<std::string> loaded;
        const int subscription = world->scenes().SubscribeSceneLoaded(
            [&loaded](const engine::Scene& scene, engine::LoadMode) { loaded.push_back(scene.name); });
        for (int i = 0; i < 100 && world->scenes().loading(); ++i) world.Step(1, kFrame);
        world->scenes().UnsubscribeSceneLoaded(subscription);
        return loaded;
    }

    engine::SceneObject* canvas = nullptr;
    engine::Image* panel = nullptr;
    engine::SceneObject* caption = nullptr;
    engine::SceneObject* advice = nullptr;
    engine::Camera* camera = nullptr;
    engine::SceneObject* cameraTarget = nullptr;

private:
    void BuildHud() {
        canvas = &world->CreateObject("Canvas");
        AddHud(canvas);
        auto& hudObject = hud->sceneObject();
        windows->windowGameObject = &hudObject;
        panel = &world->CreateObject("BlockScreen", &canvas->transform()).Attach<engine::Image>();
        panel->sceneObject().Activate(false);
        windows->blockScreen = panel;
        caption = &world->CreateObject("BlockScreenCaption", &hudObject.transform());
        caption->Activate(false);
        hud->blockScreenText = &world->CreateObject("Text", &caption->transform()).Attach<engine::Text>();
        advice = &world->CreateObject("BlockAdvice", &hudObject.transform());
        advice->Activate(false);
        hud->blockAdviceObj = advice;
    }

    void BuildCameras() {
        auto& cameraObject = world->CreateObject("MainCameraView");
        cameraObject.SetTag("MainCamera");
        camera = &cameraObject.Attach<engine::Camera>();
        cameraTarget = &world->CreateObject("CameraTarget");
        cameraTarget->transform().SetPosition(Vector3(7, 8, 9));
        // Only its target is read; the camera's own behaviour stays off.
        auto& orbitObject = world->CreateObject("OrbitCamera");
        orbitObject.Activate(false);
        auto& orbit = orbitObject.Attach<OrbitCamera>();
        orbit.target = cameraTarget;
        player->orbitCamera = &orbit;
    }
};

}  // namespace interface_test
