#pragma once

#include <memory>
#include <string>

#include "platform/desktop/DrawStats.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/TextureLibrary.h"
#include "platform/desktop/UiRenderer.h"

namespace engine {
class World;
}

namespace platform {

// One frame of the world on screen: the scene, then the interface over it. Needs a current
// OpenGL 3.3 core context for its whole life.
class FrameRenderer {
public:
    // Throws std::runtime_error when the fonts or shaders cannot be set up.
    FrameRenderer();

    void Render(engine::World& world, int width, int height);
    // The last frame's figures; overwritten by the next Render.
    const DrawStats& stats() const { return stats_; }
    // Writes the current back buffer as a PNG; false when it cannot be written.
    static bool SaveScreenshot(const std::string& path, int width, int height);

private:
    TextureLibrary textures_;
    FontAtlas font_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    DrawStats stats_;
};

}  // namespace platform
