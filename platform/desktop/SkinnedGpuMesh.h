#pragma once

#include <epoxy/gl.h>

#include "engine/model/SkinnedModel.h"

namespace platform {

// A skinned model's mesh in GPU buffers: position, normal (locations 0, 1), colour, four
// joint numbers and their weights (8..10) per vertex and, from the shared instance buffer,
// a model matrix and a tint (3..7) like GpuMesh. The vertex shader blends the joints.
class SkinnedGpuMesh {
public:
    SkinnedGpuMesh(const engine::SkinnedModel& model, GLuint instanceBuffer);
    ~SkinnedGpuMesh();
    SkinnedGpuMesh(const SkinnedGpuMesh&) = delete;
    SkinnedGpuMesh& operator=(const SkinnedGpuMesh&) = delete;

    void Draw() const;
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace platform
