#pragma once

#include <epoxy/gl.h>

#include "platform/desktop/MeshData.h"

namespace platform {

// A mesh in GPU buffers, drawn instanced: per-vertex position, normal and uv (locations
// 0..2) and, from the shared instance buffer, a model matrix (3..6) and a tint (7).
class GpuMesh {
public:
    static constexpr GLsizei kInstanceStride = 20 * sizeof(float);

    GpuMesh(const MeshData& mesh, GLuint instanceBuffer);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void DrawInstanced(GLsizei instances) const;
    // Binds the instance buffer's model matrix and tint to locations 3..7 of the vertex
    // array being set up; every instanced mesh kind shares this layout.
    static void BindInstanceAttributes(GLuint instanceBuffer);
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace platform
