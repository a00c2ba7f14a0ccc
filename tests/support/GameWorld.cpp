/*
 * Assembles a small playable world from options: ground first, then the managers, the action
 * buttons and the squirrel. The order matters, because the buttons are hung on the window manager
 * and the squirrel on the player manager, both made by BuildManagers. Quest events and
 * achievements flow back into members of GameWorld, which ties the managers to its lifetime. Tests
 * then drive frames through RunUntil and read the recorded results.
 */
#include "tests/support/GameWorld.h"

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "game/core/Managers.h"
#include "game/family/ChildManager.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerScript.h"
#include "game/world/ItemManager.h"
#include "game/world/SeasonManager.h"
#include "tests/support/NavTestGround.h"
#include "tests/support/HomeBuilder.h"
#include "tests/support/ManagerObjects.h"

namespace test {
namespace {

// The serialized mesh of a flat ground of this size, built once per size and test program.
const std::vector<std::uint8_t>& GroundMeshBytes(float size) {
    // Building a navigation mesh is the costly part, so only its bytes are kept here. References
    // into a std::map survive later insertions, so a returned one stays good when another size is
    // built.
    static std::map<float, std::vector<std::uint8_t>> built;
    auto it = built.find(size);
    if (it != built.end()) return it->second;
    engine::NavMeshBuildSettings s = navtest::Settings();
    // Cells twice as wide as the 0.25 of navtest::Settings make a coarser mesh, enough for flat
    // ground.
    s.cellSize = 0.5f;
    s.cellHeight = 0.1f;
    s.tileSize = 64;
    engine::NavMesh mesh;
    engine::NavMeshResult result = engine::NavMeshBuilder::Build(navtest::Ground(size), s, mesh);
    EXPECT_TRUE(result.ok()) << result.message;
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(mesh.Serialize(bytes).ok());
    return built.emplace(size, std::move(bytes)).first->second;
}

}  // namespace

GameWorld::GameWorld(GameWorldOptions options) : world(options.content, options.seed) {
    if (options.ground > 0) BuildGround(options.ground, options.floor);
    BuildManagers(options);
    if (options.actionButtons) BuildActionButtons();
    // The squirrel comes last because it may step the world's first frame, which should find the
    // other parts in place.
    if (options.squirrel) AddSquirrel(options.body);
}

GameWorld::~GameWorld() {
    // The managers hold a pointer to `quest` and a callback that writes to `achievements`. Both
    // members are destroyed before `world`, which is declared first, so the managers must go while
    // they still exist.
    if (managersObject) world->DestroyImmediate(*managersObject);
}

void GameWorld::BuildGround(float size, bool floor) {
    engine::NavMesh mesh;
    // Each world reads its own mesh from the shared bytes, since SetNavMesh takes the mesh over.
    EXPECT_TRUE(engine::NavMesh::Deserialize(GroundMeshBytes(size), mesh).ok());
    navigation().SetNavMesh(std::move(mesh));
    if (!floor) return;
    // One unit thick and centred at -0.5, the box has its top at y = 0. For size 30 it reaches
    // from -30 to 60 in x and z, a margin of one ground size on each side.
    world->CreateObject("Floor").Attach<engine::BoxCollider>(engine::Vector3(size / 2, -0.5f, size / 2),
                                                             engine::Vector3(size * 3, 1, size * 3));
}

void GameWorld::BuildManagers(const GameWorldOptions& options) {
    Managers& slots = Managers::Of(world.world());
    // Only the builder is local; the objects it creates belong to the world, so the root can be
    // kept by pointer.
    ManagerObjects managers(world.world());
    managersObject = &managers.root();
    windows = &managers.Add<WindowManager>("WindowManager", slots.windowManager);
    windows->levelName = options.level;
    player = &managers.Add<PlayerManager>("PlayerManager", slots.playerManager);
    player->achieveEventAction = [this](AchievementsEvent e, std::any, std::any) { achievements.push_back(e); };
    if (options.seasons) seasons = &managers.Add<SeasonManager>("SeasonManager", slots.seasonManager);
    if (options.children) children = &managers.Add<ChildManager>("ChildManager", slots.childManager);
    if (options.items) items = &managers.Add<ItemManager>("ItemManager", slots.itemManager);
    if (options.questBoard) managers.AddQuestBoard(quest);
    // Anything added below this line is skipped in a world without sound.
    if (!options.sound) return;
    // AddSound takes an initializer list and the options hold a vector, so the clips are filled in
    // afterwards. An index must lie within the slots AddSound has sized.
    sound = &managers.AddSound({});
    for (const auto& [index, clip] : options.sounds) sound->clips[static_cast<int>(index)] = engine::AudioClip{clip, 1};
}

void GameWorld::BuildActionButtons() {
    // This local hides the member `hud`, which stays null until AddHud sets it.
    auto& hud = world->CreateObject("Hud");
    windows->specialButton = &world->CreateObject("SpecialButton", &hud.transform());
    windows->specialButton->Activate(false);
    eatButton = &world->CreateObject("EatButton", &hud.transform()).Attach<engine::Button>();
    pickButton = &world->CreateObject("PickButton", &hud.transform()).Attach<engine::Button>();
    windows->eatButton = eatButton;
    windows->pickButton = pickButton;
}

void GameWorld::AddSquirrel(const SquirrelOptions& body) {
    squirrel = &world->CreateObject("Squirrel");
    squirrel->transform().SetPosition(body.at);
    if (body.trigger > 0) squirrel->Attach<engine::SphereCollider>(engine::Vector3(0), body.trigger).SetIsTrigger(true);
    // The model and its animator parameters are in place before PlayerScript is attached.
    if (!body.bools.empty() || !body.triggers.empty()) {
        auto& model = world->CreateObject("Model", &squirrel->transform());
        animator = &model.Attach<engine::Animator>();
        for (const char* b : body.bools) animator->parameters.push_back({b, engine::AnimatorParameterType::Bool});
        for (const char* t : body.triggers) animator->parameters.push_back({t, engine::AnimatorParameterType::Trigger});
    }
    script = &squirrel->Attach<PlayerScript>();
    if (body.center) {
        script->center = &world->CreateObject("Center", &squirrel->transform());
        script->center->transform().SetLocalPosition(engine::Vector3(0, body.centerHeight, 0));
    }
    if (body.actionEffects) {
        script->poisonParticle =
            &world->CreateObject("Poison", &squirrel->transform()).Attach<engine::ParticleSystem>();
        script->diggingParticle = &world->CreateObject("Dig", &squirrel->transform()).Attach<engine::ParticleSystem>();
    }
    player->playerScript = script;
    // The pick slot is a child and moves with the squirrel; the drop slot is a root object and
    // stays where it is.
    player->slotToPick = &world->CreateObject("SlotToPick", &squirrel->transform());
    player->slotToDrop = &world->CreateObject("SlotToDrop");
    if (body.tough) {
        player->maxHealth = player->curHealth = 100000;
        player->hungryIncInterval = player->sleepIncInterval = 1e6f;
    }
    // Stepped only once the script's fields and the player manager are wired. With `firstFrame`
    // off, the test can change more before the script starts.
    if (body.firstFrame) world.Step();
}

WindowGame& GameWorld::AddHud(engine::SceneObject* parent) {
    hud = &world->CreateObject("WindowGame", parent ? &parent->transform() : nullptr).Attach<WindowGame>();
    windows->windowGame = hud;
    return *hud;
}

engine::NavigationSystem& GameWorld::navigation() { return world->GetSystem<engine::NavigationSystem>(); }

std::size_t GameWorld::Plays(const std::string& clip) {
    return world->GetSystem<engine::AudioSystem>().headless().PlayCount(clip);
}

double GameWorld::RunUntil(const std::function<bool()>& done, double limit, const std::function<void()>& eachFrame) {
    const double start = world->time().time();
    // The limit is measured on the world's clock and checked before a step, so the last frame may
    // end slightly past it. A limit of 0 steps nothing and gives -1.
    while (world->time().time() - start < limit) {
        world.Step();
        // Runs before `done`, which therefore sees what it changed in the same frame. As `done` is
        // asked only after a step, a condition that already holds still costs one frame.
        if (eachFrame) eachFrame();
        if (done()) return world->time().time() - start;
    }
    return -1;
}

std::vector<QuestEvent> GameWorld::QuestEvents() const {
    std::vector<QuestEvent> out;
    for (const QuestCall& c : quest.calls) out.push_back(c.e);
    return out;
}

std::size_t GameWorld::QuestEventCount(QuestEvent e) const {
    std::size_t n = 0;
    for (const QuestCall& c : quest.calls) n += c.e == e;
    return n;
}

House& GameWorld::AddHouse(int id, int curFood, int maxFood) { return BuildHome(world.world(), id, curFood, maxFood); }

float GameWorld::Horizontal(const engine::Vector3& a, const engine::Vector3& b) {
    // Height is dropped from both points: (0, 5, 0) and (3, 9, 4) are 5 apart.
    return engine::Distance(engine::Vector3(a.x, 0, a.z), engine::Vector3(b.x, 0, b.z));
}

}  // namespace test
