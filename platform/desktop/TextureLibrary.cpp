/*
 * Keeps one OpenGL texture per name and hands it out again on later requests. Get looks in the
 * cache, then has Upload generate and store the texture; a name that cannot be generated is
 * remembered and answered with white. The GL context must be current, for the destructor too, and
 * an upload or a changed mip limit alters the GL_TEXTURE_2D binding.
 */
#include "platform/desktop/TextureLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "platform/desktop/TextureImage.h"

namespace platform {

TextureLibrary::~TextureLibrary() {
    for (auto& [name, texture] : textures_) glDeleteTextures(1, &texture);
}

GLuint TextureLibrary::Get(std::string_view name) {
    if (name.empty()) name = "white";
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    // Checked before Upload, so the warning appears once per name. The recursion ends because
    // TextureImage::Generate has a recipe for white.
    if (unknown_.count(name)) return Get("white");
    GLuint texture = Upload(std::string(name));
    if (texture == 0) return Get("white");
    return texture;
}

GLuint TextureLibrary::Upload(const std::string& name) {
    std::optional<TextureImage> image = TextureImage::Generate(name);
    if (!image) {
        engine::Debug::Warn("Renderer: unknown texture \"" + name + "\"");
        unknown_.insert(name);
        return 0;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // 128 pixels give 8 levels, down to 1x1.
    int levels = 1 + static_cast<int>(std::floor(std::log2(std::max(image->width, image->height))));
    levelCounts_[texture] = levels;
    ApplyMipLimit(texture, levels);
    textures_.emplace(name, texture);
    return texture;
}

void TextureLibrary::SetMipLimit(int levels) {
    levels = std::max(levels, 0);
    if (levels == mipLimit_) return;
    mipLimit_ = levels;
    for (auto& [texture, count] : levelCounts_) ApplyMipLimit(texture, count);
}

void TextureLibrary::ApplyMipLimit(GLuint texture, int levelCount) const {
    glBindTexture(GL_TEXTURE_2D, texture);
    // Held to the last level: a 4x4 texture has 3, so a limit of 5 becomes 2.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(mipLimit_, levelCount - 1));
}

}  // namespace platform
