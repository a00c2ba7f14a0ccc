#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Transform;
}

// The main camera of a game scene: eases towards a target point the squirrel carries,
// pulls in front of trunks and ground between them, makes tree crowns ahead see-through and
// keeps the HUD's home icon on the squirrel's last home.
class OrbitCamera : public engine::Component {
public:
    static constexpr int kGroundLayer = 8;
    static constexpr int kCrownLayer = 10;
    static constexpr int kTrunkLayer = 14;
    static constexpr float kFollow = 0.3f;

    engine::Ref<engine::SceneObject> target;
    // Name of the crowns' shared material, put back when a crown stops being see-through;
    // empty: the crown's own material name.
    std::string treeMaterial;
    float treeHitDistance = 60;
    float minCroneAlpha = 0.3f;
    float maxCroneAlpha = 0.4f;
    // The HUD's home icon (the window manager's home image), bound by the scene.
    engine::Ref<engine::SceneObject> homeImage;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFixedStep() override;

    void CameraClip();
    // One see-through pass over the crowns ahead.
    void SeeThroughCrowns();
    void UpdateHomeIcon();

    const std::vector<engine::Ref<engine::SceneObject>>& lastHitted() const { return lastHitted_; }

private:
    engine::Task CrownTask();
    engine::Task HomeIconTask();
    void FollowRotation();
    bool BlocksView(const engine::SceneObject& o, const engine::Transform* squirrel) const;
    void MarkCrowns(const engine::Vector3& origin, const engine::Vector3& direction, bool fromFarPoint,
                    std::vector<engine::Ref<engine::SceneObject>>& found);
    void SetCutout(engine::SceneObject& crown, float value) const;
    void Restore(engine::SceneObject& crown) const;
    bool HomeIconWanted() const;
    void PlaceHomeIcon(const engine::Vector3& home) const;

    std::vector<engine::Ref<engine::SceneObject>> lastHitted_;
};
