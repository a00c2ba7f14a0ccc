#include "platform/desktop/HighlightPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

namespace platform {
namespace {

// The vertex layout of GpuMesh; the rim pushes each vertex out along its normal in clip space,
// so its width stays the same at any distance.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uViewProjection;
uniform vec2 uViewport;
uniform float uPush;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 clip = uViewProjection * (model * vec4(aPosition, 1.0));
    vec2 n = (uViewProjection * vec4(mat3(model) * aNormal, 0.0)).xy;
    if (dot(n, n) > 1e-12) clip.xy += normalize(n) * (2.0 * uPush / uViewport) * clip.w;
    gl_Position = clip;
}
)";

const char* kFragmentShader = R"(#version 330 core
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

const engine::Vector4 kRim(1.0f, 0.86f, 0.3f, 0.95f);
const engine::Vector4 kHiddenFill(1.0f, 0.86f, 0.3f, 0.45f);

}  // namespace

HighlightPass::HighlightPass(GLuint instanceBuffer)
    : instanceBuffer_(instanceBuffer), shader_(kVertexShader, kFragmentShader) {}

void HighlightPass::Draw(const engine::Matrix4& viewProjection, int width, int height, float time, DrawStats& stats) {
    if (meshes_.empty()) return;
    shader_.Use();
    shader_.Set("uViewProjection", viewProjection);
    shader_.Set("uViewport", engine::Vector2(std::max(width, 1), std::max(height, 1)));
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    // Where the mesh lies behind something: a faint fill over whatever hides it. Its front
    // faces, drawn a little nearer, do not fill over the mesh's own surface.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_GREATER);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    shader_.Set("uPush", 0.0f);
    shader_.Set("uColor", kHiddenFill);
    DrawMeshes(stats);
    glDisable(GL_POLYGON_OFFSET_FILL);

    // The rim: the back faces of the pushed-out shell, hidden by the mesh itself but for a
    // band around its outline.
    glCullFace(GL_FRONT);
    glDepthFunc(GL_LEQUAL);
    const float pulse = 0.75f + 0.25f * std::sin(time * 5.0f);
    shader_.Set("uPush", kRimPixels * (0.8f + 0.4f * pulse));
    shader_.Set("uColor", engine::Vector4(kRim.x, kRim.y, kRim.z, kRim.w * pulse));
    DrawMeshes(stats);

    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void HighlightPass::DrawMeshes(DrawStats& stats) {
    for (const auto& [mesh, model] : meshes_) {
        float instance[GpuMesh::kInstanceStride / sizeof(float)] = {};
        const float* m = glm::value_ptr(model);
        std::copy(m, m + 16, instance);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        glBufferData(GL_ARRAY_BUFFER, sizeof(instance), instance, GL_STREAM_DRAW);
        mesh->DrawInstanced(1);
        ++stats.drawCalls;
        ++stats.instances;
        stats.triangles += mesh->indexCount() / 3;
    }
}

}  // namespace platform
