#pragma once

#include <string>

namespace engine {

enum class LoadMode { Single = 0, Additive = 1 };

struct Scene {
    std::string name;
    int buildListIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle != 0; }
};

}  // namespace engine
