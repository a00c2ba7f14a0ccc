#include "game/world/CollectibleLook.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/core/Managers.h"
#include "game/interface/SoundManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"

namespace {

bool UnderHalo(const engine::Component& owner, const engine::Renderer& renderer) {
    for (const engine::Transform* t = &renderer.transform(); t && t != &owner.transform();
         t = t->parent()) {
        if (t->sceneObject().name() == CollectibleLook::kHaloName)
            return true;
    }
    return false;
}

}  // namespace

engine::Renderer* CollectibleLook::FindMesh(const engine::Component& owner) {
    for (engine::Renderer* r : owner.FindAllInChildren<engine::Renderer>(true)) {
        if (!UnderHalo(owner, *r))
            return r;
    }
    return nullptr;
}

engine::Renderer* CollectibleLook::FindHalo(const engine::Component& owner) {
    for (engine::Renderer* r : owner.FindAllInChildren<engine::Renderer>(true)) {
        if (UnderHalo(owner, *r))
            return r;
    }
    return nullptr;
}

void CollectibleLook::Show(engine::Renderer* renderer, bool shown) {
    if (renderer)
        renderer->SetEnabled(shown);
}

bool CollectibleLook::Shown(const engine::Renderer* renderer) {
    return renderer && renderer->enabled();
}

void CollectibleLook::PlayPickUp(engine::Ref<engine::ParticleSystem> PlayerScript::*particle) {
    if (SoundManager* sound = Managers::soundManager.get())
        sound->PlayAudioClip(SoundIndex::COLLECT_GOLDCORN);
    PlayerManager* player = Managers::playerManager.get();
    PlayerScript* script = player ? player->playerScript.get() : nullptr;
    if (script && (script->*particle))
        (script->*particle)->Play();
}
