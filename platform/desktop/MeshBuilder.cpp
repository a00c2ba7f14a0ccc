/*
 * Builds low-poly shapes as plain vertex and index lists, with nothing touching the GPU. Round
 * shapes come from one routine that turns a profile about Y; spheres, capsules, cylinders and
 * cones feed it different profiles, and cylinders add flat caps. Triangles are first written in
 * whatever winding is convenient and then turned by OrientTriangles to suit the vertex normals, so
 * the normals must be right before that call.
 */
#include "platform/desktop/MeshBuilder.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace platform {

using engine::Vector2;
using engine::Vector3;
constexpr float kPi = engine::Scalar::PI;

// The product is translate * rotate * scale, so a vertex is scaled first, then turned, then moved.
// Scaling last would stretch the offset too and shear a turned shape.
engine::Matrix4 MeshBuilder::Place(const Vector3& position, const Vector3& scale, const Vector3& euler) {
    engine::Matrix4 m = glm::translate(engine::Matrix4(1), position);
    m *= glm::mat4_cast(engine::Quat::Euler(euler));
    return glm::scale(m, scale);
}

// Both counts are of vertices, not cells: 3 columns by 2 rows give two cells, and the first adds
// 0, 1, 3 and 1, 4, 3. Indices count from 0, so the grid's vertices must be the first in the mesh.
void MeshBuilder::GridIndices(MeshData& mesh, int columns, int rows) {
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            auto i = static_cast<std::uint32_t>(r * columns + c);
            auto down = i + static_cast<std::uint32_t>(columns);
            mesh.indices.insert(mesh.indices.end(), {i, i + 1, down, i + 1, down + 1, down});
        }
    }
}

MeshData MeshBuilder::Cube() {
    MeshData mesh;
    const Vector3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Each face gets four vertices of its own, 24 in all, as a shared corner could not hold three
    // normals. For n = +X, u is +Y and v is +Z, so corner (0, 0) lands at (0.5, -0.5, -0.5).
    for (const Vector3& n : normals) {
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
        Vector3 v = glm::cross(n, u);
        auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const Vector2& c : corners) {
            Vector3 p = n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f);
            mesh.vertices.push_back({p, n, c});
        }
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh.OrientTriangles();
    return mesh;
}

// Turns a profile of (radius, height) points, top to bottom, about the Y axis.
MeshData MeshBuilder::Lathe(int segments, const std::vector<Vector2>& profile) {
    MeshData mesh;
    const int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // The normal stands square to the line between a point's neighbours, or to the one
        // adjoining segment at either end. Equal neighbours give no direction, so it then points
        // straight out.
        Vector2 prev = profile[std::max(r - 1, 0)], next = profile[std::min(r + 1, rows - 1)];
        Vector2 tangent = next - prev;  // along the profile, in (radius, height)
        Vector2 outward = glm::length(tangent) > 0 ? glm::normalize(Vector2(-tangent.y, tangent.x)) : Vector2(1, 0);
        if (outward.x < 0) outward = -outward;
        // The seam column is stored twice, at u = 0 and u = 1; sharing it would squeeze the whole
        // texture backwards into the last segment.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            Vector3 dir(std::cos(a), 0, std::sin(a));
            MeshVertex v;
            v.position = dir * profile[r].x + Vector3(0, profile[r].y, 0);
            v.normal = glm::normalize(dir * outward.x + Vector3(0, outward.y, 0));
            v.uv = {static_cast<float>(s) / segments, 1.0f - static_cast<float>(r) / (rows - 1)};
            mesh.vertices.push_back(v);
        }
    }
    GridIndices(mesh, segments + 1, rows);
    mesh.OrientTriangles();
    return mesh;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {
        float t = kPi * r / rings;
        profile.push_back({0.5f * std::sin(t), 0.5f * std::cos(t)});
    }
    MeshData mesh = Lathe(segments, profile);
    // Exact sphere normals replace the lathe's estimates, which at the poles lean outward with
    // each column.
    for (MeshVertex& v : mesh.vertices) {
        if (glm::length(v.position) > 0) v.normal = glm::normalize(v.position);
    }
    mesh.OrientTriangles();
    return mesh;
}

MeshData MeshBuilder::Cylinder(int segments, float bottomRadius, float topRadius, float height, bool centred) {
    float y0 = centred ? -height / 2 : 0;
    MeshData side = Lathe(segments, {{topRadius, y0 + height}, {bottomRadius, y0}});
    MeshData mesh = side;
    // Caps have their own rim vertices, so that the edge stays sharp. Both are wound alike and
    // left to OrientTriangles; a zero radius, as at a cone's tip, gets none.
    for (int cap = 0; cap < 2; ++cap) {
        float y = cap == 0 ? y0 + height : y0;
        float radius = cap == 0 ? topRadius : bottomRadius;
        if (radius <= 0) continue;
        Vector3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
        auto centre = static_cast<std::uint32_t>(mesh.vertices.size());
        mesh.vertices.push_back({Vector3(0, y, 0), n, Vector2(0.5f)});
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            Vector2 c(std::cos(a), std::sin(a));
            mesh.vertices.push_back({Vector3(c.x * radius, y, c.y * radius), n, c * 0.5f + 0.5f});
        }
        for (int s = 0; s < segments; ++s) {
            auto a = centre + 1 + static_cast<std::uint32_t>(s);
            mesh.indices.insert(mesh.indices.end(), {centre, a, a + 1});
        }
    }
    mesh.OrientTriangles();
    return mesh;
}

MeshData MeshBuilder::Capsule(int rings, int segments) {
    std::vector<Vector2> profile;
    for (int r = 0; r <= rings; ++r) {  // top half sphere
        float t = 0.5f * kPi * r / rings;
        profile.push_back({0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
    }
    // The equator is there twice, at heights 0.5 and -0.5; the strip between these two rows is the
    // straight side.
    for (int r = 0; r <= rings; ++r) {  // bottom half sphere
        float t = 0.5f * kPi + 0.5f * kPi * r / rings;
        profile.push_back({0.5f * std::sin(t), -0.5f + 0.5f * std::cos(t)});
    }
    return Lathe(segments, profile);
}

MeshData MeshBuilder::Cone(int segments) { return Cylinder(segments, 0.5f, 0.0f, 1.0f, false); }

MeshData MeshBuilder::Plane(int cells) {
    MeshData mesh;
    const int samples = cells + 1;
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            Vector2 t(static_cast<float>(x) / cells, static_cast<float>(z) / cells);
            mesh.vertices.push_back({Vector3(t.x * 10 - 5, 0, t.y * 10 - 5), Vector3(0, 1, 0), t});
        }
    }
    GridIndices(mesh, samples, samples);
    mesh.OrientTriangles();
    return mesh;
}

MeshData MeshBuilder::Quad() {
    MeshData mesh;
    const Vector3 n(0, 0, -1);
    mesh.vertices = {{{-0.5f, -0.5f, 0}, n, {0, 0}},
                     {{0.5f, -0.5f, 0}, n, {1, 0}},
                     {{0.5f, 0.5f, 0}, n, {1, 1}},
                     {{-0.5f, 0.5f, 0}, n, {0, 1}}};
    mesh.indices = {0, 1, 2, 0, 2, 3};
    mesh.OrientTriangles();
    return mesh;
}

}  // namespace platform
