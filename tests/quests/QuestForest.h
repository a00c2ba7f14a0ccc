#pragma once

// The game started on its real content and moved into one of its forests ("Main", "Winter",
// "TestForest"), loaded in the background as the menu's play control loads it, with a data
// folder that a second game can open again. The squirrel is played through the scripted
// input model and the HUD's controls: it is put down a few metres from what it goes for,
// then runs there.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/wiring/GameComponents.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/family/OutsideWife.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/quests/IQuest.h"
#include "game/quests/QuestComponents.h"
#include "game/quests/QuestManager.h"
#include "game/quests/QuestSpawner.h"
#include "game/services/ExploreRegion.h"
#include "game/player/GoldCorn.h"
#include "game/player/House.h"
#include "game/world/ItemScript.h"
#include "game/player/WaterScript.h"
#include "tests/support/ForestPlayer.h"
#include "tests/support/GameScenes.h"
#include "tests/support/TestWorld.h"

namespace quests_test {

using engine::Vector3;
using Special = WindowManager::SpecialButtonState;

class QuestForest {
public:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr float kStandHeight = 0.55f;  // the capsule's centre above the ground

    // `folder` is the data folder; the save files lie beside it.
    QuestForest(const std::string& scene, const std::string& folder) : scene_(scene) {
        RegisterQuestComponents(engine::ComponentRegistry::Global());
        game_ = std::make_unique<engine::World>(engine::WorldOptions{1, test::GameContentDir(), folder});
        StartGame(*game_);
        game_->Step(kFrame);
        loaded_ = test::EnterScene(*game_, scene, 900, kFrame);
        if (!loaded_) return;
        input_ = &game_->GetSystem<engine::Input>().UseScriptedInput();
        input_->SetAxis("Vertical", 0);
        input_->SetAxis("Horizontal", 0);
    }
    ~QuestForest() { game_.reset(); }
    QuestForest(const QuestForest&) = delete;
    QuestForest& operator=(const QuestForest&) = delete;

    bool loaded() const { return loaded_; }
    engine::World& world() { return *game_; }
    PlayerManager& player() const { return *Managers::Of(*game_).playerManager; }
    PlayerScript& script() const { return *player().playerScript; }
    QuestSpawner& board() const { return *Managers::Of(*game_).questManager->questSpawner; }
    WindowManager& windows() const { return *Managers::Of(*game_).windowManager; }
    WindowGame& hud() const { return *static_cast<WindowGame*>(windows().windowGame.get()); }
    engine::Transform& squirrel() const { return script().transform(); }
    Vector3 Position() const { return squirrel().position(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) game_->Step(kFrame);
    }
    void Seconds(double seconds) { Step(static_cast<int>(std::ceil(seconds / kFrame))); }

    // --- The quest board ---

    std::string QuestName() const { return hud().questName ? hud().questName->text : std::string(); }
    std::string QuestProgress() const { return hud().questProgress ? hud().questProgress->text : std::string(); }
    std::string QuestReward() const { return hud().questReward ? hud().questReward->text : std::string(); }

    // The list index of the quest that becomes current within `seconds`, or -1.
    int NextQuest(double seconds = 30) {
        for (int i = 0; i < seconds / kFrame; ++i) {
            if (board().Current()) return board().curQuestIndex;
            Step(1);
        }
        return board().Current() ? board().curQuestIndex : -1;
    }
    // Only `index` wins the board's draw from now on.
    void OnlyChance(int index) {
        board().questSpawnChances.assign(board().questSpawnChances.size(), 0.0f);
        board().questSpawnChances.at(static_cast<std::size_t>(index)) = 1.0f;
    }
    // Ends the current quest as the HUD's cancel button does, and lets the board settle.
    void CancelQuest() {
        if (board().Current()) {
            hud().questProgress->text.clear();
            board().QuestCompleted(-1, true);
        }
        Step(2);
    }

    // --- Moving ---

    float GroundAt(float x, float z) const { return test::TerrainHeightAt(*game_, x, z); }
    void Face(const Vector3& towards) { test::TurnToward(squirrel(), towards); }
    // Puts the squirrel on the ground at (x, z), facing `towards`.
    void PlaceFacing(float x, float z, const Vector3& towards) {
        squirrel().SetPosition(Vector3(x, GroundAt(x, z) + kStandHeight, z));
        Face(towards);
        Step(10);
    }
    // Puts the squirrel `distance` metres from `target` on the side given by `from` (or the
    // side it stands on), facing the target.
    void PlaceNear(const Vector3& target, float distance, Vector3 from = Vector3(0)) {
        Vector3 out = from == Vector3(0) ? Position() - target : from;
        out.y = 0;
        out = glm::length(out) < 1e-3f ? Vector3(0, 0, -1) : glm::normalize(out);
        PlaceFacing(target.x + out.x * distance, target.z + out.z * distance, target);
    }
    // Runs forward, turned towards `target` each frame, until `done` holds or `seconds` pass.
    template <class Done>
    bool RunTowards(const Vector3& target, float seconds, Done done) {
        return RunAt([&] { return target; }, seconds, done);
    }
    // The same towards a point that may move.
    template <class Where, class Done>
    bool RunAt(Where where, float seconds, Done done) {
        input_->SetAxis("Vertical", 1);
        bool reached = done();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !reached; ++i) {
            Face(where());
            Step(1);
            reached = done();
        }
        input_->SetAxis("Vertical", 0);
        Step(2);
        return reached || done();
    }

    // --- The HUD's controls ---

    static bool Press(engine::Button* button) { return button && button->Click(); }
    // A key tapped, and a few frames for it to work.
    void Key(const char* button) {
        input_->Tap(button);
        Step(3);
    }
    bool Offers(Special state) const {
        const engine::SceneObject* special = windows().specialButton.get();
        return special && special->activeInTree() && windows().specialButtonState == state;
    }
    // The icon the special button shows.
    std::string SpecialIcon() const { return hud().curSpecialImage ? hud().curSpecialImage->sprite : std::string(); }
    bool PressSpecial(Special expected) {
        engine::SceneObject* special = windows().specialButton.get();
        if (!special || !special->activeInTree() || windows().specialButtonState != expected) return false;
        return Press(special->FindComponent<engine::Button>());
    }
    bool PressPick() { return Press(windows().pickButton.get()); }
    bool PressEat() { return Press(windows().eatButton.get()); }

    // --- Homes ---

    // Runs into the hollow's entrance from three metres out and goes in with the special
    // button.
    bool EnterHome(House& home) {
        if (player().insideHouse) return player().house.get() == &home;
        const Vector3 trunk = home.transform().position();
        const Vector3 door = home.houseExit->transform().position();
        script().curTargetHouse = nullptr;
        PlaceNear(door, 3, door - trunk);
        if (!RunTowards(trunk, 3, [&] { return script().curTargetHouse.get() == &home; })) return false;
        Step(2);
        return PressSpecial(Special::ENTER_HOME) && player().insideHouse && player().house.get() == &home;
    }
    bool LeaveHome() {
        if (!player().insideHouse) return true;
        script().ExitHouseButton();  // the special button in the EXIT_HOME state
        Step(30);
        return !player().insideHouse;
    }

    // --- Items ---

    // The idle item of `kind` nearest to `near`, or null. With `anyState`, items that are
    // growing again or wait for the squirrel to come near count too; `skip` are left out.
    ItemScript* NearestItem(ItemScript::ItemResource kind, const Vector3& near, bool anyState = false,
                            const std::vector<ItemScript*>& skip = {}) {
        ItemScript* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (ItemScript* item : game_->FindAllOfType<ItemScript>()) {
            if (item->itemId != kind || !item->sceneObject().activeInTree() ||
                script().pickedItemObj.get() == &item->sceneObject() ||
                (!anyState && item->state() != ItemScript::ItemState::IDLE) ||
                std::find(skip.begin(), skip.end(), item) != skip.end())
                continue;
            const float d = glm::distance(item->transform().position(), near);
            if (d < bestDistance) {
                best = item;
                bestDistance = d;
            }
        }
        return best;
    }
    // What the eat control takes: the carried food, else the first food in reach.
    ItemScript* FirstFoodInReach() const {
        if (script().picked && script().pickedItem && script().pickedItem->isFood) return script().pickedItem.get();
        for (const auto& o : script().foods) {
            ItemScript* item = o ? o->FindComponent<ItemScript>() : nullptr;
            if (item && item->isFood) return item;
        }
        return nullptr;
    }
    bool InReach(const ItemScript& item) const {
        for (const auto& o : script().items) {
            if (o.get() == &item.sceneObject()) return true;
        }
        return false;
    }
    // Goes to the nearest item of `kind` (waiting beside it while it grows back), runs into
    // its reach and takes it with the pick control.
    ItemScript* Fetch(ItemScript::ItemResource kind, const Vector3& near) {
        if (!LeaveHome()) return nullptr;
        std::vector<ItemScript*> tried;
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Items lying there first; then the ones that grow back once the squirrel is near.
            ItemScript* item = NearestItem(kind, near, false, tried);
            if (!item) item = NearestItem(kind, near, true, tried);
            if (!item) return nullptr;
            tried.push_back(item);
            PlaceNear(item->transform().position(), 2.5f);
            for (int i = 0; i < 20 * 60 && item->state() != ItemScript::ItemState::IDLE; ++i) Step(1);
            if (item->state() != ItemScript::ItemState::IDLE) continue;
            const Vector3 at = item->transform().position();
            PlaceNear(at, 2.5f);
            if (!RunTowards(at, 3, [&] { return InReach(*item); })) continue;
            if (PressPick() && script().pickedItemObj.get() == &item->sceneObject()) return item;
        }
        return nullptr;
    }
    // Fetches an item of `kind` and drops it inside the home with the pick control.
    bool BringHome(ItemScript::ItemResource kind, House& home) {
        if (!Fetch(kind, home.transform().position())) return false;
        if (!EnterHome(home)) return false;
        Step(30);
        return PressPick() && script().pickedItemObj.get() == nullptr;
    }

    // Goes to the nearest food of `kind`, runs into its reach and eats it with the eat control;
    // whether it ate.
    bool EatNearest(ItemScript::ItemResource kind) {
        if (!LeaveHome()) return false;
        std::vector<ItemScript*> tried;
        for (int attempt = 0; attempt < 8; ++attempt) {
            // Food lying there first, as Fetch goes for it: waiting beside one that grows back
            // would let the hunger run down meanwhile.
            ItemScript* food = NearestItem(kind, Position(), false, tried);
            if (!food) food = NearestItem(kind, Position(), true, tried);
            if (!food) return false;
            tried.push_back(food);
            PlaceNear(food->transform().position(), 2.5f);
            for (int i = 0; i < 20 * 60 && food->state() != ItemScript::ItemState::IDLE; ++i) Step(1);
            if (food->state() != ItemScript::ItemState::IDLE) continue;
            const Vector3 at = food->transform().position();
            PlaceNear(at, 2.5f);
            if (!RunTowards(at, 3, [&] { return InReach(*food); })) continue;
            // Eating needs the squirrel standing, as drinking does, and takes the first food in
            // reach, which may be another lying beside this one; the eating pause starting says
            // it ate (a press in mid-air does nothing).
            for (int i = 0; i < 120 && !(player().playerMove->hitGround && !player().actionPause); ++i) Step(1);
            if (FirstFoodInReach() != food) continue;
            if (!PressEat() || !player().actionPause) continue;
            Seconds(1.5);  // the eating pause
            return true;
        }
        return false;
    }

    // --- Water ---

    // Runs into the water nearest to the squirrel and drinks with the special button.
    bool Drink() {
        if (!LeaveHome()) return false;
        WaterScript* water = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        auto halfWidth = [](const WaterScript& w) {
            const auto* box = w.FindComponent<engine::BoxCollider>();
            return box ? std::min(box->size().x, box->size().z) * 0.5f : 1.0f;
        };
        for (WaterScript* w : game_->FindAllOfType<WaterScript>()) {
            const float d = glm::distance(w->transform().position(), Position()) - halfWidth(*w);
            if (d < bestDistance) {
                water = w;
                bestDistance = d;
            }
        }
        if (!water) return false;
        const Vector3 at = water->transform().position();
        PlaceNear(at, halfWidth(*water) + 2);
        if (!RunTowards(at, 10, [&] { return windows().specialButtonState == Special::DRINK; })) return false;
        // Drinking needs the squirrel standing, not running or jumping down the bank.
        for (int i = 0; i < 120 && !(player().playerMove->hitGround && !player().actionPause); ++i) Step(1);
        if (!PressSpecial(Special::DRINK)) return false;
        Seconds(2);  // the drinking pause
        return !player().thirsty;
    }

    // --- Creatures ---

    // The living creature of `kind` nearest to the squirrel, or null; `skip` are left out.
    AIScript* NearestCreature(AIid kind, const std::vector<AIScript*>& skip = {}) {
        AIScript* best = nullptr;
        float bestDistance = std::numeric_limits<float>::max();
        for (AIScript* creature : game_->FindAllOfType<AIScript>()) {
            if (creature->AIid != kind || creature->curHealth <= 0 || creature->state() == AIScript::AIState::DIE ||
                !creature->sceneObject().activeInTree() || std::find(skip.begin(), skip.end(), creature) != skip.end())
                continue;
            const float d = glm::distance(creature->transform().position(), Position());
            if (d < bestDistance) {
                best = creature;
                bestDistance = d;
            }
        }
        return best;
    }
    // Runs at the creature and holds the attack control until it dies (within `seconds`).
    bool Kill(AIScript& creature, float seconds = 20) {
        engine::Ref<AIScript> target = &creature;
        LeaveHome();
        // A creature far from the squirrel waits unseen; it comes out once the squirrel is near.
        using State = AIScript::AIState;
        PlaceNear(creature.transform().position(), 2.5f);
        auto hidden = [&] {
            return target && (target->state() == State::DISABLED || target->state() == State::SPAWNING);
        };
        for (int i = 0; i < 10 * 60 && hidden(); ++i) Step(1);
        if (!target || hidden()) return false;
        PlaceNear(target->transform().position(), 2.0f);
        player().curHealth = player().maxHealth;
        script().attackButtonPressed = true;  // the attack control held down
        // The bite lands in a box ahead of the squirrel: it runs up to the creature and stops
        // there, as a player does, rather than onto it, where the box passes over it.
        const float reach = player().attackRange * 0.5f;
        Vector3 last = creature.transform().position();
        auto dead = [&] {
            player().curHealth = player().maxHealth;  // the squirrel is not the one tested
            return !target || target->curHealth <= 0;
        };
        bool killed = dead();
        for (int i = 0; i < static_cast<int>(seconds * 60) && !killed; ++i) {
            if (target) last = target->transform().position();
            Vector3 apart = last - Position();
            apart.y = 0;
            input_->SetAxis("Vertical", glm::length(apart) > reach ? 1 : 0);
            Face(last);
            Step(1);
            killed = dead();
        }
        input_->SetAxis("Vertical", 0);
        script().attackButtonPressed = false;
        Step(2);
        return killed || dead();
    }
    // Kills a creature of `kind`, trying the nearest few in turn.
    bool KillOne(AIid kind) {
        std::vector<AIScript*> tried;
        for (int attempt = 0; attempt < 4; ++attempt) {
            AIScript* creature = NearestCreature(kind, tried);
            if (!creature) return false;
            tried.push_back(creature);
            if (Kill(*creature)) return true;
        }
        return false;
    }

    // --- Family ---

    // Runs to a mate candidate shown in the forest and takes it with the special button.
    bool TakeMate() {
        if (!LeaveHome()) return false;
        OutsideWife* mate = nullptr;
        for (OutsideWife* w : game_->FindAllOfType<OutsideWife>()) {
            if (w->sceneObject().activeInTree()) mate = w;
        }
        if (!mate) return false;
        const Vector3 at = mate->transform().position();
        PlaceNear(at, 3);
        if (!RunTowards(at, 3, [&] { return windows().specialButtonState == Special::FAMILY_CREATE; })) return false;
        return PressSpecial(Special::FAMILY_CREATE);
    }

    // --- Collectibles and regions ---

    // Runs into the nearest region not yet explored; true once it has been.
    bool ExploreNearestRegion() {
        if (!LeaveHome()) return false;
        ExploreRegion* region = nullptr;
        for (ExploreRegion* r : game_->FindAllOfType<ExploreRegion>()) {
            if (r->sceneObject().destroyPending()) continue;
            if (!region || glm::distance(r->transform().position(), Position()) <
                               glm::distance(region->transform().position(), Position()))
                region = r;
        }
        if (!region) return false;
        engine::Ref<engine::SceneObject> object = &region->sceneObject();
        const Vector3 centre = region->transform().position();
        const auto* box = region->FindComponent<engine::BoxCollider>();
        PlaceNear(centre, box ? std::min(box->size().x, box->size().z) * 0.5f + 2 : 3);
        return RunTowards(centre, 10, [&] { return !object || object->destroyPending(); });
    }

    // Runs into the golden acorn on the ground nearest to the squirrel that is still to be
    // found (the ones up in the crowns are for gliders).
    bool PickGoldCorn() {
        if (!LeaveHome()) return false;
        GoldCorn* corn = nullptr;
        for (GoldCorn* c : game_->FindAllOfType<GoldCorn>()) {
            const Vector3 p = c->transform().position();
            if (c->isPiked || !c->sceneObject().activeInTree() || p.y - GroundAt(p.x, p.z) > 1) continue;
            if (!corn || glm::distance(c->transform().position(), Position()) <
                             glm::distance(corn->transform().position(), Position()))
                corn = c;
        }
        if (!corn) return false;
        const Vector3 at = corn->transform().position();
        PlaceNear(at, 2.5f);
        return RunTowards(at, 3, [&] { return corn->isPiked; });
    }

private:
    std::string scene_;
    std::unique_ptr<engine::World> game_;
    engine::ScriptedInput* input_ = nullptr;
    bool loaded_ = false;
};

}  // namespace quests_test
