/*
 * Keeps the play state and clock of an effect: Play restarts them, OnFrame advances them, and
 * frames go idle once playing has ended.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Time.h"
#include "engine/scene/FieldVisitor.h"

namespace engine {

void ParticleSystem::Visit(FieldVisitor& v) {
    v.Field("effect", effect);
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
}

void ParticleSystem::OnCreate() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDeactivate() { Stop(); }

void ParticleSystem::Play() {
    playing_ = true;
    // Undoes the idling set by OnFrame, without which the clock would stand still.
    SetFrameIdle(false);
    elapsed_ = 0;
    ++playCount_;
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::OnFrame() {
    if (!playing_) {
        SetFrameIdle(true);  // until the next Play
        return;
    }
    elapsed_ += time().frameTime();
    // With duration 1 and frames of 0.25 s, the fourth frame ends it.
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace engine
