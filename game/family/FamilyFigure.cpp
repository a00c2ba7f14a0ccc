/*
 * Switches a figure's drawing by its distance to the player. Creation looks up the parts and
 * starts one endless routine, which measures the distance, switches the parts together and then
 * waits. The mesh's own enabled flag serves as the shown state, so no second flag has to be kept
 * in step.
 */
#include "game/family/FamilyFigure.h"

#include "engine/animation/Animator.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshView.h"
#include "engine/render/SkinnedMeshView.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/world/WorldContext.h"

void FamilyFigure::OnCreate() {
    _mesh = FindInChildren<engine::SkinnedMeshView>(true);
    _animator = FindInChildren<engine::Animator>(true);
    if (HasIcon()) iconMesh = FindInChildren<engine::MeshView>(true);
    StartTask(Nearness());
}

bool FamilyFigure::shown() const { return _mesh && _mesh->enabled(); }

engine::Task FamilyFigure::Nearness() {
    for (;;) {
        const PlayerManager* player = Managers::Of(world()).playerManager.get();
        const std::optional<engine::Vector3> at = WorldContext(world()).PlayerPosition();
        // With no player or no position the figure keeps its last state until the next check.
        if (player && at) {
            const float distance = engine::Distance(transform().position(), *at);
            if (distance > player->itemSpawnRadius)
                Show(false);
            else if (_mesh && !_mesh->enabled())
                Show(true);
        }
        co_await engine::Seconds(kCheckInterval);
    }
}

void FamilyFigure::Show(bool shown) const {
    if (_mesh) _mesh->SetEnabled(shown);
    if (_animator) _animator->SetEnabled(shown);
    if (iconMesh) iconMesh->SetEnabled(shown);
}
