#pragma once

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
// hierarchy order: images (sprite texture, colour, horizontal fill) and text labels, faded
// by their canvas groups. Quads sharing a texture go out in one draw.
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
};

}  // namespace platform
