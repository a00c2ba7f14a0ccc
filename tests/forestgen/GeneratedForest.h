#pragma once

// A game started on the real content and moved into one of the generated season scenes,
// loaded in the background as the menu's play control loads it.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/physics/TerrainCollider.h"
#include "game/player/PlayerManager.h"
#include "tests/support/TestWorld.h"

namespace forestgen_test {

using engine::Vector3;

class GeneratedForest {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Loads `scene` from the game's content folder, or from `contentDir`.
    explicit GeneratedForest(const std::string& scene, const std::string& contentDir = {});
    ~GeneratedForest();

    engine::World& world() { return *game_; }
    PlayerManager& player() { return *player_; }
    const std::string& scene() const { return scene_; }
    bool loaded() const { return loaded_; }
    void Step(int frames = 1);

    engine::SceneObject& Squirrel() const;
    // The terrain's surface under a world point.
    float GroundAt(float x, float z) const;
    std::vector<std::string> ErrorLines() const;

private:
    test::TempDir dir_;
    std::string scene_;
    std::unique_ptr<engine::World> game_;
    std::unique_ptr<engine::LogCapture> log_;
    PlayerManager* player_ = nullptr;
    bool loaded_ = false;
};

}  // namespace forestgen_test
