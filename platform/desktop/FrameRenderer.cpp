/*
 * Clears the frame's draw counts, hands them to the scene pass and then to the interface pass over
 * it, and can copy the back buffer into a PNG.
 */
#include "platform/desktop/FrameRenderer.h"

#include <stdexcept>
#include <vector>

#include <stb/stb_image_write.h>

namespace platform {

FrameRenderer::FrameRenderer() {
    std::string error;
    if (!font_.Load(FontAtlas::kRegularPath, FontAtlas::kBoldPath, error)) throw std::runtime_error(error);
    scene_ = std::make_unique<SceneRenderer>(textures_);
    ui_ = std::make_unique<UiRenderer>(textures_, font_);
}

void FrameRenderer::Render(engine::World& world, int width, int height) {
    stats_ = {};
    scene_->Render(world, width, height, stats_);
    ui_->Render(world, width, height, stats_);
}

bool FrameRenderer::SaveScreenshot(const std::string& path, int width, int height) {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The picture has to be taken after Render and before the window swaps, because a swap leaves
    // the back buffer's contents undefined.
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // Byte 3 of each pixel is alpha; blending may have left it below 255, which would make the PNG
    // partly see-through.
    for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    // GL rows start at the bottom; PNG rows at the top.
    const int stride = width * 4;
    // At height 720 this is row 719, and the negative stride then walks back to row 0.
    const unsigned char* last = pixels.data() + static_cast<std::ptrdiff_t>(stride) * (height - 1);
    return stbi_write_png(path.c_str(), width, height, 4, last, -stride) != 0;
}

}  // namespace platform
