#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Animator;
class MeshView;
class SkinnedMeshView;
}  // namespace engine

// A family figure that is drawn only near the player: once when created and then every
// second, beyond PlayerManager::itemSpawnRadius its mesh, animator and icon are switched
// off, and within it back on.
class FamilyFigure : public engine::Component {
public:
    static constexpr double kCheckInterval = 1;

    engine::Ref<engine::SkinnedMeshView> _mesh;
    engine::Ref<engine::Animator> _animator;
    // The marker above the figure; figures without one leave it null.
    engine::Ref<engine::MeshView> iconMesh;

    void OnCreate() override;
    bool shown() const;

protected:
    // Whether the figure has an icon marker to keep with its mesh.
    virtual bool HasIcon() const { return true; }

private:
    engine::Task Nearness();
    void Show(bool shown) const;
};
