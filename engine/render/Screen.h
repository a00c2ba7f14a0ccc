#pragma once

#include "engine/core/WorldSystem.h"

namespace engine {

class World;

// The current resolution of the output in pixels. The headless runner keeps the default;
// the desktop backend writes the window size each frame.
class Screen : public WorldSystem {
public:
    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;

    explicit Screen(World&) {}

    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const { return height_ > 0 ? static_cast<float>(width_) / height_ : 1.0f; }
    void SetResolution(int width, int height);

private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace engine
