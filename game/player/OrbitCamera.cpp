#include "game/player/OrbitCamera.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/interface/WindowGame.h"
#include "game/player/PlayerMove.h"
#include "game/world/House.h"
#include "game/world/SeasonManager.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

PlayerMove* Squirrel(engine::World& world) {
    PlayerManager* player = Managers::Of(world).playerManager.get();
    return player ? player->playerMove.get() : nullptr;
}

bool Contains(const std::vector<engine::Ref<SceneObject>>& list, const SceneObject& o) {
    return std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.get() == &o; });
}

}  // namespace

void OrbitCamera::Visit(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("treeMaterial", treeMaterial);
    v.Field("treeHitDistance", treeHitDistance);
    v.Field("minCroneAlpha", minCroneAlpha);
    v.Field("maxCroneAlpha", maxCroneAlpha);
    v.Field("homeImage", homeImage);
}

void OrbitCamera::OnFirstFrame() {
    lastHitted_.clear();
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    if (!seasons || seasons->curSeason != SeasonManager::Season::WINTER) StartTask(CrownTask());
    StartTask(HomeIconTask());
}

void OrbitCamera::OnFixedStep() {
    CameraClip();
    FollowRotation();
}

void OrbitCamera::CameraClip() {
    if (!target) return;
    const engine::Transform& aim = target->transform();
    const Vector3 from = transform().position();
    Vector3 next = from + (aim.position() - from) * kFollow;
    if (PlayerMove* squirrel = Squirrel(world())) {
        const Vector3 origin = squirrel->CenterPosition();
        const Vector3 toTarget = aim.position() - origin;
        const auto hits = engine::Physics(world()).RaycastAll(origin, toTarget, engine::Magnitude(toTarget),
                                                              engine::LayerMaskOf(kGroundLayer, kTrunkLayer));
        for (const auto& hit : hits) {
            if (BlocksView(hit.sceneObject(), &squirrel->transform())) {
                next = from + (hit.point - from) * kFollow + aim.forward() * kFollow;
                break;
            }
        }
    }
    transform().SetPosition(next);
}

void OrbitCamera::FollowRotation() {
    if (!target) return;
    const engine::Quaternion from = transform().rotation();
    engine::Quaternion to = target->transform().rotation();
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    transform().SetRotation(glm::normalize(from * (1 - kFollow) + to * kFollow));
}

bool OrbitCamera::BlocksView(const SceneObject& o, const engine::Transform* squirrel) const {
    if (o.layer() == kTrunkLayer) return true;
    return o.layer() == kGroundLayer && !(squirrel && o.transform().IsChildOf(*squirrel));
}

engine::Task OrbitCamera::CrownTask() {
    for (;;) {
        SeeThroughCrowns();
        co_await engine::Seconds(1);
    }
}

void OrbitCamera::SeeThroughCrowns() {
    std::vector<engine::Ref<SceneObject>> found;
    const Vector3 origin = transform().position();
    const Vector3 forward = transform().forward();
    MarkCrowns(origin, forward, false, found);
    // Crowns the camera is inside of are met only from the far side.
    MarkCrowns(origin + forward * treeHitDistance, -forward, true, found);
    for (const auto& old : lastHitted_) {
        if (old && !Contains(found, *old)) Restore(*old);
    }
    lastHitted_ = std::move(found);
}

void OrbitCamera::MarkCrowns(const Vector3& origin, const Vector3& direction, bool fromFarPoint,
                             std::vector<engine::Ref<SceneObject>>& found) {
    if (treeHitDistance <= 0) return;
    const auto hits =
        engine::Physics(world()).RaycastAll(origin, direction, treeHitDistance, engine::LayerMaskOf(kCrownLayer));
    for (const auto& hit : hits) {
        SceneObject& crown = hit.sceneObject();
        if (Contains(found, crown)) continue;
        const float share = hit.distance / treeHitDistance;
        SetCutout(crown, engine::Scalar::Clamp(fromFarPoint ? share : 1 - share, minCroneAlpha, maxCroneAlpha));
        found.emplace_back(&crown);
    }
}

void OrbitCamera::SetCutout(SceneObject& crown, float value) const {
    if (auto* renderer = crown.FindComponent<engine::Renderer>()) renderer->material().SetNumber("_Cutout", value);
}

void OrbitCamera::Restore(SceneObject& crown) const {
    auto* renderer = crown.FindComponent<engine::Renderer>();
    if (!renderer) return;
    const std::string& name = treeMaterial.empty() ? renderer->materialName : treeMaterial;
    renderer->SetCommonMaterial(world().GetSystem<engine::MaterialLibrary>().Get(name));
}

engine::Task OrbitCamera::HomeIconTask() {
    for (;;) {
        UpdateHomeIcon();
        co_await engine::NextFrame();
    }
}

void OrbitCamera::UpdateHomeIcon() {
    if (!homeImage) return;
    const bool wanted = HomeIconWanted();
    if (homeImage->activeFlag() != wanted) homeImage->Activate(wanted);
    if (wanted) PlaceHomeIcon(Managers::Of(world()).playerManager->house->transform().position());
}

bool OrbitCamera::HomeIconWanted() const {
    const WindowGame* hud = WindowGame::Current(world());
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const PlayerMove* squirrel = Squirrel(world());
    if (!hud || !hud->IsShowing() || !player || player->insideHouse || !player->house || !squirrel) return false;
    const engine::Transform& body = squirrel->transform();
    const Vector3 toHome = player->house->transform().position() - body.position();
    return engine::SqrMagnitude(toHome) == 0 || engine::Angle(body.forward(), toHome) < 90;
}

void OrbitCamera::PlaceHomeIcon(const Vector3& home) const {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) camera = FindComponent<engine::Camera>();
    if (!camera) return;
    const auto& screen = world().GetSystem<engine::Screen>();
    const Vector3 p = camera->ProjectToScreen(home);
    homeImage->transform().SetPosition(Vector3(engine::Scalar::Clamp(p.x, 0.0f, static_cast<float>(screen.width())),
                                               engine::Scalar::Clamp(p.y, 0.0f, static_cast<float>(screen.height())),
                                               0.0f));
}
