/*
 * Moves the game camera in two rhythms. The fixed step eases position and rotation towards one
 * aim, computed afresh by CurrentAim as the target's pose, a climbing view or a pose drawn into
 * the room, and pulls the position in where trunks or ground block the line. The frame step fades
 * trunks and rocks that still stand between camera and squirrel. Two tasks started on the first
 * frame handle crown cutouts once a second and the home icon every frame. The squirrel is looked
 * up through the managers at each use, so a scene without one leaves just the plain follow.
 */
#include "game/player/OrbitCamera.h"

#include <algorithm>
#include <array>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerMove.h"
#include "game/player/House.h"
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
    v.Field("climbDistance", climbDistance);
    v.Field("climbDrop", climbDrop);
    v.Field("climbLookAbove", climbLookAbove);
    v.Field("nearTrunk", nearTrunk);
    v.Field("occluderOpacity", occluderOpacity);
    v.Field("fadeSpeed", fadeSpeed);
    v.Field("roomRadius", roomRadius);
    v.Field("roomHeight", roomHeight);
    v.Field("roomLookAhead", roomLookAhead);
}

void OrbitCamera::OnFirstFrame() {
    lastHitted_.clear();
    const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
    // A scene without a season manager counts as not winter and still runs the crown task.
    if (!seasons || seasons->curSeason != SeasonManager::Season::WINTER) StartTask(CrownTask());
    StartTask(HomeIconTask());
}

void OrbitCamera::OnFixedStep() {
    // kFollow is a share per fixed step, so easing belongs here and not in OnFrame, where its
    // speed would follow the frame rate. At 0.3, three steps leave 0.7 * 0.7 * 0.7, about a third,
    // of the way to a resting aim.
    CameraClip();
    FollowRotation();
}

void OrbitCamera::OnFrame() { FadeOccluders(time().frameTime()); }

OrbitCamera::Aim OrbitCamera::CurrentAim() const {
    Aim aim;
    if (target) aim = {target->transform().position(), target->transform().rotation()};
    // ClimbAim replaces the aim only when it returns true. The room limit is therefore skipped on
    // a trunk and otherwise works on the target's pose.
    if (!ClimbAim(aim)) KeepInRoom(aim);
    return aim;
}

void OrbitCamera::JumpToAim() {
    const Aim aim = CurrentAim();
    transform().SetPose(aim.position, aim.rotation);
}

void OrbitCamera::KeepInRoom(Aim& aim) const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const PlayerMove* squirrel = Squirrel(world());
    if (!player || !player->insideHouse || !player->house || !player->house->houseEnter || !squirrel) return;
    // The room is the interior that holds the home's inside point.
    const engine::Transform* room = player->house->houseEnter->transform().parent();
    if (!room) return;
    const Vector3 centre = room->position();
    const Vector3 from = squirrel->CenterPosition();
    // The ceiling applies even when the aim is already within the radius; in that case the
    // target's rotation is kept.
    aim.position.y = std::min(aim.position.y, centre.y + roomHeight);
    const auto inside = [&](const Vector3& p) {
        const engine::Vector2 off(p.x - centre.x, p.z - centre.z);
        return glm::dot(off, off) <= roomRadius * roomRadius;
    };
    if (inside(aim.position)) return;
    // Draw the aim in across the floor, along its line from the squirrel, until it is inside;
    // its height stays, so the camera looks down on the squirrel from close to the wall.
    const Vector3 reach(aim.position.x - from.x, 0, aim.position.z - from.z);
    // lo is the largest share of the reach found inside, hi the smallest found outside. Starting
    // lo at 0 takes the squirrel itself to be inside the room.
    float lo = 0, hi = 1;
    // Twelve halvings narrow the share to 1/4096 of the reach. With the squirrel on the axis,
    // radius 3.3 and an aim 6 out, 0.5 is inside (3), 0.75 outside (4.5), 0.625 outside (3.75),
    // and lo closes in on 0.55 from below. Using lo rather than hi keeps the result inside.
    for (int i = 0; i < 12; ++i) {
        const float mid = (lo + hi) / 2;
        (inside(from + reach * mid) ? lo : hi) = mid;
    }
    aim.position = Vector3(from.x + reach.x * lo, aim.position.y, from.z + reach.z * lo);
    // So close, the target's own tilt would look over the squirrel: look at the floor just
    // ahead of it instead.
    aim.rotation = engine::Quat::RotationFacing(from + squirrel->transform().forward() * roomLookAhead - aim.position);
}

bool OrbitCamera::ClimbAim(Aim& aim) const {
    const PlayerMove* squirrel = Squirrel(world());
    if (!squirrel || !squirrel->treeClimbEnabled) return false;
    // On a trunk the squirrel's up is the bark's normal and its forward runs up the trunk,
    // which would put a target carried behind it underneath it.
    Vector3 out = squirrel->transform().up();
    out.y = 0;
    // The squared length of the up vector's flat part: 0.25 means length 0.5, a tilt of 30 degrees
    // from upright. Returning here also keeps a near-zero vector out of the normalisation below.
    if (engine::SqrMagnitude(out) < 0.25f) return false;  // still upright at the trunk's foot
    out = engine::Normalized(out);
    const Vector3 centre = squirrel->CenterPosition();
    // With the default distances, a squirrel at (0, 10, 0) on bark facing +x puts the camera at
    // (7, 9, 0), looking at (0, 13, 0).
    aim.position = centre + out * climbDistance - engine::Vec3::up * climbDrop;
    aim.rotation = engine::Quat::RotationFacing(centre + engine::Vec3::up * climbLookAbove - aim.position);
    return true;
}

void OrbitCamera::CameraClip() {
    if (!target) return;
    const Aim aim = CurrentAim();
    const Vector3 from = transform().position();
    // This unblocked step is the fallback; a blocking hit below replaces it with a step towards
    // the hit point.
    Vector3 next = from + (aim.position - from) * kFollow;
    if (PlayerMove* squirrel = Squirrel(world())) {
        const Vector3 origin = squirrel->CenterPosition();
        const Vector3 toTarget = aim.position - origin;
        // The ray runs to the aim, not to the camera's present place, so the camera starts to pull
        // in before it reaches the obstacle. The extra push along the aim's forward moves it off
        // the surface that was hit, towards the view.
        if (const engine::RayHit* hit = FirstBlocking(origin, toTarget, squirrel->transform()))
            next = from + (hit->point - from) * kFollow + aim.rotation * engine::Vec3::forward * kFollow;
    }
    transform().SetPosition(next);
}

const engine::RayHit* OrbitCamera::FirstBlocking(const Vector3& origin, const Vector3& toTarget,
                                                 const engine::Transform& squirrel) {
    const engine::Physics physics(world());
    // Limiting the ray to the aim's distance keeps things behind the camera's goal from counting.
    const float distance = engine::Magnitude(toTarget);
    const engine::LayerSet mask = engine::LayerMaskOf(kGroundLayer, kTrunkLayer);
    const std::size_t n = physics.CastRayAll(origin, toTarget, clipHits_, distance, mask);
    // The first match is returned, so it is the nearest only as long as the hits come ordered by
    // distance. The pointer leads into clipHits_ or clipOverflow_ and holds until the next call.
    for (std::size_t i = 0; i < n; ++i) {
        if (BlocksView(clipHits_[i], &squirrel)) return &clipHits_[i];
    }
    // A buffer that was not filled held every hit, so the answer is final. Exactly 16 hits may
    // mean that more were cut off.
    if (n < clipHits_.size()) return nullptr;
    // More colliders along the line than the buffer holds: look at all of them.
    clipOverflow_ = physics.CastRayAll(origin, toTarget, distance, mask);
    for (const engine::RayHit& hit : clipOverflow_) {
        if (BlocksView(hit, &squirrel)) return &hit;
    }
    return nullptr;
}

void OrbitCamera::FollowRotation() {
    if (!target) return;
    const engine::Quaternion from = transform().rotation();
    engine::Quaternion to = CurrentAim().rotation;
    // A quaternion and its negative are the same rotation. Without the flip, the blend below could
    // turn the camera the long way round.
    if (glm::dot(from, to) < 0) to = -to;  // the short way round
    transform().SetRotation(glm::normalize(from * (1 - kFollow) + to * kFollow));
}

bool OrbitCamera::BlocksView(const engine::RayHit& hit, const engine::Transform* squirrel) const {
    const SceneObject& o = hit.sceneObject();
    // The distance is measured from the squirrel's centre. With nearTrunk at 2.5, a trunk at 2 is
    // left to FadeOccluders while one at 3 pulls the camera in.
    if (o.layer() == kTrunkLayer) return hit.distance >= nearTrunk;
    return o.layer() == kGroundLayer && !(squirrel && o.transform().IsChildOf(*squirrel));
}

void OrbitCamera::FadeOccluders(float seconds) {
    // What stands in the way changes slowly against the frame rate: it is looked for a few
    // times a second, while the fading itself runs every frame.
    sinceOccluderQuery_ += seconds;
    // The counter starts at the full interval, so the first frame already queries; after that
    // about 20 queries run each second.
    if (sinceOccluderQuery_ >= kOccluderQueryInterval) {
        sinceOccluderQuery_ = 0;
        FindOccluders();
    }
    const float step = fadeSpeed * seconds;
    // A renderer stays listed until it is back at full opacity, even after it has left between_;
    // dropping it sooner would leave it half faded. At a fadeSpeed of 5, going from 1 to 0.3 takes
    // 0.14 seconds.
    std::erase_if(faded_, [&](const engine::Ref<engine::Renderer>& ref) {
        engine::Renderer* r = ref.get();
        if (!r) return true;
        const bool hides = std::any_of(between_.begin(), between_.end(), [&](const auto& b) { return b.get() == r; });
        r->opacity = engine::Scalar::StepTowards(r->opacity, hides ? occluderOpacity : 1.0f, step);
        return !hides && r->opacity >= 1;
    });
}

void OrbitCamera::FindOccluders() {
    // Cleared before the squirrel check, so that without a squirrel everything faded returns to
    // opaque.
    between_.clear();
    const PlayerMove* squirrel = Squirrel(world());
    if (!squirrel) return;
    // From the squirrel out: the camera may stand inside a faded trunk, and a ray does not
    // meet a shape from within.
    const Vector3 origin = squirrel->CenterPosition();
    // Uses the camera's actual position, unlike FirstBlocking: what matters here is what covers
    // the squirrel now.
    const Vector3 toCamera = transform().position() - origin;
    std::array<engine::RayHit, 16> hits;
    const std::size_t n = engine::Physics(world()).CastRayAll(origin, toCamera, hits, engine::Magnitude(toCamera),
                                                              engine::LayerMaskOf(kGroundLayer, kTrunkLayer),
                                                              engine::TriggerQuery::Ignore);
    for (std::size_t i = 0; i < n; ++i) {
        SceneObject& o = hits[i].sceneObject();
        if (!Occludes(o, squirrel->transform())) continue;
        auto* renderer = o.FindComponent<engine::Renderer>();
        if (std::any_of(between_.begin(), between_.end(), [&](const auto& b) { return b.get() == renderer; })) continue;
        between_.emplace_back(renderer);
        // A renderer listed twice would be stepped twice a frame and fade at double speed.
        if (std::none_of(faded_.begin(), faded_.end(), [&](const auto& r) { return r.get() == renderer; }))
            faded_.emplace_back(renderer);
    }
}

bool OrbitCamera::Occludes(const SceneObject& o, const engine::Transform& squirrel) const {
    // The ground itself never fades; rocks and trunks with a visible shape do.
    if (o.FindComponent<engine::TerrainCollider>() || o.transform().IsChildOf(squirrel)) return false;
    const auto* renderer = o.FindComponent<engine::Renderer>();
    return renderer && !renderer->mesh.empty();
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
    // Crowns met last time but not in either pass now get their common material back; refs that
    // have emptied are skipped.
    for (const auto& old : lastHitted_) {
        if (old && !Contains(found, *old)) Restore(*old);
    }
    lastHitted_ = std::move(found);
}

void OrbitCamera::MarkCrowns(const Vector3& origin, const Vector3& direction, bool fromFarPoint,
                             std::vector<engine::Ref<SceneObject>>& found) {
    // The distance is the divisor for the share below, so zero must stop here.
    if (treeHitDistance <= 0) return;
    const auto hits =
        engine::Physics(world()).CastRayAll(origin, direction, treeHitDistance, engine::LayerMaskOf(kCrownLayer));
    for (const auto& hit : hits) {
        SceneObject& crown = hit.sceneObject();
        // A crown met in the forward pass keeps that pass's value when the backward pass meets it
        // too.
        if (Contains(found, crown)) continue;
        // Both directions come to 1 - d / treeHitDistance, with d measured from the camera. At 60,
        // a hit 39 ahead gives 1 - 0.65 = 0.35; from the far point the same spot is at 21, which
        // gives 0.35 directly. The default limits then hold the value between 0.3 and 0.4.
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
    // HomeIconWanted has already checked the player manager and its house, so neither is tested
    // again.
    if (wanted) PlaceHomeIcon(Managers::Of(world()).playerManager->house->transform().position());
}

bool OrbitCamera::HomeIconWanted() const {
    const IGameScreen* screen = IGameScreen::Of(world());
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    const PlayerMove* squirrel = Squirrel(world());
    if (!screen || !screen->HudShown() || !player || player->insideHouse || !player->house || !squirrel) return false;
    const engine::Transform& body = squirrel->transform();
    const Vector3 toHome = player->house->transform().position() - body.position();
    // A zero vector has no direction to measure, so standing exactly on the home counts as facing
    // it. The angle is taken from the squirrel's body, not from the camera.
    return engine::SqrMagnitude(toHome) == 0 || engine::Angle(body.forward(), toHome) < 90;
}

void OrbitCamera::PlaceHomeIcon(const Vector3& home) const {
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) camera = FindComponent<engine::Camera>();
    if (!camera) return;
    const auto& screen = world().GetSystem<engine::Screen>();
    const Vector3 p = camera->ProjectToScreen(home);
    // A home outside the view keeps its icon at the edge: on a screen 1920 wide, an x of 2100
    // becomes 1920.
    homeImage->transform().SetPosition(Vector3(engine::Scalar::Clamp(p.x, 0.0f, static_cast<float>(screen.width())),
                                               engine::Scalar::Clamp(p.y, 0.0f, static_cast<float>(screen.height())),
                                               0.0f));
}
