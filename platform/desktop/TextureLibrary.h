#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace platform {

// GPU textures by name, generated on first use, with mipmaps. An empty name is plain white;
// an unknown name is logged once and drawn white.
class TextureLibrary {
public:
    TextureLibrary() = default;
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The texture's name in the current GL context; owned by the library, deleted with it.
    // Never fails: an unknown name gives the white texture.
    GLuint Get(std::string_view name);
    // Skips the `levels` largest mip levels of every texture (quality setting).
    void SetMipLimit(int levels);

private:
    GLuint Upload(const std::string& name);
    void ApplyMipLimit(GLuint texture, int levelCount) const;

    std::map<std::string, GLuint, std::less<>> textures_;
    std::map<GLuint, int> levelCounts_;
    std::set<std::string, std::less<>> unknown_;
    int mipLimit_ = 0;
};

}  // namespace platform
