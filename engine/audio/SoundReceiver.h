#pragma once

#include "engine/core/Component.h"

namespace engine {

class World;

// Where the world is heard from (the main camera). The master volume is one per world: the
// world's AudioSystem keeps it, clamped to 0..1.
class SoundReceiver : public Component {
public:
    static float volume(World& world);
    static void SetVolume(World& world, float volume);
};

}  // namespace engine
