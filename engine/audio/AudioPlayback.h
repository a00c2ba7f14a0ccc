#pragma once

#include <string>

namespace engine {

// One sound a source asks the backend to play.
struct AudioPlayback {
    std::string clip;
    std::string source;  // name of the source's object
    float volume = 1;    // the source's volume times the one-shot's scale
    float masterVolume = 1;
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double time = 0;  // game time when it started

    float effectiveVolume() const { return volume * masterVolume; }
};

}  // namespace engine
