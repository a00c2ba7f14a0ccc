#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/physics/RayHit.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

// The main camera of a game scene: eases towards a target point the squirrel carries,
// pulls in front of trunks and ground between them, makes tree crowns ahead see-through and
// keeps the HUD's home icon on the squirrel's last home. On a trunk it stands out from the
// bark and looks up past the squirrel; trunks and rocks between it and the squirrel fade.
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
    // While the squirrel climbs: how far out from the trunk and how far below the squirrel
    // the camera stands, and how far above the squirrel the point it looks at lies.
    float climbDistance = 7;
    float climbDrop = 1;
    float climbLookAbove = 3;
    // A trunk nearer the squirrel's centre than this does not pull the camera in (it would
    // put the lens against the fur); it fades instead.
    float nearTrunk = 2.5f;
    // Opacity of a trunk or rock between the camera and the squirrel, and how fast
    // (opacity per second) it fades out and back.
    float occluderOpacity = 0.3f;
    float fadeSpeed = 5;
    // Inside a home the camera keeps within the room: within this radius of the room's
    // axis and this height above its floor; drawn in, it looks at the floor this far ahead
    // of the squirrel.
    float roomRadius = 3.3f;
    float roomHeight = 2.6f;
    float roomLookAhead = 2.5f;

    void Visit(engine::FieldVisitor& v) override;
    void OnFirstFrame() override;
    void OnFixedStep() override;
    void OnFrame() override;

    void CameraClip();
    // One see-through pass over the crowns ahead.
    void SeeThroughCrowns();
    void UpdateHomeIcon();
    // Moves the opacity of what stands between the camera and the squirrel towards
    // occluderOpacity, and of what no longer does back towards 1, by `seconds` of fading.
    void FadeOccluders(float seconds);

    // Where the camera is heading and how it turns: the target's pose, or on a trunk the
    // climbing view.
    struct Aim {
        engine::Vector3 position{0};
        engine::Quaternion rotation{1, 0, 0, 0};
    };
    Aim CurrentAim() const;
    // Puts the camera where it is heading at once (entering and leaving a home).
    void JumpToAim();

    const std::vector<engine::Ref<engine::SceneObject>>& lastHitted() const { return lastHitted_; }
    // Renderers faded now or on their way back to opaque.
    const std::vector<engine::Ref<engine::Renderer>>& faded() const { return faded_; }

private:
    engine::Task CrownTask();
    engine::Task HomeIconTask();
    void FollowRotation();
    bool ClimbAim(Aim& aim) const;
    void KeepInRoom(Aim& aim) const;
    bool BlocksView(const engine::RayHit& hit, const engine::Transform* squirrel) const;
    // The nearest hit between the squirrel and the camera's aim that blocks the view, or null.
    const engine::RayHit* FirstBlocking(const engine::Vector3& origin, const engine::Vector3& toTarget,
                                        const engine::Transform& squirrel);
    bool Occludes(const engine::SceneObject& o, const engine::Transform& squirrel) const;
    void MarkCrowns(const engine::Vector3& origin, const engine::Vector3& direction, bool fromFarPoint,
                    std::vector<engine::Ref<engine::SceneObject>>& found);
    void SetCutout(engine::SceneObject& crown, float value) const;
    void Restore(engine::SceneObject& crown) const;
    bool HomeIconWanted() const;
    void PlaceHomeIcon(const engine::Vector3& home) const;

    std::vector<engine::Ref<engine::SceneObject>> lastHitted_;
    void FindOccluders();

    static constexpr float kOccluderQueryInterval = 0.05f;
    std::vector<engine::Ref<engine::Renderer>> faded_;
    std::vector<engine::Ref<engine::Renderer>> between_;  // found by the last query
    float sinceOccluderQuery_ = kOccluderQueryInterval;
    std::array<engine::RayHit, 16> clipHits_{};
    std::vector<engine::RayHit> clipOverflow_;
};
