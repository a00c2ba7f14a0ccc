#pragma once

#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlShader.h"

namespace engine {
class Canvas;
class Image;
class Text;
class World;
}  // namespace engine

namespace platform {

class TextureLibrary;

// Draws the screen-space canvases over the scene, lowest sorting order first and each in
// hierarchy order: images (sprite texture, colour, horizontal fill, rotated with their
// transform) and text labels, faded by their canvas groups and dimmed under a control that
// cannot be used. Sprites are the interface's painted icons or, failing that, the scene's
// textures. Quads sharing a texture go out in one draw.
class UiRenderer {
public:
    UiRenderer(TextureLibrary& textures, const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void Render(engine::World& world, int width, int height, DrawStats& stats);

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    void DrawCanvas(engine::Canvas& canvas, DrawStats& stats);
    void AddImage(const engine::Image& image, DrawStats& stats);
    void AddText(const engine::Text& text, float scale, DrawStats& stats);
    GLuint SpriteTexture(const std::string& sprite);
    void AddCorners(const engine::Vector2 (&corners)[4], const engine::Vector2& uvMin,
                    const engine::Vector2& uvMax, const engine::Vector4& color);
    void AddQuad(const engine::Vector2& min, const engine::Vector2& max,
                 const engine::Vector2& uvMin, const engine::Vector2& uvMax,
                 const engine::Vector4& color, float lean = 0);
    void Bind(GLuint texture, bool text, DrawStats& stats);
    void Flush(DrawStats& stats);

    TextureLibrary& textures_;
    const FontAtlas& font_;
    GlShader shader_;
    GLuint vao_ = 0, buffer_ = 0, fontTexture_ = 0;
    GLuint boundTexture_ = 0;
    bool boundText_ = false;
    std::vector<Vertex> vertices_;
    std::map<std::string, GLuint, std::less<>> icons_;
};

}  // namespace platform
