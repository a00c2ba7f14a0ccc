/*
 * Tells a collectible's mesh from its halo by position in the object tree: a part belongs to the
 * halo when its own object, or an ancestor below the owner, is named kHaloName. Particle systems
 * are shown and hidden by playing and stopping, other parts by their enabled flag.
 */
#include "game/world/CollectibleLook.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/Managers.h"
#include "game/world/ISoundEffects.h"

namespace {

bool UnderHalo(const engine::Component& owner, const engine::Component& part) {
    // Stops before the owner, so its own name is not tested and a part on the owner itself counts
    // as outside the halo.
    for (const engine::Transform* t = &part.transform(); t && t != &owner.transform(); t = t->parent()) {
        if (t->sceneObject().name() == CollectibleLook::kHaloName) return true;
    }
    return false;
}

}  // namespace

engine::Renderer* CollectibleLook::FindMesh(const engine::Component& owner) {
    for (engine::Renderer* r : owner.FindAllInChildren<engine::Renderer>(true)) {
        if (!UnderHalo(owner, *r)) return r;
    }
    return nullptr;
}

engine::Component* CollectibleLook::FindHalo(const engine::Component& owner) {
    for (engine::Renderer* r : owner.FindAllInChildren<engine::Renderer>(true)) {
        if (UnderHalo(owner, *r)) return r;
    }
    // Reached only when no renderer lies under the halo, so a renderer wins over a particle
    // system.
    for (engine::ParticleSystem* p : owner.FindAllInChildren<engine::ParticleSystem>(true)) {
        if (UnderHalo(owner, *p)) return p;
    }
    return nullptr;
}

void CollectibleLook::Show(engine::Component* look, bool shown) {
    // The play state is tested before a change, so repeated calls neither start nor stop the
    // effect again; a null look is ignored.
    if (auto* particles = dynamic_cast<engine::ParticleSystem*>(look)) {
        if (shown && !particles->isPlaying())
            particles->Play();
        else if (!shown && particles->isPlaying())
            particles->Stop();
    } else if (look) {
        look->SetEnabled(shown);
    }
}

bool CollectibleLook::Shown(const engine::Component* look) {
    if (const auto* particles = dynamic_cast<const engine::ParticleSystem*>(look)) return particles->isPlaying();
    return look && look->enabled();
}

void CollectibleLook::PlayPickUp(engine::World& world, engine::ParticleSystem* particle) {
    if (ISoundEffects* sound = ISoundEffects::Of(world)) sound->PlayAudioClip(SoundIndex::COLLECT_GOLDCORN);
    if (particle) particle->Play();
}
