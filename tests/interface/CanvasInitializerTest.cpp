/*
 * Checks which components a CanvasInitializer initialises, and how often. Each Piece appends its
 * object's name to one shared list, so the list gives both order and count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/interface/CanvasInitializer.h"
#include "game/core/IInitializableUI.h"
#include "tests/support/TestWorld.h"

namespace {

std::vector<std::string>* calls = nullptr;

// The list is reached through a file-level pointer, which must be set before a Piece is
// initialised.
class Piece : public engine::Component, public IInitializableUI {
public:
    void OnInitializeUI() override { calls->push_back(sceneObject().name()); }
};

TEST(CanvasInitializerTest, InitialisesEveryPieceBelowItOnceInHierarchyOrderHiddenOnesToo) {
    std::vector<std::string> seen;
    calls = &seen;
    test::TestWorld world;
    auto& canvas = world->CreateObject("Canvas");
    canvas.Activate(false);
    auto& window = world->CreateObject("Window", &canvas.transform());
    window.Activate(false);  // a hidden window
    world->CreateObject("A", &window.transform()).Attach<Piece>();
    auto& b = world->CreateObject("B", &canvas.transform());
    b.Attach<Piece>();
    world->CreateObject("C", &b.transform()).Attach<Piece>();
    world->CreateObject("Elsewhere").Attach<Piece>();
    canvas.Attach<CanvasInitializer>();
    canvas.Activate(true);
    world.Step(3);
    // Hiding and showing the canvas again must add no second round of names.
    canvas.Activate(false);
    canvas.Activate(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"A", "B", "C"}));
    // The list is local to the test, so the pointer must not outlive it.
    calls = nullptr;
}

}  // namespace
