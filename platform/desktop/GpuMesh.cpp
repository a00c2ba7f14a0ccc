/*
 * Uploads a mesh once into static buffers and records its layout in a vertex array, so a draw
 * needs only that array and an instance count. The instance buffer belongs to the caller and is
 * read at draw time, so it must be filled before DrawInstanced.
 */
#include "platform/desktop/GpuMesh.h"

#include <cstddef>

namespace platform {
namespace {

const void* Offset(std::size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

GpuMesh::GpuMesh(const MeshData& mesh, GLuint instanceBuffer) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(MeshVertex, uv)));

    // This rebinds GL_ARRAY_BUFFER, so it follows the per-vertex attributes, which have already
    // captured the mesh's own buffer.
    BindInstanceAttributes(instanceBuffer);

    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GpuMesh::BindInstanceAttributes(GLuint instanceBuffer) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Four matrix columns, then the tint at byte 64 of each 80-byte record. The divisor of 1
    // advances them per instance, not per vertex.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride, Offset(i * 4 * sizeof(float)));
        glVertexAttribDivisor(3 + i, 1);
    }
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::DrawInstanced(GLsizei instances) const {
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instances);
}

}  // namespace platform
