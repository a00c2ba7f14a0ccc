#pragma once

#include <string>

namespace engine {

enum class LoadMode { Single = 0, Additive = 1 };

// A loaded scene as the scene-loaded notification and SceneLoader::activeScene report it.
struct Scene {
    std::string name;
    int buildListIndex = -1;  // -1 for a scene loaded by name that the build list lacks
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

}  // namespace engine
