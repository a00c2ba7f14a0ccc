/*
 * Places an icon on the screen over the closest mate in the "Main" scene. Loading a scene rebuilds
 * the list of mates and the player reference; each frame then checks the player's state, refreshes
 * the nearest mate at intervals, and asks ShowsFor whether the icon is visible. A visible icon is
 * moved to the mate's projected position, held within the screen. The scene subscription made in
 * OnInitializeUI lasts until OnRemove.
 */
#include "game/interface/NearWifeIcon.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Image.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"

namespace {

constexpr const char* kMateScene = "Main";
constexpr const char* kMateType = "OutsideWife";

}  // namespace

void NearWifeIcon::Visit(engine::FieldVisitor& v) {
    v.Field("recalcInterval", recalcInterval);
    v.Field("iconDisableDist", iconDisableDist);
}

void NearWifeIcon::OnInitializeUI() {
    img = FindComponent<engine::Image>();
    subscription_ = world().scenes().SubscribeSceneLoaded(
        [this](const engine::Scene& scene, engine::LoadMode) { OnSceneLoad(scene); });
}

// An id of 0 means not subscribed, so a second call does nothing. The callback captures this and
// must not outlive the component.
void NearWifeIcon::OnRemove() {
    if (subscription_ != 0) world().scenes().UnsubscribeSceneLoaded(subscription_);
    subscription_ = 0;
}

void NearWifeIcon::OnSceneLoad(const engine::Scene& scene) {
    // Everything from the previous scene is cleared before the name check, so a scene other than
    // kMateScene leaves no mates or player behind.
    curScene = scene.name;
    wildWifes.clear();
    nearestWife = nullptr;
    playerGO = nullptr;
    if (curScene != kMateScene) return;
    for (engine::SceneObject* ai : world().FindAllTagged("AI")) {
        ai->VisitHierarchy(true, [this](const engine::SceneObject& object) {
            for (const auto& component : object.components()) {
                if (component->typeName() == kMateType) {
                    wildWifes.emplace_back(&component->sceneObject());
                    // One matching component is enough; going on could list the same object twice.
                    break;
                }
            }
            return true;
        });
    }
    std::vector<engine::SceneObject*> players = world().FindAllTagged("Player");
    playerGO = players.empty() ? nullptr : players.front();
}

// A mate exactly iconDisableDist away is still hidden. The dot product's sign tells front from
// back: facing (0, 0, 1), a mate at offset (5, 0, 20) shows, while one at (5, 0, -20) or exactly
// to the side does not.
bool NearWifeIcon::ShowsFor(const View& view) const {
    if (view.haveWife || view.insideHouse || view.level < view.levelRequired) return false;
    if (view.distance <= iconDisableDist) return false;
    const engine::Vector3 toMate = view.mate - view.squirrel;
    // A zero vector cannot be normalised, so without a usable direction the icon shows.
    if (glm::length(toMate) == 0 || glm::length(view.squirrelForward) == 0) return true;
    return glm::dot(glm::normalize(toMate), glm::normalize(view.squirrelForward)) > 0;
}

// Depth is dropped and each axis is clamped separately: on a 1920 by 1080 screen, (2100, -40)
// becomes (1920, 0).
engine::Vector2 NearWifeIcon::PinToScreen(const engine::Vector3& p, float width, float height) {
    return {std::clamp(p.x, 0.0f, width), std::clamp(p.y, 0.0f, height)};
}

// Needs a valid playerGO, which OnFrame checks first. Mates that no longer exist are skipped, and
// on equal distances the first in the list wins. If none is left, nearestWife stays null.
void NearWifeIcon::FindNearest() {
    recalcCooldown = 0;
    float best = std::numeric_limits<float>::max();
    nearestWife = nullptr;
    const engine::Vector3 from = playerGO->transform().position();
    for (const auto& mate : wildWifes) {
        if (!mate) continue;
        const float d = glm::distance(from, mate->transform().position());
        if (d < best) {
            best = d;
            nearestWife = mate;
        }
    }
    curDistToWife = best;
}

void NearWifeIcon::SetShown(bool shown) {
    if (img && img->enabled() != shown) img->SetEnabled(shown);
}

void NearWifeIcon::OnFrame() {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player || player->haveWife || curScene != kMateScene || !playerGO || player->insideHouse ||
        wildWifes.empty() || player->level < player->levelRequiredForWife) {
        SetShown(false);
        return;
    }
    SetShown(true);
    // The search runs once per recalcInterval, or at once when there is no nearest mate. Between
    // searches curDistToWife keeps its old value, while the positions used for the direction and
    // the projection are read every frame.
    if (recalcCooldown < recalcInterval && nearestWife)
        recalcCooldown += time().frameTime();
    else
        FindNearest();
    if (!nearestWife) return;
    // haveWife and insideHouse keep their false defaults, because the check at the top has already
    // returned when either is true.
    View view;
    view.level = player->level;
    view.levelRequired = player->levelRequiredForWife;
    view.squirrel = playerGO->transform().position();
    view.squirrelForward = playerGO->transform().forward();
    view.mate = nearestWife->transform().position();
    view.distance = curDistToWife;
    const bool shown = ShowsFor(view);
    SetShown(shown);
    engine::Camera* camera = engine::Camera::main(world());
    if (!shown || !camera) return;
    const engine::Screen& screen = world().GetSystem<engine::Screen>();
    // Aims two units above the mate's position rather than at its origin.
    const engine::Vector3 p = camera->ProjectToScreen(view.mate + engine::Vector3(0, 2, 0));
    const engine::Vector2 at = PinToScreen(p, static_cast<float>(screen.width()), static_cast<float>(screen.height()));
    transform().SetPosition({at.x, at.y, transform().position().z});
}
