#pragma once

#include "game/creatures/AIid.h"
#include "game/world/SoundIndex.h"

// A creature's first (second = false) or second attack sound.
constexpr SoundIndex CreatureAttackSound(AIid creature, bool second) {
    return static_cast<SoundIndex>(7 + 3 * static_cast<int>(creature) + (second ? 1 : 0));
}

constexpr SoundIndex CreatureDeathSound(AIid creature) {
    return static_cast<SoundIndex>(9 + 3 * static_cast<int>(creature));
}
