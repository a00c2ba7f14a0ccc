#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"

namespace engine {
class ParticleSystem;
}

// The falling snow of the winter scene: it follows its target (the camera when none is
// set), comes and goes every SeasonManager::snowFlakesInterval_secs, and stops while the
// squirrel is inside a home.
class SnowflakesScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> target;
    engine::Ref<engine::ParticleSystem> snowflakesParticle;
    float offsetForward = 10;
    float offsetY = 5;
    bool snowFlakesEnabled = false;

    void Visit(engine::FieldVisitor& v) override;
    void OnActivate() override;
    void OnFrame() override;

private:
    engine::Task Toggling();
    void Play(bool play);
    engine::SceneObject* Followed() const;
    bool PlayerInsideHouse() const;

    // The main camera, found once (the search walks the whole scene).
    mutable engine::Ref<engine::SceneObject> camera_;
};
