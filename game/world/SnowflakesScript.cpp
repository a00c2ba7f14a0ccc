/*
 * Switches a particle system on and off at intervals and keeps it placed relative to a followed
 * object. The Toggling task owns the rhythm by flipping snowFlakesEnabled, while OnFrame applies
 * that flag every frame and overrides it with a stop while the player is indoors. The flag
 * survives a visit indoors, so snowfall resumes as it was if the interval has not run out.
 */
#include "game/world/SnowflakesScript.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldPlayer.h"

namespace {
constexpr float kDefaultInterval = 60;
}  // namespace

void SnowflakesScript::Visit(engine::FieldVisitor& v) {
    v.Field("target", target);
    v.Field("snowflakesParticle", snowflakesParticle);
    v.Field("offsetForward", offsetForward);
    v.Field("offsetY", offsetY);
}

void SnowflakesScript::OnActivate() { StartTask(Toggling()); }

bool SnowflakesScript::PlayerInsideHouse() const {
    const IWorldPlayer* player = WorldPlayer::Of(world());
    return player && player->InsideHouse();
}

void SnowflakesScript::Play(bool play) {
    engine::ParticleSystem* particles = snowflakesParticle.get();
    // OnFrame calls this every frame, so a state that already matches must not start or stop the
    // particles again.
    if (!particles || particles->isPlaying() == play) return;
    if (play)
        particles->Play();
    else
        particles->Stop();
}

engine::Task SnowflakesScript::Toggling() {
    for (;;) {
        // Indoors the flip is put off and tried again each frame, so an interval that ends inside
        // takes effect on leaving.
        if (PlayerInsideHouse()) {
            Play(false);
            co_await engine::NextFrame();
            continue;
        }
        // Flipping comes before waiting: with the flag at its default of false, the first pass
        // outdoors starts the snow at once.
        snowFlakesEnabled = !snowFlakesEnabled;
        Play(snowFlakesEnabled);
        const SeasonManager* seasons = Managers::Of(world()).seasonManager.get();
        co_await engine::Seconds(seasons ? seasons->snowFlakesInterval_secs : kDefaultInterval);
    }
}

engine::SceneObject* SnowflakesScript::Followed() const {
    if (target) return target.get();
    // When there is no main camera yet, camera_ stays empty and the next call searches again.
    if (!camera_) {
        if (engine::Camera* camera = engine::Camera::main(world())) camera_ = &camera->sceneObject();
    }
    return camera_.get();
}

void SnowflakesScript::OnFrame() {
    if (PlayerInsideHouse()) {
        Play(false);
        return;
    }
    Play(snowFlakesEnabled);
    if (const engine::SceneObject* followed = Followed()) {
        const engine::Transform& t = followed->transform();
        transform().SetPosition(t.position() + t.forward() * offsetForward + engine::Vec3::up * offsetY);
    }
}
