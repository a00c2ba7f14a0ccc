#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class Collider;
class Renderer;
}  // namespace engine

// An ice acorn of the winter forest, one of the list under "IceCorns". Once the collected
// flags are applied it glows near the squirrel; a buried one waits under its snow heap (only
// its glow shows) until the heap is dug away, then it shows and can be picked up by touch.
class IceCornScript : public engine::Component {
public:
    bool isPicked = false;
    bool isBurried = false;
    int spawnRadius = 120;
    engine::Ref<engine::Renderer> _mesh;
    engine::Ref<engine::Component> _halo;  // the "Halo" glow
    engine::Ref<engine::Collider> _collider;
    // The squirrel's distance at the last glow check.
    float distance = std::numeric_limits<float>::max();

    void Visit(engine::FieldVisitor& v) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnVolumeEnter(engine::Collider& other) override;

    // Makes the acorn collectable: its collider on, its mesh shown near the squirrel.
    void Activate();
    bool collectable() const { return activated_; }

private:
    engine::Task WaitForLoad();
    void StartGlow();
    // At once and every second: the distance to the squirrel, and the glow within spawnRadius.
    engine::Task Glow();
    // At once and every second: the mesh within spawnRadius.
    engine::Task Visibility();
    class SnowHeapScript* FindHeap() const;
    void PickUp();

    bool glowing_ = false;
    bool activated_ = false;
};
