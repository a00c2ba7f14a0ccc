#pragma once

#include <utility>
#include <vector>

#include <epoxy/gl.h>

#include "engine/core/Math.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/GlShader.h"
#include "platform/desktop/GpuMesh.h"

namespace platform {

// Draws the highlighted meshes over the finished scene: a glowing rim of constant width in
// pixels around each, and a faint fill where something stands in front of it, so that an
// item behind the squirrel still shows. Needs the scene's depth buffer.
class HighlightPass {
public:
    static constexpr float kRimPixels = 3;

    explicit HighlightPass(GLuint instanceBuffer);

    void Clear() { meshes_.clear(); }
    // The pass keeps the pointer until Clear: `mesh` must live until the pass has drawn.
    void Add(const GpuMesh* mesh, const engine::Matrix4& model) { meshes_.emplace_back(mesh, model); }
    bool empty() const { return meshes_.empty(); }
    // `time` in seconds makes the rim pulse. [out] stats: the draws are added to it.
    void Draw(const engine::Matrix4& viewProjection, int width, int height, float time, DrawStats& stats);

private:
    void DrawMeshes(DrawStats& stats);

    GLuint instanceBuffer_;
    GlShader shader_;
    std::vector<std::pair<const GpuMesh*, engine::Matrix4>> meshes_;
};

}  // namespace platform
