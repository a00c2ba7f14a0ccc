/*
 * Copies a skinned model into static GPU buffers once, then draws it from a single vertex array
 * object that remembers the attribute layout and the index buffer. Construction, drawing and
 * destruction all call OpenGL, so the context must be current for each.
 */
#include "platform/desktop/SkinnedGpuMesh.h"

#include <cstddef>
#include <vector>

#include "platform/desktop/GpuMesh.h"

namespace platform {
namespace {

struct GpuVertex {
    float position[3];
    float normal[3];
    float colour[4];
    float joints[4];  // whole numbers: float attributes need no integer pipeline
    float weights[4];
};

// With a buffer bound, OpenGL reads the pointer argument as a byte offset into that buffer.
const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

SkinnedGpuMesh::SkinnedGpuMesh(const engine::SkinnedModel& model, GLuint instanceBuffer)
    : indexCount_(static_cast<GLsizei>(model.indices.size())) {
    std::vector<GpuVertex> vertices;
    vertices.reserve(model.vertices.size());
    for (const engine::ModelVertex& v : model.vertices) {
        GpuVertex g{};
        for (int i = 0; i < 3; ++i) {
            g.position[i] = v.position[i];
            g.normal[i] = v.normal[i];
        }
        for (int i = 0; i < 4; ++i) {
            g.colour[i] = v.colour[i];
            g.joints[i] = static_cast<float>(v.joints[static_cast<std::size_t>(i)]);
            g.weights[i] = v.weights[i];
        }
        vertices.push_back(g);
    }
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    // Each call records the buffer bound to GL_ARRAY_BUFFER at that moment, so vertexBuffer_ must
    // stay bound until the last of these.
    const auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
    };
    attribute(0, 3, offsetof(GpuVertex, position));
    attribute(1, 3, offsetof(GpuVertex, normal));
    attribute(8, 4, offsetof(GpuVertex, colour));
    attribute(9, 4, offsetof(GpuVertex, joints));
    attribute(10, 4, offsetof(GpuVertex, weights));

    GpuMesh::BindInstanceAttributes(instanceBuffer);

    glGenBuffers(1, &indexBuffer_);
    // The index buffer binding belongs to the vertex array, so it is made while vao_ is bound.
    // Unbinding this buffer before the vertex array would leave Draw without indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(model.indices.size() * sizeof(std::uint32_t)),
                 model.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

// The instance buffer is shared and stays with its owner.
SkinnedGpuMesh::~SkinnedGpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void SkinnedGpuMesh::Draw() const {
    glBindVertexArray(vao_);
    // The null pointer means offset 0 in the bound index buffer. One instance is drawn, from the
    // start of the instance data.
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, 1);
}

}  // namespace platform
