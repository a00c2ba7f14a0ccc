#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "game/core/AchievementsEvent.h"
#include "game/core/QuestEvent.h"
#include "game/world/SoundIndex.h"
#include "game/world/ItemScript.h"
#include "tests/support/RecordingQuest.h"
#include "tests/support/TestWorld.h"

namespace engine {
class Animator;
class Button;
class NavigationSystem;
class SceneObject;
}  // namespace engine

class ChildManager;
class House;
class ItemManager;
class PlayerManager;
class PlayerScript;
class SeasonManager;
class SoundManager;
class WindowGame;
class WindowManager;

namespace test {

// The squirrel a test plays with: the "Squirrel" object with its PlayerScript, the pick slot
// under it and the drop container beside it, and the parts a test asks for.
struct SquirrelOptions {
    engine::Vector3 at{0};
    float trigger = 0;  // radius of its trigger sphere; 0: none
    // The model's animator parameters; with none, no model.
    std::vector<const char*> bools;
    std::vector<const char*> triggers;
    bool center = false;         // a "Center" child, read as `center`
    float centerHeight = 0;      // its height above the squirrel
    bool actionEffects = false;  // the poison and digging particles
    // Health no bite takes and a body clock that never starves it, for tests of something else.
    bool tough = false;
    bool firstFrame = true;  // one frame stepped, so the script has started
};

// What a test world holds; each part is built only when asked for.
struct GameWorldOptions {
    std::string content;  // where scenes load from: the test fixtures' content when empty
    std::uint32_t seed = 1;
    // A flat navigation ground from (0, 0, 0) to (ground, 0, ground); 0: none.
    float ground = 0;
    bool floor = false;  // a physics floor under it
    // The window manager's level name; empty: none yet.
    std::string level = "Main";
    bool seasons = true;
    bool children = true;
    bool items = true;
    bool questBoard = true;  // the quest board, its current quest the world's RecordingQuest
    bool sound = true;       // the sound manager with the main camera's source, playing `sounds`
    std::vector<std::pair<SoundIndex, std::string>> sounds;
    bool actionButtons = false;  // the HUD's special (hidden), eat and pick buttons
    bool squirrel = true;
    SquirrelOptions body;  // when `squirrel`
};

// A world for the game's tests: a TestWorld with the start-up scene's managers built one by
// one, and the ground, HUD buttons and squirrel the options ask for. Every pointer below is
// null for a part not asked for; the parts belong to the world and live as long as it.
class GameWorld {
public:
    explicit GameWorld(GameWorldOptions options = {});
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    engine::NavigationSystem& navigation();
    // Times the clip started playing.
    std::size_t Plays(const std::string& clip);
    // Steps frames until `done` holds; the seconds it took, or -1 after `limit` seconds.
    double RunUntil(const std::function<bool()>& done, double limit, const std::function<void()>& eachFrame = {});

    // The events the quest board's current quest heard, in order, and how many were `e`.
    std::vector<QuestEvent> QuestEvents() const;
    std::size_t QuestEventCount(QuestEvent e) const;

    // A home (test::BuildHome) at the origin.
    House& AddHouse(int id, int curFood, int maxFood);
    // The squirrel, for a world built without one (`squirrel` false) whose test builds other
    // objects first.
    void AddSquirrel(const SquirrelOptions& body);
    // The HUD's game window on an object "WindowGame" under `parent` (a root when null), known
    // to the window manager as its game window; a test adds the elements it reads.
    WindowGame& AddHud(engine::SceneObject* parent = nullptr);

    static float Horizontal(const engine::Vector3& a, const engine::Vector3& b);

    TestWorld world;
    engine::SceneObject* managersObject = nullptr;
    WindowManager* windows = nullptr;
    PlayerManager* player = nullptr;
    SeasonManager* seasons = nullptr;
    ChildManager* children = nullptr;
    ItemManager* items = nullptr;
    SoundManager* sound = nullptr;
    WindowGame* hud = nullptr;
    engine::Button* eatButton = nullptr;
    engine::Button* pickButton = nullptr;
    engine::SceneObject* squirrel = nullptr;
    PlayerScript* script = nullptr;
    engine::Animator* animator = nullptr;
    RecordingQuest quest;
    std::vector<AchievementsEvent> achievements;

private:
    void BuildGround(float size, bool floor);
    void BuildManagers(const GameWorldOptions& options);
    void BuildActionButtons();
};

}  // namespace test
