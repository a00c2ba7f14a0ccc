// A capsule swept against one triangle meets its edges and corners where the geometry says,
// however long the motion and wherever the capsule starts from.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/physics/detail/CapsuleSweep.h"

namespace physics_test {
namespace {

using engine::detail::SweptCapsule;
using engine::detail::TriangleHit;

struct EdgeCase {
    const char* name;
    btVector3 a, b;  // the capsule's segment
    float radius;
    btVector3 motion;
    float fraction;  // where the contact must be
};

// The triangle lies in the plane y = 0, x <= 0: its edge along Z from the origin to (0, 0, 4)
// faces +X, and its corner at the origin faces +X and -Z. The capsules start in its plane
// (or across it), so only an edge or a corner can be met.
class SweptEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SweptEdges, MeetTheFirstEdgeOrCornerInTheirPath) {
    const EdgeCase& k = GetParam();
    const btVector3 triangle[3] = {btVector3(0, 0, 0), btVector3(0, 0, 4), btVector3(-4, 0, 0)};
    TriangleHit hit;
    ASSERT_TRUE(engine::detail::SweepCapsuleTriangle(SweptCapsule{k.a, k.b, k.radius}, k.motion, triangle, 1, hit));
    EXPECT_NEAR(hit.fraction, k.fraction, 1e-5f);
    // The contact is on the triangle, one radius from the capsule's segment moved there.
    const btVector3 a = k.a + k.motion * hit.fraction, b = k.b + k.motion * hit.fraction;
    const btVector3 ab = b - a;
    const float s = ab.length2() > 0 ? std::clamp((hit.point - a).dot(ab) / ab.length2(), 0.0f, 1.0f) : 0.0f;
    EXPECT_NEAR((hit.point - (a + ab * s)).length(), k.radius, 1e-4f);
    EXPECT_NEAR(hit.point.y(), 0, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Contacts, SweptEdges,
                         ::testing::Values(
                             // Beside the edge, far from it at the start: (2 - 0.5) / 3 of the way.
                             EdgeCase{"EdgeHalfWay", {2, 0, 2}, {2, 0, 2}, 0.5f, {-3, 0, 0}, 0.5f},
                             // Only just at the end of a long motion.
                             EdgeCase{"EdgeAtTheEnd", {3.4f, 0, 2}, {3.4f, 0, 2}, 0.5f, {-3, 0, 0}, 2.9f / 3.0f},
                             // Diagonally onto the corner: |(3, 0, -3)| - 0.5 along a motion as long.
                             EdgeCase{"Corner", {3, 0, -3}, {3, 0, -3}, 0.5f, {-3, 0, 3}, 1 - 0.5f / std::sqrt(18.0f)},
                             // An upright capsule across the plane: its side meets the edge, (2 - 0.3) / 2 of the way.
                             EdgeCase{"UprightSide", {2, -1, 2}, {2, 1, 2}, 0.3f, {-2, 0, 0}, 0.85f},
                             // Far along the edge's line, coming back towards its end at (0, 0, 4).
                             EdgeCase{"EdgeEnd", {0, 0, 9}, {0, 0, 9}, 0.25f, {0, 0, -6}, (5 - 0.25f) / 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace physics_test
