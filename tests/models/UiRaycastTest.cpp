// Hit tests on a nested layout count the program's heap allocations: a key's usability check
// runs one whenever a key goes down, inside frames that are meant to allocate nothing.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "bench/AllocationCount.h"
#include "tests/models/UiFixture.h"

namespace {

using engine::Vector2;

class UiRaycastTest : public ::testing::Test, public models::UiFixture {};

TEST_F(UiRaycastTest, AHitTestThroughNestedRectanglesAllocatesNothing) {
    engine::SceneObject& panel = Rect("Panel", {0, 0}, {400, 400}).sceneObject();
    engine::SceneObject& inner = Rect("Inner", {0, 0}, {300, 300}, &panel).sceneObject();
    ImageAt("Back", {0, 0}, {200, 200}, &inner);
    engine::Image& front = ImageAt("Front", {50, 0}, {100, 100}, &inner);
    ImageAt("Label", {0, 0}, {50, 50}, &front.sceneObject()).hitTestable = false;
    ui().LayoutAll();

    struct Case {
        Vector2 point;
        const char* hit;
    };
    const Case cases[] = {{{460, 300}, "Front"}, {{330, 300}, "Back"}, {{10, 10}, ""}};
    for (const Case& c : cases) {
        const std::uint64_t before = bench_alloc::Allocations();
        engine::SceneObject* hit = ui().Raycast(c.point);
        const std::uint64_t allocations = bench_alloc::Allocations() - before;
        EXPECT_EQ(allocations, 0u) << c.hit;
        EXPECT_EQ(hit ? hit->name() : std::string(), c.hit);
        const auto all = ui().CastRayAll(c.point);
        EXPECT_EQ(all.empty() ? nullptr : all.front(), hit) << "the top of all hits is the hit";
    }
}

}  // namespace
