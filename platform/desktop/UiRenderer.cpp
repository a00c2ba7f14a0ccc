/*
 * Draws the interface each frame as textured quads, collected on the CPU in vertices_ and sent to
 * OpenGL in batches. Render lays the canvases out, draws the ones standing in the world, then the
 * screen ones over them. DrawCanvas hands each visual to an image or text method, which calls Bind
 * for its texture and then appends corners already converted to pixels. Bind calls Flush when the
 * texture or the text mode changes, so the draw order survives batching. projection_ is shared
 * state: with a camera set, points are projected from the world; without one they count as pixels
 * already.
 */
#include "platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiInputSystem.h"
#include "engine/ui/UiRect.h"
#include "platform/desktop/TextLayout.h"
#include "platform/desktop/TextureLibrary.h"
#include "platform/desktop/UiIconPainter.h"

namespace platform {
namespace {

// Positions arrive in pixels from the bottom left and become clip coordinates here: on a 1280 wide
// screen x = 640 gives 0 and x = 1280 gives 1. The z value passes through unchanged, so it must
// already be normalised depth.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.xy / uScreen * 2.0 - 1.0, aPosition.z, 1.0);
}
)";

// The font atlas has a single channel, so for text the red value is coverage that scales the
// vertex alpha and the colour comes from the vertex alone. Pictures multiply all four channels by
// the tint.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uText;
out vec4 outColor;
void main() {
    vec4 t = texture(uTexture, vUv);
    outColor = uText == 1 ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";

engine::Vector4 Rgba(const engine::Color& c, float alpha) { return {c.r, c.g, c.b, alpha}; }

constexpr float kUnusableDim = 0.45f;

// Controls that cannot be used show faded, with everything drawn inside them.
float UsableAlpha(const engine::UiVisual& visual) {
    // The result multiplies the visual's own alpha: 0.8 under a control that is not interactable
    // becomes 0.36. Visuals with no control above them keep their alpha.
    const engine::UiControl* control = visual.FindInParents<engine::UiControl>();
    return control && !control->IsInteractable() ? kUnusableDim : 1.0f;
}

}  // namespace

// Needs a current OpenGL context, since the shader, buffers and font texture are all created here.
UiRenderer::UiRenderer(TextureLibrary& textures, const FontAtlas& font)
    : textures_(textures), font_(font), shader_(kVertexShader, kFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &buffer_);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the buffer bound at that moment. Offsets and component counts have to match Vertex and the
    // shader's locations 0 to 2.
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    glGenTextures(1, &fontTexture_);
    glBindTexture(GL_TEXTURE_2D, fontTexture_);
    // The atlas rows are tightly packed single bytes, while the default alignment of 4 would
    // expect rows padded to multiples of four. The default is restored after the upload so that
    // later uploads are not affected.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 font_.pixels().data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

UiRenderer::~UiRenderer() {
    // icons_ holds only textures made from painted pictures. Those obtained from textures_ are
    // never put there, so they are not deleted here. The context must still be current.
    for (auto& [name, texture] : icons_) glDeleteTextures(1, &texture);
    glDeleteTextures(1, &fontTexture_);
    glDeleteBuffers(1, &buffer_);
    glDeleteVertexArrays(1, &vao_);
}

void UiRenderer::Render(engine::World& world, int width, int height, DrawStats& stats) {
    auto* input = world.FindSystem<engine::UiInputSystem>();
    if (!input) return;  // no canvas was ever made
    // Layout comes before any drawing because the image and text methods read the rectangles it
    // settles.
    input->LayoutAll();
    const std::vector<engine::Canvas*> canvases = input->CanvasesInDrawOrder();

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    shader_.Set("uScreen", engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
    shader_.Set("uTexture", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // Forgets the texture of the previous frame, so the first Bind of this frame sets its own.
    boundTexture_ = 0;
    DrawWorldCanvases(world, width, height, stats);
    // Drops the camera left by the world canvases, so that screen canvases pass their points
    // through as pixels. Vertices added earlier are already projected and do not depend on it.
    projection_ = {};
    for (engine::Canvas* canvas : canvases) DrawCanvas(*canvas, stats);
    // Sends the last batch, which no later texture change would push out.
    Flush(stats);
    glBindVertexArray(0);
    // Blending is switched off again, but depth testing and face culling stay disabled on return,
    // so a later pass that needs them must enable them itself.
    glDisable(GL_BLEND);
}

// Turns a point into pixels plus depth. Returns false, leaving out untouched, when the point is
// behind the camera or almost in its plane.
bool UiRenderer::Projection::Project(const engine::Vector3& point, engine::Vector3& out) const {
    if (!camera) {
        out = point;
        out.z = 0;
        return true;
    }
    // The perspective divide is done here rather than by the GPU. Rejecting small w avoids
    // dividing by nearly zero and the mirrored positions a negative w would give. A normalised x
    // of 0.5 on a screen 1000 wide lands at pixel 750.
    const engine::Vector4 clip = viewProjection * engine::Vector4(point, 1);
    if (clip.w <= 1e-4f) return false;
    const engine::Vector3 ndc = engine::Vector3(clip) / clip.w;
    out = {(ndc.x + 1) * 0.5f * screen.x, (ndc.y + 1) * 0.5f * screen.y, ndc.z};
    return true;
}

// Shared by both kinds of canvas. Images take the same route in either case, since Project tells
// them apart, but text needs the camera check: screen text is laid out straight in pixels, world
// text in local units.
void UiRenderer::DrawCanvas(engine::Canvas& canvas, DrawStats& stats) {
    const float scale = canvas.scaleFactor();
    for (engine::UiVisual* g : canvas.FindAllInChildren<engine::UiVisual>()) {
        if (!g->activeAndEnabled() || !g->uiRect()) continue;
        if (auto* image = dynamic_cast<engine::Image*>(g)) AddImage(*image, stats);
        if (auto* text = dynamic_cast<engine::Text*>(g))
            projection_.camera ? AddWorldText(*text, stats) : AddText(*text, scale, stats);
    }
}

void UiRenderer::DrawWorldCanvases(engine::World& world, int width, int height, DrawStats& stats) {
    const std::int64_t frame = world.time().frameCount();
    // Searching the whole world is costly to repeat, so the list is kept for kWorldCanvasRefresh
    // frames, and a new world canvas may appear that much late. A frame count lower than the
    // stored one also forces a new search.
    if (frame - worldCanvasesFrame_ >= kWorldCanvasRefresh || frame < worldCanvasesFrame_) {
        worldCanvasesFrame_ = frame;
        worldCanvases_.clear();
        for (engine::Canvas* canvas : world.FindAllOfType<engine::Canvas>()) {
            // Only roots are listed, as DrawCanvas gathers visuals from a canvas's children and a
            // nested canvas listed too could be drawn twice.
            if (!canvas->isScreenSpace() && canvas->isRootCanvas()) worldCanvases_.emplace_back(canvas);
        }
    }
    const engine::Camera* camera = engine::Camera::main(world);
    if (!camera || worldCanvases_.empty()) return;
    projection_.camera = camera;
    projection_.viewProjection = camera->projectionMatrix() * camera->glViewMatrix();
    projection_.screen = {static_cast<float>(width), static_cast<float>(height)};
    // Blended: the farthest first, tested against the scene's depth without writing it.
    const engine::Vector3 eye = camera->transform().position();
    std::vector<engine::Canvas*> order;
    for (const auto& canvas : worldCanvases_) {
        // The list can be several frames old, so each entry is checked again for being present and
        // active.
        if (canvas && canvas->activeAndEnabled()) order.push_back(canvas.get());
    }
    // Distance is taken to each canvas's position, not to its nearest point. Canvases at equal
    // distance have no guaranteed order.
    std::sort(order.begin(), order.end(), [&eye](engine::Canvas* a, engine::Canvas* b) {
        return glm::distance(a->transform().position(), eye) > glm::distance(b->transform().position(), eye);
    });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    for (engine::Canvas* canvas : order) {
        DrawCanvas(*canvas, stats);
        // Each canvas is sent while the depth settings above are in force; vertices left pending
        // would be drawn later with depth testing off.
        Flush(stats);
    }
    // Depth writing must come back on, because clearing the depth buffer also obeys this mask.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
}

// Unlike AddText, this leaves the style's scale at its default, since the transform supplies the
// size, and does not fade text under unusable controls.
void UiRenderer::AddWorldText(const engine::Text& text, DrawStats& stats) {
    const float alpha = text.effectiveAlpha();
    if (alpha <= 0 || text.text.empty()) return;
    TextLayout::Style style;
    style.fontSize = static_cast<float>(text.fontSize);
    style.color = Rgba(text.color, alpha);
    style.alignment = text.alignment;
    // Laid out in the label's own units, then carried into the world with its transform.
    const auto quads = TextLayout::Layout(font_, text.Runs(), style, text.uiRect()->rect());
    const engine::Transform& t = text.transform();
    Bind(fontTexture_, true, stats);
    for (const TextLayout::Quad& q : quads) {
        // Corners run anticlockwise from the bottom left, the order AddCorners expects. Lean moves
        // only the top two, which slants the glyph.
        const engine::Vector2 in[4] = {
            q.min, {q.max.x, q.min.y}, {q.max.x + q.lean, q.max.y}, {q.min.x + q.lean, q.max.y}};
        engine::Vector3 world[4];
        for (int i = 0; i < 4; ++i) world[i] = t.PointToWorld({in[i].x, in[i].y, 0});
        AddCorners(world, q.uvMin, q.uvMax, q.color);
    }
}

// Painted pictures are made on first use and kept by name. A name the painter does not know goes
// to textures_ on every call and is not stored here. Creating a texture changes the OpenGL binding
// without updating boundTexture_, which is harmless because Flush binds its texture again before
// drawing.
GLuint UiRenderer::SpriteTexture(const std::string& sprite) {
    if (auto it = icons_.find(sprite); it != icons_.end()) return it->second;
    std::optional<TextureImage> painted = UiIconPainter::Paint(sprite);
    if (!painted) return textures_.Get(sprite);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, painted->width, painted->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 painted->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    icons_.emplace(sprite, texture);
    return texture;
}

void UiRenderer::AddImage(const engine::Image& image, DrawStats& stats) {
    float alpha = image.effectiveAlpha() * UsableAlpha(image);
    if (alpha <= 0) return;
    // Only partial images are cut. The fraction is clamped because it scales both the width and
    // the texture coordinate.
    float fill = image.type == engine::Image::Drawing::Partial ? std::clamp(image.fillFraction(), 0.0f, 1.0f) : 1.0f;
    if (fill <= 0) return;
    if (image.type == engine::Image::Drawing::NineSlice) {
        // A sprite without a slice border falls through and is stretched as one quad.
        if (const float border = UiIconPainter::SliceBorder(image.sprite); border > 0) {
            Bind(SpriteTexture(image.sprite), false, stats);
            AddSliced(image, border, Rgba(image.color, alpha));
            return;
        }
    }
    // The corners through the object's transform, so that rotated rectangles draw rotated.
    const engine::Rect local = image.uiRect()->rect();
    // Fill cuts from the right without squeezing the picture: at 0.25 a 200 wide image draws its
    // left 50 units with the left quarter of the texture.
    const float right = local.x + local.width * fill;
    const engine::Transform& t = image.transform();
    const engine::Vector2 in[4] = {
        local.min(), {right, local.yMin()}, {right, local.yMax()}, {local.xMin(), local.yMax()}};
    engine::Vector3 corners[4];
    for (int i = 0; i < 4; ++i) corners[i] = t.PointToWorld({in[i].x, in[i].y, 0});
    Bind(SpriteTexture(image.sprite), false, stats);
    AddCorners(corners, {0, 0}, {fill, 1}, Rgba(image.color, alpha));
}

// Draws a three by three grid whose corners keep their size while the edges and middle stretch.
void UiRenderer::AddSliced(const engine::Image& image, float border, const engine::Vector4& color) {
    constexpr float kCorner = 16;  // the corners' size in the image's own units
    const engine::Rect r = image.uiRect()->rect();
    // Small rectangles shrink the corners so they never overlap: at width 100 the columns split at
    // 16 and 84, at width 20 both splits fall at 10 and the middle column has no width.
    const float c = std::min({kCorner, r.width / 2, r.height / 2});
    const float xs[4] = {r.xMin(), r.xMin() + c, r.xMax() - c, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + c, r.yMax() - c, r.yMax()};
    const float uv[4] = {0, border, 1 - border, 1};
    const engine::Transform& t = image.transform();
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const engine::Vector3 corners[4] = {
                t.PointToWorld({xs[i], ys[j], 0}), t.PointToWorld({xs[i + 1], ys[j], 0}),
                t.PointToWorld({xs[i + 1], ys[j + 1], 0}), t.PointToWorld({xs[i], ys[j + 1], 0})};
            AddCorners(corners, {uv[i], uv[j]}, {uv[i + 1], uv[j + 1]}, color);
        }
    }
}

void UiRenderer::AddCorners(const engine::Vector3 (&corners)[4], const engine::Vector2& uvMin,
                            const engine::Vector2& uvMax, const engine::Vector4& c) {
    engine::Vector3 p[4];
    for (int i = 0; i < 4; ++i) {
        // One corner behind the camera drops the whole quad, as nothing here clips it to the
        // visible part.
        if (!projection_.Project(corners[i], p[i])) return;  // behind the camera
    }
    const Vertex a{p[0].x, p[0].y, p[0].z, uvMin.x, uvMin.y, c.x, c.y, c.z, c.w};
    const Vertex b{p[1].x, p[1].y, p[1].z, uvMax.x, uvMin.y, c.x, c.y, c.z, c.w};
    const Vertex d{p[2].x, p[2].y, p[2].z, uvMax.x, uvMax.y, c.x, c.y, c.z, c.w};
    const Vertex e{p[3].x, p[3].y, p[3].z, uvMin.x, uvMax.y, c.x, c.y, c.z, c.w};
    // Two triangles share the diagonal from the first corner to the third, so each quad adds six
    // vertices.
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void UiRenderer::AddText(const engine::Text& text, float scale, DrawStats& stats) {
    float alpha = text.effectiveAlpha() * UsableAlpha(text);
    if (alpha <= 0 || text.text.empty()) return;
    TextLayout::Style style;
    style.fontSize = static_cast<float>(text.fontSize);
    style.scale = scale;
    style.color = Rgba(text.color, alpha);
    style.alignment = text.alignment;
    // The rectangle is already in screen pixels, so the canvas scale goes to the layout through
    // the style and the quads skip Project.
    auto quads = TextLayout::Layout(font_, text.Runs(), style, text.uiRect()->ScreenRect());
    Bind(fontTexture_, true, stats);
    for (const TextLayout::Quad& q : quads) AddQuad(q.min, q.max, q.uvMin, q.uvMax, q.color, q.lean);
}

// Takes pixels directly at depth 0. Lean shifts the top edge: from 10 to 20 with a lean of 3, the
// top runs from 13 to 23.
void UiRenderer::AddQuad(const engine::Vector2& min, const engine::Vector2& max, const engine::Vector2& uvMin,
                         const engine::Vector2& uvMax, const engine::Vector4& c, float lean) {
    const Vertex a{min.x, min.y, 0, uvMin.x, uvMin.y, c.x, c.y, c.z, c.w};
    const Vertex b{max.x, min.y, 0, uvMax.x, uvMin.y, c.x, c.y, c.z, c.w};
    const Vertex d{max.x + lean, max.y, 0, uvMax.x, uvMax.y, c.x, c.y, c.z, c.w};
    const Vertex e{min.x + lean, max.y, 0, uvMin.x, uvMax.y, c.x, c.y, c.z, c.w};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

// Must be called before adding vertices, as a batch has one texture and one mode. Pending vertices
// are flushed before the fields change, otherwise they would be drawn with the new texture.
void UiRenderer::Bind(GLuint texture, bool text, DrawStats& stats) {
    if (texture == boundTexture_ && text == boundText_) return;
    Flush(stats);
    boundTexture_ = texture;
    boundText_ = text;
}

void UiRenderer::Flush(DrawStats& stats) {
    if (vertices_.empty()) return;
    glBindTexture(GL_TEXTURE_2D, boundTexture_);
    shader_.Set("uText", boundText_ ? 1 : 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Uploads the whole batch into fresh storage each time. Twelve vertices, two quads, count as
    // one draw call and four triangles.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    ++stats.drawCalls;
    stats.triangles += static_cast<std::int64_t>(vertices_.size() / 3);
    vertices_.clear();
}

}  // namespace platform
