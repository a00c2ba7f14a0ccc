/*
 * A task waits for the quest HUD, collects the marker images from their panel, then places them
 * every frame while the player is outside a house. Marker k belongs to house k in the player's
 * list, so the image and rectangle lists must keep the same order. Entering a house completes the
 * quest; that and cancelling both switch the markers off.
 */
#include "game/quests/FindHome.h"

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRect.h"
#include "game/player/PlayerManager.h"
#include "game/quests/QuestHud.h"
#include "game/player/House.h"
#include "game/world/WorldContext.h"

namespace {

// The panel may be hidden, which the world's name lookup does not see.
engine::SceneObject* FindPanel(const engine::World& world) {
    engine::SceneObject* found = nullptr;
    world.ForEachObject(true, [&found](const engine::SceneObject& o) {
        if (o.name() != FindHome::kMarkersPanel || o.destroyPending()) return true;
        // The walk hands out const objects, but the caller has to activate the panel.
        found = const_cast<engine::SceneObject*>(&o);
        return false;
    });
    return found;
}

void SetMarker(engine::Image& marker, bool enabled) {
    // UpdateMarkers calls this for each marker every frame, so an unchanged state is not set
    // again.
    if (marker.enabled() != enabled) marker.SetEnabled(enabled);
}

}  // namespace

void FindHome::Init() {
    Begin(0, 1);
    StartTask(Home());
}

bool FindHome::IsSatisfies() {
    const PlayerManager* player = Player();
    return player && !player->house;
}

void FindHome::EventAction(QuestEvent e, int, int) {
    if (e != QuestEvent::HOUSE_ENTER) return;
    curQuestProgress_ = neededQuestProgress_;
    HideMarkers();
    // The task must stop as well, or its next update could switch the markers back on.
    StopAllTasks();
    Complete(kReward);
}

void FindHome::OnCancel() { HideMarkers(); }

engine::Task FindHome::Home() {
    while (!QuestHud::Showing(world())) co_await engine::NextFrame();
    TakeMarkers();
    for (;;) {
        const PlayerManager* player = Player();
        // Inside a house the markers keep their last state and position.
        if (QuestHud::Showing(world()) && player && !player->insideHouse) UpdateMarkers(player);
        co_await engine::NextFrame();
    }
}

void FindHome::TakeMarkers() {
    engine::SceneObject* panel = FindPanel(world());
    homeImagesPanel = panel;
    homeImages.clear();
    markerRects_.clear();
    if (!panel) return;
    for (engine::Image* marker : panel->FindAllInChildren<engine::Image>(true)) {
        homeImages.emplace_back(marker);
        markerRects_.emplace_back(marker->uiRect());
        SetMarker(*marker, true);
    }
    panel->Activate(true);
}

void FindHome::UpdateMarkers(const PlayerManager* player) {
    const engine::Transform* squirrel = WorldContext(world()).Player();
    const engine::Camera* camera = engine::Camera::main(world());
    // What every marker needs, once a frame.
    const engine::Vector3 from = squirrel ? squirrel->position() : engine::Vector3(0);
    const engine::Vector3 facing = squirrel ? squirrel->forward() : engine::Vector3(0);
    const engine::Camera::ScreenProjection project =
        camera ? camera->ProjectionToScreen() : engine::Camera::ScreenProjection{};
    for (std::size_t k = 0; k < homeImages.size(); ++k) {
        engine::Image* marker = homeImages[k].get();
        // A lost marker is skipped, not removed, so later indices still match their houses.
        if (!marker) continue;
        // A marker without a hollow stays off rather than shown where it was laid out.
        const House* hollow = player && k < player->houses.size() ? player->houses[k].get() : nullptr;
        bool inFront = false;
        engine::Vector3 at(0);
        if (hollow && squirrel) {
            at = hollow->transform().position();
            // Within 90 degrees of the squirrel's facing (a point at the squirrel counts as ahead).
            const engine::Vector3 to = at - from;
            // Facing (0, 0, 1), an offset of (3, 0, 4) gives 4 and counts as ahead, while (3, 0,
            // -4) gives -4 and does not. A zero offset would give 0, hence the separate test.
            inFront = engine::SqrMagnitude(to) < 1e-30f || glm::dot(facing, to) > 0;
        }
        SetMarker(*marker, inFront);
        if (!inFront || !camera) continue;
        const engine::Vector3 p = project(at);
        // A hollow outside the view keeps its marker at the screen's edge: on a screen 1920 wide,
        // x = 2100 becomes 1920.
        const engine::Vector3 onScreen(engine::Scalar::Clamp(p.x, 0.0f, project.screen.x),
                                       engine::Scalar::Clamp(p.y, 0.0f, project.screen.y), 0.0f);
        // Through the rectangle, which the layout then has no move to read back.
        engine::UiRect* rect = k < markerRects_.size() ? markerRects_[k].get() : nullptr;
        const engine::Transform* parent = marker->transform().parent();
        if (rect && parent) {
            // The rectangle takes a point in its parent's space, so the screen point is converted
            // first.
            rect->SetLocalPoint(parent->PointToLocal(onScreen));
        } else {
            marker->transform().SetPosition(onScreen);
        }
    }
}

void FindHome::HideMarkers() {
    for (const engine::Ref<engine::Image>& marker : homeImages) {
        if (marker) SetMarker(*marker, false);
    }
}
