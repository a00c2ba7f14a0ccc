#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class ParticleSystem;
class Renderer;
}  // namespace engine

// What the acorns share: their mesh, their glow ("Halo": the renderer or particle effect on a
// descendant object of that name; on means shown or playing) and the feedback of a pick-up.
class CollectibleLook {
public:
    static constexpr const char* kHaloName = "Halo";

    // The first renderer below `owner` (itself included) that is not part of the glow.
    static engine::Renderer* FindMesh(const engine::Component& owner);
    static engine::Component* FindHalo(const engine::Component& owner);
    static void Show(engine::Component* look, bool shown);
    static bool Shown(const engine::Component* look);
    // The collect sound, and `particle` (the player's one for this kind of acorn) if any.
    static void PlayPickUp(engine::World& world, engine::ParticleSystem* particle);
};
