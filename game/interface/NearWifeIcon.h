#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/Scene.h"
#include "game/core/IInitializableUI.h"

namespace engine {
class Image;
}

// Points at the nearest potential mate while the squirrel is looking for one: hidden with a
// mate, inside a hollow, below the level a mate needs, or when the mate is within
// iconDisableDist or behind the squirrel; pinned to the screen's edge when off-screen.
class NearWifeIcon : public engine::Component, public IInitializableUI {
public:
    std::vector<engine::Ref<engine::SceneObject>> wildWifes;
    engine::Ref<engine::Image> img;
    float recalcCooldown = 0;
    float recalcInterval = 1;
    float iconDisableDist = 10;
    float curDistToWife = 0;
    engine::Ref<engine::SceneObject> nearestWife;
    engine::Ref<engine::SceneObject> playerGO;
    std::string curScene;

    // What decides the icon, from one frame's state.
    struct View {
        bool haveWife = false;
        bool insideHouse = false;
        int level = 0;
        int levelRequired = 0;
        engine::Vector3 squirrel{0};
        engine::Vector3 squirrelForward{0, 0, 1};
        engine::Vector3 mate{0};
        float distance = 0;
    };
    // Whether the icon shows for a mate at view.mate, `distance` away.
    bool ShowsFor(const View& view) const;
    // The icon's screen position for a mate projected to `screenPoint`.
    static engine::Vector2 PinToScreen(const engine::Vector3& screenPoint, float width, float height);

    void Visit(engine::FieldVisitor& v) override;
    void OnInitializeUI() override;
    void OnRemove() override;
    void OnFrame() override;
    void OnSceneLoad(const engine::Scene& scene);

private:
    void FindNearest();
    void SetShown(bool shown);
    int subscription_ = 0;
};
