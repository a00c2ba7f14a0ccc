/*
 * Checks the static Of lookups through which other code reaches the windows, the HUD and the sound
 * without naming their classes. Each case pairs a function that makes an implementation and stores
 * it in the world's Managers, directly or through a WindowManager, with a function that looks it
 * up. One loop then takes every case through the same life: nothing made, made, replaced,
 * destroyed, with a second world beside it that must stay empty.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/core/Managers.h"
#include "game/family/IChildControls.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowSettings.h"
#include "game/interface/WindowStore.h"
#include "game/player/IPlayerHud.h"
#include "game/player/IPlayerSettings.h"
#include "game/player/ISkinStore.h"
#include "game/world/IGameScreen.h"
#include "game/world/ISoundEffects.h"
#include "tests/support/TestWorld.h"

namespace {

// What one implementation made for a lookup: the address the lookup must give, and the
// object whose destruction takes it away.
struct Made {
    // Untyped because the cases deal with different interfaces; it holds the address of the
    // interface part, which is what the lookup returns once converted to the same type.
    const void* expected;
    engine::SceneObject* object;
};

// Every call makes a new manager and overwrites the held one, so making a window twice also
// replaces the WindowManager it hangs on.
WindowManager& HeldWindows(engine::World& world) {
    auto& windows = world.CreateObject("WindowManager").Attach<WindowManager>();
    Managers::Of(world).windowManager = &windows;
    return windows;
}

Made HeldHud(engine::World& world, bool asChildControls) {
    WindowManager& windows = HeldWindows(world);
    auto& hud = world.CreateObject("WindowGame").Attach<WindowGame>();
    windows.windowGame = &hud;
    // The cast to the interface must come before the cast to void. WindowGame has several bases,
    // and its IPlayerHud and IChildControls parts can lie at different addresses, so the plain
    // address of the object could differ from what the lookup gives.
    const void* expected = asChildControls ? static_cast<const void*>(static_cast<IChildControls*>(&hud))
                                           : static_cast<const void*>(static_cast<IPlayerHud*>(&hud));
    return {expected, &hud.sceneObject()};
}

// A window of the manager's, found through the interface I it implements.
template <class Window, class I>
Made HeldWindow(engine::World& world, engine::Ref<engine::Component> WindowManager::*slot) {
    // The slot is a pointer to the WindowManager member that holds the window. It is typed as a
    // plain Component, so the lookup has to get from there to the interface by itself.
    WindowManager& windows = HeldWindows(world);
    auto& window = world.CreateObject("Window").Attach<Window>();
    windows.*slot = &window;
    return {static_cast<I*>(&window), &window.sceneObject()};
}

// Each interface the parts below the interface use finds, at each use, the implementation
// its world's managers hold then: none before one is made, none in another world, the new
// one after a replacement, none once it is destroyed.
TEST(InterfaceLookupTest, EachLookupFindsTheImplementationItsWorldHoldsAtThatMoment) {
    struct Case {
        std::string name;
        std::function<Made(engine::World&)> make;
        std::function<const void*(engine::World&)> find;
    };
    const std::vector<Case> cases = {
        {"screen",
         [](engine::World& w) {
             WindowManager& windows = HeldWindows(w);
             return Made{static_cast<IGameScreen*>(&windows), &windows.sceneObject()};
         },
         [](engine::World& w) -> const void* { return IGameScreen::Of(w); }},
        {"sound effects",
         [](engine::World& w) {
             auto& sound = w.CreateObject("SoundManager").Attach<SoundManager>();
             Managers::Of(w).soundManager = &sound;
             return Made{static_cast<ISoundEffects*>(&sound), &sound.sceneObject()};
         },
         [](engine::World& w) -> const void* { return ISoundEffects::Of(w); }},
        {"player's HUD", [](engine::World& w) { return HeldHud(w, false); },
         [](engine::World& w) -> const void* { return IPlayerHud::Of(w); }},
        {"child controls", [](engine::World& w) { return HeldHud(w, true); },
         [](engine::World& w) -> const void* { return IChildControls::Of(w); }},
        {"player's settings",
         [](engine::World& w) {
             return HeldWindow<WindowSettings, IPlayerSettings>(w, &WindowManager::windowSettings);
         },
         [](engine::World& w) -> const void* { return IPlayerSettings::Of(w); }},
        {"skin store",
         [](engine::World& w) { return HeldWindow<WindowStore, ISkinStore>(w, &WindowManager::windowStore); },
         [](engine::World& w) -> const void* { return ISkinStore::Of(w); }},
    };
    for (const Case& c : cases) {
        // Fresh worlds for each case, so nothing held by an earlier one can be found.
        test::TestWorld world, other;
        EXPECT_EQ(c.find(world.world()), nullptr) << c.name << ": nothing made";
        const Made first = c.make(world.world());
        EXPECT_EQ(c.find(world.world()), first.expected) << c.name;
        EXPECT_EQ(c.find(other.world()), nullptr) << c.name << ": another world";
        // The first implementation is still alive here, which guarantees that the two addresses
        // differ and that the lookup has to choose the held one.
        const Made second = c.make(world.world());
        ASSERT_NE(second.expected, first.expected);
        EXPECT_EQ(c.find(world.world()), second.expected) << c.name << ": the one held now";
        // The test does not clear the slot that held the object, so the lookup itself has to
        // notice that it is gone. Finding null also shows that it does not fall back on the first
        // implementation, which was never destroyed.
        world->Destroy(*second.object);
        world.Step();
        EXPECT_EQ(c.find(world.world()), nullptr) << c.name << ": destroyed";
    }
}

}  // namespace
