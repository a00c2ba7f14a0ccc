#pragma once

#include "platform/desktop/MeshData.h"

namespace platform {

// Low-poly shapes generated in code. Sizes follow the usual primitives: a unit cube, a
// sphere of diameter 1, a cylinder and capsule of diameter 1 and height 2 around the
// origin, a cone of diameter 1 standing on the origin with height 1, a 10 x 10 plane and a
// unit quad facing -Z.
class MeshBuilder {
public:
    static MeshData Cube();
    static MeshData Sphere(int rings, int segments);
    static MeshData Cylinder(int segments, float bottomRadius = 0.5f, float topRadius = 0.5f, float height = 2,
                             bool centred = true);
    static MeshData Capsule(int rings, int segments);
    static MeshData Cone(int segments);
    static MeshData Plane(int cells);
    static MeshData Quad();
    // A surface of revolution about Y through the (radius, height) profile points, in order;
    // u runs round from +X, v from 1 at the first point to 0 at the last.
    static MeshData Lathe(int segments, const std::vector<engine::Vector2>& profile);
    // The transform that scales a shape by `scale`, turns it by `euler` (degrees) and moves
    // it to `position`: where MeshData::Append puts a part.
    static engine::Matrix4 Place(const engine::Vector3& position, const engine::Vector3& scale,
                                 const engine::Vector3& euler = engine::Vector3(0));
    // A grid of `samples` x `samples` heights `spacing` apart, its corner at the origin.
    template <class HeightFn>
    static MeshData Heightfield(int samples, float spacing, float uvTiles, HeightFn height) {
        MeshData mesh;
        for (int z = 0; z < samples; ++z) {
            for (int x = 0; x < samples; ++x) {
                float px = x * spacing, pz = z * spacing;
                float dx = height(px + spacing, pz) - height(px - spacing, pz);
                float dz = height(px, pz + spacing) - height(px, pz - spacing);
                MeshVertex v;
                v.position = {px, height(px, pz), pz};
                v.normal = glm::normalize(engine::Vector3(-dx, 2 * spacing, -dz));
                v.uv = engine::Vector2(x, z) * (uvTiles / (samples - 1));
                mesh.vertices.push_back(v);
            }
        }
        GridIndices(mesh, samples, samples);
        mesh.OrientTriangles();
        return mesh;
    }

private:
    // [out] mesh: the triangles of a columns x rows vertex grid are appended to its indices.
    static void GridIndices(MeshData& mesh, int columns, int rows);
};

}  // namespace platform
