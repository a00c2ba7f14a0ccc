// The controls of the real start-up layout: what one click runs, which keys work them and
// whether each shows its key.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/interface/SoundManager.h"
#include "game/interface/UiAction.h"
#include "game/interface/WindowStore.h"
#include "tests/interface/GameInterface.h"
#include "tests/support/WindowsOf.h"

namespace interface_test {
namespace {

// Climbs from the object to the root and puts each parent's name in front, giving for example
// "Canvas/Menu/PlayButton", so a failure message tells apart controls of the same name.
std::string PathOf(const engine::SceneObject& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->sceneObject().name() + "/" + path;
    return path;
}

// The key hint of a control: its child "Key" with a text.
const engine::Text* KeyHint(const engine::SceneObject& control) {
    // Looks at direct children only, and the first one named "Key" decides: if it has no Text the
    // result is null, just as when there is no such child.
    for (const engine::Transform* child : control.transform().children()) {
        if (child->sceneObject().name() == "Key") return child->sceneObject().FindComponent<engine::Text>();
    }
    return nullptr;
}

// Number of times the menu click clip has been played so far, found by the clip's name. The count
// only grows, so callers take it before and after a step and compare.
std::size_t ClickCount(GameInterface& ui) {
    const SoundManager& sound = *Managers::Of(ui.game.world()).soundManager;
    const std::string& click = sound.clips.at(static_cast<std::size_t>(SoundIndex::MENU_CLICK)).name;
    return Managers::Of(ui.game.world())
        .windowManager->world()
        .GetSystem<engine::AudioSystem>()
        .headless()
        .PlayCount(click);
}

TEST(LayoutActionsTest, NoButtonRunsOneActionTwicePerClick) {
    GameInterface ui;
    ui.Boot();
    int buttons = 0;
    const std::vector<engine::Button*> all = ui.game->FindAllOfType<engine::Button>(true);
    // Shown once, every control has bound its actions.
    for (engine::Button* button : all) {
        // Activates the button and every parent up to the root, because an object under an
        // inactive parent is still not active in the tree.
        for (engine::Transform* t = &button->transform(); t; t = t->parent()) {
            if (!t->sceneObject().activeFlag()) t->sceneObject().Activate(true);
        }
    }
    for (engine::Button* button : all) {
        ++buttons;
        const engine::SceneObject& object = button->sceneObject();
        // Counts by target and action name together: one button may run several different actions,
        // or the same action on different targets, but a repeated pair reaches 2 and fails.
        std::map<std::pair<const engine::Component*, std::string>, int> bound;
        std::size_t onClick = 0;
        for (const UiAction* action : object.FindComponents<UiAction>()) {
            // Held actions and those that do not run on click are left out, as they must not
            // account for a click listener in the comparison below.
            if (!action->RunsOnClick() || action->held) continue;
            ++onClick;
            const int times = ++bound[std::make_pair(action->target.get(), action->action)];
            EXPECT_EQ(times, 1) << PathOf(object) << " runs " << action->action << " twice per click";
        }
        // Compares both ways: a listener added from elsewhere makes the left side larger, and an
        // action that never bound itself makes it smaller.
        EXPECT_EQ(button->onClick.listenerCount(), onClick) << PathOf(object) << ": a click runs what no action says";
    }
    // Keeps the test from passing on a layout where few or no buttons were found.
    EXPECT_GT(buttons, 40);
}

TEST(LayoutActionsTest, EveryKeyedButtonShowsItsKey) {
    GameInterface ui;
    ui.Boot();
    int keyed = 0;
    for (engine::Button* button : ui.game->FindAllOfType<engine::Button>(true)) {
        const engine::SceneObject& object = button->sceneObject();
        // One action with a key is enough for the button to need a hint, whatever its other
        // actions are.
        bool hasKey = false;
        for (const UiAction* action : object.FindComponents<UiAction>()) hasKey = hasKey || !action->key.empty();
        if (!hasKey) continue;
        ++keyed;
        const engine::Text* hint = KeyHint(object);
        ASSERT_NE(hint, nullptr) << PathOf(object) << " shows no key";
        // The hint is the key in brackets, so "[E]" passes with three characters while an empty
        // "[]" has only two and fails.
        EXPECT_GT(hint->text.size(), 2u) << PathOf(object);
        EXPECT_EQ(hint->text.front(), '[') << PathOf(object);
    }
    EXPECT_GT(keyed, 20);
}

TEST(LayoutActionsTest, OneTapOnTheLoadingScreensResumeClicksOnceAndEscResumesToo) {
    for (const bool byKey : {false, true}) {
        GameInterface ui;
        ui.StartToTitle();
        ASSERT_TRUE(ui.Press("PlayButton"));
        ASSERT_TRUE(ui.StepUntil([&] { return ui.loading().InResumeState(); }, 600));
        // Taken after the press on PlayButton, so that its click is not counted with the one from
        // resuming.
        const std::size_t before = ClickCount(ui);
        if (byKey)
            ui.Key("Cancel");
        else
            ASSERT_TRUE(ui.Press("ResumeButton"));
        // Exactly one more: a resume bound twice would play the click twice, and a silent one
        // would leave the count as it was.
        EXPECT_EQ(ClickCount(ui), before + 1) << (byKey ? "Esc" : "tap");
        EXPECT_FALSE(ui.loading().IsShown());
        EXPECT_EQ(ui.timeScale(), 1);
        EXPECT_TRUE(ui.hud().IsShown());
    }
}

TEST(LayoutActionsTest, TheStoresKeysPageItAndEscClosesItAsEveryWindow) {
    GameInterface ui;
    ui.StartToTitle();
    ui.Key("Skins");
    WindowStore* store = test::StoreOf(ui.game.world());
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->sceneObject().activeInTree());
    // Each of its buttons is worked by a key and shows it.
    const std::vector<engine::Button*> buttons = store->sceneObject().FindAllInChildren<engine::Button>(true);
    EXPECT_EQ(buttons.size(), 5u);
    for (const engine::Button* button : buttons) {
        const UiAction* action = button->FindComponent<UiAction>();
        ASSERT_NE(action, nullptr) << PathOf(button->sceneObject());
        EXPECT_FALSE(action->key.empty()) << PathOf(button->sceneObject());
        EXPECT_NE(KeyHint(button->sceneObject()), nullptr) << PathOf(button->sceneObject()) << " shows no key";
    }
    const int first = store->curSkinShowed;
    ui.Key("Next");
    EXPECT_EQ(store->curSkinShowed, (first + 1) % store->SkinCount());
    ui.Key("Previous");
    ui.Key("Previous");
    // With 5 skins and first at 0, Next shows 1 and the two Previous lead over 0 to 4, which is (0
    // + 5 - 1) % 5. Adding the count keeps the left side from going negative, where % would give a
    // negative result.
    EXPECT_EQ(store->curSkinShowed, (first + store->SkinCount() - 1) % store->SkinCount());
    ui.Key("Cancel");
    EXPECT_FALSE(store->sceneObject().activeInTree()) << "Esc leaves the store open";
    EXPECT_TRUE(ui.menu().IsShown()) << "the menu stays behind the store";
    // A second Cancel, now with the store closed, must leave the menu shown as well.
    ui.Key("Cancel");
    EXPECT_TRUE(ui.menu().IsShown()) << "the same Esc closed the menu's store and started the game";
}

}  // namespace
}  // namespace interface_test
