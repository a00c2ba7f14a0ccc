#pragma once

#include "game/core/ImplementationLookup.h"
#include "game/world/FootstepSurface.h"
#include "game/world/SoundIndex.h"

// The sound effects the game's parts below the interface ask for; the interface's
// SoundManager plays them.
class ISoundEffects {
public:
    // The world's player of effects; null while it has none. The pointer is valid until the
    // player's object is destroyed: look it up at each use.
    static ISoundEffects* Of(engine::World& world) { return ImplementationLookup<ISoundEffects>::Of(world); }

    // One-shot of the effect's clip at its volume scale.
    virtual void PlayAudioClip(SoundIndex clipIndex) = 0;
    // One step of the squirrel on `surface`.
    virtual void PlayFootstep(FootstepSurface surface) = 0;

protected:
    ~ISoundEffects() = default;
};
