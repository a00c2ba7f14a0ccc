#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TaskHandle.h"
#include "game/player/BodyStateLoop.h"

namespace engine {
class ParticleSystem;
}

// The squirrel's actions. So far it runs the body-state loop and takes damage; the actions
// themselves (eating, sleeping, homes, family, attacks, death) come with the actions.
class PlayerScript : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> levelParticle;
    BodyStateLoop bodyStateLoop;

    void Visit(engine::FieldVisitor& v) override;
    // Starts the body-state loop.
    void Start() override;

    // Takes `amount` health (a negative amount heals), within 0..maxHealth.
    void Damage(int amount, bool animate);
    // The sleep action.
    virtual void SleepButton();
    void UpdateButtons();
    void EnterHouseButton();
    // Back to life: half health, a third of the satiety, rested to at least 100.
    void Respawn();
    void UpdateFreezeTexture();

private:
    engine::TaskHandle bodyStateTask_;
};
