#pragma once

#include <map>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/FontAtlas.h"
#include "platform/desktop/GlShader.h"

namespace engine {
class Camera;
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
// textures. World-space canvases (billboards, labels above the world's objects) are drawn
// first, into the scene with its depth, the farthest first. Quads sharing a texture go out
// in one draw.
class UiRenderer {
public:
    // Keeps references to `textures` and `font`, which must outlive the renderer.
    UiRenderer(TextureLibrary& textures, const FontAtlas& font);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // [out] stats: the draws are added to it.
    void Render(engine::World& world, int width, int height, DrawStats& stats);

private:
    struct Vertex {
        float x, y, z, u, v, r, g, b, a;
    };
    // How the current canvas maps its points to the screen: screen-space canvases are
    // already in pixels; world-space ones go through the camera.
    struct Projection {
        const engine::Camera* camera = nullptr;
        engine::Matrix4 viewProjection{1};
        engine::Vector2 screen{0};
        // Pixel position and depth (-1..1); false behind the camera.
        bool Project(const engine::Vector3& point, engine::Vector3& out) const;
    };
    void DrawCanvas(engine::Canvas& canvas, DrawStats& stats);
    void DrawWorldCanvases(engine::World& world, int width, int height, DrawStats& stats);
    void AddWorldText(const engine::Text& text, DrawStats& stats);
    void AddImage(const engine::Image& image, DrawStats& stats);
    // A sliced image: the corners keep their size, the edges and the middle stretch.
    void AddSliced(const engine::Image& image, float border, const engine::Vector4& color);
    void AddText(const engine::Text& text, float scale, DrawStats& stats);
    GLuint SpriteTexture(const std::string& sprite);
    void AddCorners(const engine::Vector3 (&corners)[4], const engine::Vector2& uvMin, const engine::Vector2& uvMax,
                    const engine::Vector4& color);
    void AddQuad(const engine::Vector2& min, const engine::Vector2& max, const engine::Vector2& uvMin,
                 const engine::Vector2& uvMax, const engine::Vector4& color, float lean = 0);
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
    Projection projection_;
    // The world-space canvases, looked up again every kWorldCanvasRefresh frames.
    static constexpr std::int64_t kWorldCanvasRefresh = 30;
    std::vector<engine::Ref<engine::Canvas>> worldCanvases_;
    std::int64_t worldCanvasesFrame_ = -kWorldCanvasRefresh;
};

}  // namespace platform
