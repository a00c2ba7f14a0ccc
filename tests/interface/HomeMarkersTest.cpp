// The game scene's home markers on the real start-up layout: they are pieces of the HUD, so
// they hide with it and the windows over it cover them.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/quests/FindHome.h"
#include "tests/interface/GameInterface.h"

namespace interface_test {
namespace {

// Collects the marker panels that are still alive. Panels already marked for destruction are left
// out, so one on its way out does not count as a duplicate.
std::vector<engine::SceneObject*> MarkerPanels(engine::World& world) {
    std::vector<engine::SceneObject*> panels;
    world.ForEachObject(true, [&](const engine::SceneObject& o) {
        if (o.name() == FindHome::kMarkersPanel && !o.destroyPending())
            panels.push_back(const_cast<engine::SceneObject*>(&o));
        return true;
    });
    return panels;
}

// A later place in the hierarchy is drawn later and so lies on top. The comparison is strict: an
// object is not over itself.
bool DrawnOver(const engine::SceneObject& above, const engine::SceneObject& below) {
    return below.transform().HierarchyPlace() < above.transform().HierarchyPlace();
}

TEST(HomeMarkersTest, TheMarkersHideWithTheHudAndDrawUnderTheWindowsOverIt) {
    GameInterface ui;
    ui.StartToTitle();
    ui.PlayToHud();
    ASSERT_TRUE(ui.hud().IsShown());
    std::vector<engine::SceneObject*> panels = MarkerPanels(ui.game.world());
    // The size is asserted before panels[0] is read, so an empty list ends the test here.
    ASSERT_EQ(panels.size(), 1u);
    engine::SceneObject& markers = *panels[0];
    const engine::SceneObject& hud = ui.hud().sceneObject();
    EXPECT_TRUE(markers.transform().IsChildOf(hud.transform())) << "the markers are not the HUD's";
    for (const engine::Canvas* canvas : markers.FindAllInChildren<engine::Canvas>(true))
        EXPECT_FALSE(canvas->isRootCanvas()) << "a canvas of their own draws over every window";
    EXPECT_TRUE(markers.activeInTree());
    // The quest help covers them; the menu hides them with the HUD.
    EXPECT_TRUE(DrawnOver(ui.questHelp().sceneObject(), markers));
    EXPECT_TRUE(DrawnOver(ui.settings().sceneObject(), markers));
    EXPECT_TRUE(DrawnOver(ui.windows().blockScreen->sceneObject(), markers));
    // The first Cancel opens the pause menu over the game and the second closes it. The markers
    // must follow the HUD both ways.
    ui.Key("Cancel");
    ASSERT_TRUE(ui.menu().IsShown());
    EXPECT_FALSE(markers.activeInTree()) << "the markers stay over the pause menu";
    ui.Key("Cancel");
    EXPECT_TRUE(markers.activeInTree());
}

TEST(HomeMarkersTest, TheNextSceneBringsItsOwnMarkersAndTheLastScenesGo) {
    GameInterface ui;
    ui.StartToTitle();
    ui.PlayToHud();
    ASSERT_EQ(MarkerPanels(ui.game.world()).size(), 1u);
    // A Ref tests false once its object is destroyed, so it can be checked after the scene change,
    // where a raw pointer would dangle.
    const engine::Ref<engine::SceneObject> first = MarkerPanels(ui.game.world())[0];
    ui.windows().levelLoaded = false;
    ui.game->scenes().LoadInBackground("Winter");
    // The wait needs both the new level name and an idle loader, so the panels are not counted
    // halfway through the change.
    ASSERT_TRUE(ui.StepUntil([&] { return ui.windows().levelName == "Winter" && !ui.game->scenes().loading(); }, 900));
    ui.game.Step(2);
    EXPECT_FALSE(first) << "the last scene's markers are left behind";
    const std::vector<engine::SceneObject*> panels = MarkerPanels(ui.game.world());
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_TRUE(panels[0]->transform().IsChildOf(ui.hud().sceneObject().transform()));
}

}  // namespace
}  // namespace interface_test
