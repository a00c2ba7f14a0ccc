// The winter scene loaded from a file, as the game loads it: the items under "SlotToDrop",
// some of them buried under snow heaps, get their saved existence flags by position.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/MeshView.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "tests/world/WorldTestWorld.h"

namespace {

// Five berries in hierarchy order A, B, C, D, E; B and D lie in spots with a snow heap. "Lost",
// between C and D, is switched off in the scene: it is not one of the saved items.
constexpr const char* kWinterScene = R"({"objects": [
  {"name": "SlotToDrop", "children": [
    {"name": "A", "position": [1, 0, 0], "components": [{"type": "ItemScript"}, {"type": "BoxCollider"}],
     "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]},
    {"name": "SpotB", "children": [
      {"name": "B", "position": [2, 0, 0], "components": [{"type": "ItemScript", "isBurried": true}, {"type": "BoxCollider"}],
       "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]},
      {"name": "HeapB", "position": [2, 0, 0], "components": [{"type": "SnowHeapScript"}, {"type": "BoxCollider"}],
       "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]}]},
    {"name": "C", "position": [3, 0, 0], "components": [{"type": "ItemScript"}, {"type": "BoxCollider"}],
     "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]},
    {"name": "Lost", "active": false, "position": [6, 0, 0], "components": [{"type": "ItemScript"}, {"type": "BoxCollider"}],
     "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]},
    {"name": "SpotD", "children": [
      {"name": "D", "position": [4, 0, 0], "components": [{"type": "ItemScript", "isBurried": true}, {"type": "BoxCollider"}],
       "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]},
      {"name": "HeapD", "position": [4, 0, 0], "components": [{"type": "SnowHeapScript"}, {"type": "BoxCollider"}],
       "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]}]},
    {"name": "E", "position": [5, 0, 0], "components": [{"type": "ItemScript"}, {"type": "BoxCollider"}],
     "children": [{"name": "Mesh", "components": [{"type": "MeshView"}]}]}
  ]}
]})";

// A content folder holding only the winter scene.
class WinterContent {
public:
    WinterContent() {
        std::filesystem::create_directories(dir_.path() + "/content/scenes");
        std::ofstream(dir_.path() + "/content/build.json") << R"({"scenes": ["Winter"]})";
        std::ofstream(dir_.path() + "/content/scenes/Winter.scene.json") << kWinterScene;
    }
    std::string path() const { return dir_.path() + "/content"; }

private:
    test::TempDir dir_;
};

struct WinterWorld {
    // Loads the winter scene with `saved` as the managers' record; `loadedBefore` is a load
    // (the menu's) that has already raised the item manager's load flag.
    WinterWorld(const std::vector<bool>& saved, bool loadedBefore) : game(content.path()) {
        engine::RegisterEngineComponents(engine::ComponentRegistry::Global());
        ItemManager::SaveDataClass record;
        record.isItemExists = saved;
        game.items->LoadData(record);
        game.items->dataLoadComplete = loadedBefore;
        game.items->Init();
        game.windows->levelName = "Winter";
        // The scene brings its own drop container.
        game.world->DestroyImmediate(*game.player->slotToDrop);
        game.world->scenes().LoadNow("Winter", engine::LoadMode::Additive);
        game.player->slotToDrop = game.world->Find("SlotToDrop");
        game.world.StepSeconds(3);  // waits, bury and grow-in
    }
    // An object by its path below the drop container.
    engine::SceneObject& Object(const char* path) {
        return game.player->slotToDrop->transform().Find(path)->sceneObject();
    }
    bool Present(const char* name) {
        engine::SceneObject& o = Object(name);
        return o.activeInTree() && o.FindComponent<ItemScript>()->_mesh->enabled();
    }
    bool HeapShown(const char* name) {
        engine::SceneObject& o = Object(name);
        return o.FindInChildren<engine::MeshView>(true)->enabled() && o.FindComponent<engine::BoxCollider>()->enabled();
    }
    std::vector<std::string> ListNames() const {
        std::vector<std::string> out;
        for (const auto& item : game.items->Items()) out.push_back(item ? item->sceneObject().name() : "?");
        return out;
    }

    WinterContent content;
    test::WorldTestWorld game;
};

TEST(WinterLoadTest, BuriedItemsKeepTheirPlaceInTheListAndTheirSavedFlags) {
    // A and E still there, B still buried, C eaten, D dug out and eaten.
    const std::vector<bool> saved = {true, true, false, false, true};
    for (bool loadedBefore : {true, false}) {
        WinterWorld w(saved, loadedBefore);
        EXPECT_EQ(w.ListNames(), (std::vector<std::string>{"A", "B", "C", "D", "E"})) << loadedBefore;
        EXPECT_TRUE(w.Present("A")) << loadedBefore;
        EXPECT_FALSE(w.Object("SpotB/B").activeFlag()) << "B stays buried " << loadedBefore;
        EXPECT_TRUE(w.HeapShown("SpotB/HeapB")) << loadedBefore;
        EXPECT_FALSE(w.Present("C")) << "an eaten item does not come back " << loadedBefore;
        EXPECT_FALSE(w.Present("SpotD/D")) << loadedBefore;
        EXPECT_FALSE(w.HeapShown("SpotD/HeapD")) << "a heap over nothing is hidden " << loadedBefore;
        EXPECT_TRUE(w.Present("E")) << loadedBefore;

        std::optional<ItemManager::SaveDataClass> record = w.game.items->SaveData();
        ASSERT_TRUE(record && record->isItemExists) << loadedBefore;
        EXPECT_EQ(*record->isItemExists, saved) << "saved back as loaded " << loadedBefore;
    }
}

TEST(WinterLoadTest, TheListHoldsTheActiveItemsAndThoseTheHeapsHaveHidden) {
    const std::vector<bool> saved = {true, true, false, true, true};
    WinterWorld w(saved, true);
    const std::vector<std::string> expected = {"A", "B", "C", "D", "E"};
    EXPECT_EQ(w.ListNames(), expected) << "the switched-off item is left out";
    EXPECT_FALSE(w.Object("Lost").activeFlag());
    ASSERT_FALSE(w.Object("SpotB/B").activeFlag()) << "hidden by its heap";
    ASSERT_FALSE(w.Object("SpotD/D").activeFlag()) << "hidden by its heap";
    EXPECT_FALSE(w.Present("C")) << "C's flag, not the switched-off item's";

    // Bound again once the heaps have hidden B and D, the list keeps them in their places.
    const engine::Scene& winter = w.game.world->scenes().activeScene();
    w.game.items->Load(winter, engine::LoadMode::Additive);
    EXPECT_EQ(w.ListNames(), expected);
    std::optional<ItemManager::SaveDataClass> record = w.game.items->SaveData();
    ASSERT_TRUE(record && record->isItemExists);
    EXPECT_EQ(*record->isItemExists, saved);
}

TEST(WinterLoadTest, EatingAndDiggingAreSavedAtTheItemsOwnPlaces) {
    WinterWorld w({true, true, true, true, true}, true);
    ASSERT_EQ(w.ListNames().size(), 5u);
    w.Object("E").FindComponent<ItemScript>()->Respawn(false);  // eaten
    w.Object("SpotB/HeapB").FindComponent<SnowHeapScript>()->Deactivate();
    w.game.world.StepSeconds(3);
    ASSERT_TRUE(w.Present("SpotB/B")) << "dug out";
    w.Object("SpotB/B").FindComponent<ItemScript>()->Respawn(false);  // and eaten

    std::optional<ItemManager::SaveDataClass> record = w.game.items->SaveData();
    ASSERT_TRUE(record && record->isItemExists);
    EXPECT_EQ(*record->isItemExists, (std::vector<bool>{true, false, true, true, false}));
}

}  // namespace
