/*
 * Runs a home from the squirrel's entry to its exit: the nest wears or grows, carried food goes
 * into the store and meals come out of it. Enter makes this home the player manager's current one.
 * Visits, stored items and meals change the fields first and then call HouseStateUpdate, which
 * redraws nest, food and family from them.
 */
#include "game/world/House.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshView.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/family/ChildManager.h"
#include "game/family/HouseWife.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowGame.h"
#include "game/interface/WindowManager.h"
#include "game/player/PlayerScript.h"
#include "game/services/Achievements.h"
#include "game/world/ItemScript.h"
#include "game/world/WorldContext.h"

namespace {

// The most food one meal takes from the heap; FullEnoughToEat also builds its margin from it.
constexpr int kBite = 10;

PlayerManager& Player() { return *Managers::playerManager; }

void Activate(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->Activate(active);
}

void RefreshExpBar() {
    if (WindowGame* hud = WindowGame::Current()) hud->EXPBarUpdate();
}

using SpecialState = WindowManager::SpecialButtonState;

WindowManager* Windows() { return Managers::windowManager.get(); }

bool SpecialButtonShown() {
    const WindowManager* w = Windows();
    return w && w->specialButton && w->specialButton->activeFlag();
}

void ShowSpecialButton(SpecialState state) {
    if (WindowManager* w = Windows()) w->ShowSpecialButton(state);
}

// Only the object is switched off; specialButtonState stays, and FinishNest relies on that to
// bring the button back.
void HideSpecialButton() {
    if (WindowManager* w = Windows()) Activate(w->specialButton, false);
}

// The HUD's panel with the nest state of the home the squirrel is in.
void ShowNestPanel(bool shown) {
    if (WindowGame* hud = WindowGame::Current()) Activate(hud->houseNestPanel, shown);
}

void UpdatePlayerButtons() {
    if (PlayerScript* script = Player().playerScript.get()) script->UpdateButtons();
}

// Does not limit t, so UpdateFoodDisplay clamps the fill before passing it in.
float Lerp(float a, float b, float t) { return a + t * (b - a); }

}  // namespace

void House::Visit(engine::FieldVisitor& v) {
    v.Field("houseId", houseId);
    v.Field("playerVisited", playerVisited);
    v.Field("houseExit", houseExit);
    v.Field("houseEnter", houseEnter);
    v.Field("curFood", curFood);
    v.Field("maxFood", maxFood);
    v.Field("foodHeapObj", foodHeapObj);
    v.Field("haveNest", haveNest);
    v.Field("curNest", curNest);
    v.Field("completeNest", completeNest);
    v.Field("nestDurability", nestDurability);
    v.Field("nestMesh", nestMesh);
    v.Field("wifeObj", wifeObj);
    v.Field("kidObj", kidObj);
}

void House::SetInterior(engine::SceneObject* heap, engine::MeshView* nestRenderer, engine::SceneObject* kid) {
    foodHeapObj = heap;
    nestMesh = nestRenderer;
    kidObj = kid;
}

bool House::IsFamilyHome() const { return Managers::playerManager && houseId == Player().familyHouseId; }

// The casts keep the fraction: 5 of 20 gives 0.25, where integer division would give 0.
float House::FoodFill() const {
    // A store without capacity counts as full.
    return maxFood > 0 ? static_cast<float>(curFood) / static_cast<float>(maxFood) : 1;
}

// foodForChild is a share of the capacity, not an amount: at 0.5, a store for 20 needs 10.
bool House::HoldsShareForChild() const { return Managers::playerManager && FoodFill() >= Player().foodForChild; }

void House::OnVolumeEnter(engine::Collider& other) {
    if (!WorldContext::IsPlayerBody(other)) return;
    if (PlayerScript* script = Player().playerScript.get()) script->curTargetHouse = this;
    ShowSpecialButton(SpecialState::ENTER_HOME);
}

void House::OnVolumeExit(engine::Collider&) {
    if (!Managers::playerManager) return;
    PlayerManager& player = Player();
    // Inside or asleep, the button and billboards serve the interior, and Enter's refresh may just
    // have turned the billboards on.
    if (player.insideHouse || player.sleeping) return;
    HideSpecialButton();
    Activate(player.foodHeapBillboard, false);
    Activate(player.wifeBillboard, false);
}

void House::Enter() {
    PlayerManager& player = Player();
    player.house = this;
    playerVisited = true;
    WorldContext::RaiseAchievement(AchievementsEvent::HOUSE_VISITED);
    // Wear comes before the refresh below, so the panel shows what this visit left of the nest.
    if (haveNest) WearNest(player.houseDurabilityPerEnter);
    engine::Transform* body = WorldContext::Player();
    if (body && houseEnter) body->SetPosition(houseEnter->transform().position());
    // Must be set before HouseStateUpdate, which updates the child's state only while this flag is
    // on.
    player.insideHouse = true;
    // The entrance volume's exit no longer hides the context control once the squirrel is
    // inside; left showing, it would enter again and keep the nest from offering sleep.
    HideSpecialButton();
    ShowNestPanel(true);
    HouseStateUpdate();
    WorldContext::SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
}

// The player manager's `house` still names this home afterwards; insideHouse is what tells that
// the squirrel has left.
void House::Exit() {
    engine::Transform* body = WorldContext::Player();
    if (body && houseExit) body->SetPosition(houseExit->transform().position());
    Player().insideHouse = false;
    ShowNestPanel(false);
    HideSpecialButton();
}

// Durability 5 with a wear of 8 gives d = -3: 0 is stored, the nest is lost and building starts
// again from no branches. The display is left to the caller's refresh.
void House::WearNest(int wear) {
    const int d = nestDurability - wear;
    nestDurability = std::clamp(d, 0, 100);
    if (d <= 0) {
        haveNest = false;
        curNest = 0;
    }
}

ItemScript* House::CarriedItem() const {
    // Only what the squirrel holds counts: an item merely parked in the mouth slot does not.
    const PlayerScript* script = Player().playerScript.get();
    if (!script || !script->pickedItemObj) return nullptr;
    return script->pickedItemObj->FindComponent<ItemScript>();
}

// Wholesome food goes to the store and a branch to the nest. Anything else, including food that is
// not wholesome, is just put down, with no experience or quest event from here.
void House::ItemDrop() {
    ItemScript* item = CarriedItem();
    if (!item) return;
    if (item->isFood && item->IsWholesome()) {
        StoreFood(*item);
        AfterDrop(*item, item->points);
    } else if (!item->isFood && item->itemId == ItemScript::ItemResource::BRANCH) {
        AddBranch(*item);
        AfterDrop(*item, item->quality);
    } else {
        item->Drop();
    }
}

void House::StoreFood(ItemScript& item) {
    PlayerManager& player = Player();
    if (SoundManager* sound = Managers::soundManager.get()) sound->PlayAudioClip(SoundIndex::COLLECT_SINGLE);
    const int added = item.points + player.foodStoreQualityInc;
    // The store stops at maxFood while the game total takes the full amount: with 18 of 20 stored,
    // 3 points and a bonus of 1 make the store 20 and raise the total by 4.
    curFood = std::min(curFood + added, maxFood);
    player.totalCornForGame += added;
    if (curFood >= 1) Activate(foodHeapObj, true);
    player.ExpGain(player.expForCollect);
    RefreshExpBar();
    HouseStateUpdate();
    item.Drop();
    item.Respawn(false);
}

void House::AddBranch(ItemScript& item) {
    if (haveNest) {
        // A standing nest is repaired by the branch's quality, up to 100: 95 plus 10 stays at 100.
        nestDurability = std::clamp(nestDurability + item.quality, 0, 100);
    } else if (++curNest >= completeNest) {
        FinishNest();
    }
    PlayerManager& player = Player();
    player.ExpGain(player.expForCollect);
    RefreshExpBar();
    HouseStateUpdate();
    item.Respawn(false);
}

// haveNest is set before AddBranch refreshes the displays; otherwise UpdateNestDisplay would
// switch the mesh off again and hide a button that offers sleep.
void House::FinishNest() {
    curNest = 0;
    nestDurability = 100;
    haveNest = true;
    if (nestMesh) nestMesh->SetEnabled(true);
    // No new state is chosen: a hidden button returns with the one it last had.
    if (!SpecialButtonShown() && Windows()) ShowSpecialButton(Windows()->specialButtonState);
}

// `value2` is what the quest event reports beside the item's id: points for food, quality for a
// branch. The item is forgotten before the buttons are updated, so they no longer count it as in
// reach.
void House::AfterDrop(ItemScript& item, int value2) {
    if (PlayerScript* script = Player().playerScript.get()) script->ForgetItemInReach(item.sceneObject());
    UpdatePlayerButtons();
    WorldContext::SendQuestEvent(QuestEvent::DROP_IN_HOUSE, static_cast<int>(item.itemId), value2);
}

// Both needs must be within one full bite of their maximum. With maxima of 100 and a multiplier of
// 2 the margin is 20, so hunger 85 with health 70 still allows a meal.
bool House::FullEnoughToEat(int multiplier) const {
    const PlayerManager& player = Player();
    const int gap = kBite * multiplier;
    return player.curHungry >= player.maxHungry - gap && player.curHealth >= player.maxHealth - gap;
}

void House::EatFromHeap() {
    if (curFood <= 0) return;
    PlayerManager& player = Player();
    // At least 1, since a multiplier of 0 would take food from the heap and restore nothing.
    const int m = std::max(1, player.foodFromHeapMultiplier);
    if (FullEnoughToEat(m)) return;
    // Limited by the stock, so curFood cannot fall below 0. With 6 left and a multiplier of 2, 6
    // leave the heap and 12 are added to both hunger and health.
    const int amount = std::min(curFood, kBite);
    Achievements::EatAchieve();
    Achievements::AllAchieve();
    PlayEatAnimation();
    if (PlayerScript* script = player.playerScript.get()) script->StartPause(PlayerManager::ActionPauseType::EAT);
    const int restored = amount * m;
    player.AddHunger(restored);
    player.AddHealth(restored);
    curFood -= amount;
    // Reports the food taken from the heap, not the multiplied amount restored.
    WorldContext::SendQuestEvent(QuestEvent::FOOD_EATED, 0, amount);
    player.ExpGain(player.expForEat);
    RefreshExpBar();
    UpdatePlayerButtons();
    HouseStateUpdate();
}

void House::PlayEatAnimation() const {
    PlayerScript* script = Player().playerScript.get();
    auto* animator = script ? script->FindInChildren<engine::Animator>() : nullptr;
    if (!animator) return;
    // The movement flags are cleared first, so that none of them stays set beside "eat".
    for (const char* flag : {"horIdle", "move", "horMove", "fly", "idle"}) animator->SetFlag(flag, false);
    animator->SetFlag("eat", true);
}

// Returns without a player manager because the steps below dereference it. The child's state is
// touched only while the squirrel is inside, as it depends on the home it is in.
void House::HouseStateUpdate() {
    if (!Managers::playerManager) return;
    UpdateNestDisplay();
    UpdateFoodDisplay();
    UpdateFamilyDisplay();
    if (Player().insideHouse) UpdateChildState();
}

void House::UpdateNestDisplay() const {
    // Reads "75%" for a standing nest and "3/20" for one being built.
    const std::string text =
        haveNest ? std::to_string(nestDurability) + "%" : std::to_string(curNest) + "/" + std::to_string(completeNest);
    WindowGame* hud = WindowGame::Current();
    if (hud && hud->houseNestText) hud->houseNestText->text = text;
    if (nestMesh) nestMesh->SetEnabled(haveNest);
    // Sleep needs a nest, so an offer to sleep is withdrawn once the nest is gone. Other states of
    // the button are left alone.
    if (!haveNest && SpecialButtonShown() && Windows()->specialButtonState == SpecialState::SLEEP) HideSpecialButton();
}

void House::UpdateFoodDisplay() const {
    PlayerManager& player = Player();
    if (curFood <= 0) {
        Activate(player.foodHeapBillboard, false);
        Activate(foodHeapObj, false);
        SetMateChildAction(false);
        return;
    }
    // A well-filled store is not enough: in a home other than the family's this switches the
    // action off.
    SetMateChildAction(HoldsShareForChild() && IsFamilyHome());
    const float f = std::clamp(FoodFill(), 0.0f, 1.0f);
    if (foodHeapObj) {
        // Half full, with a start scale of 1 and an end scale of 3, the heap is drawn at 2. The
        // texture tiling follows the same fraction.
        const float scale = Lerp(player.foodHeapStartScale, player.foodHeapEndScale, f);
        foodHeapObj->transform().SetScale(engine::Vector3(scale));
        if (auto* heap = foodHeapObj->FindInChildren<engine::MeshView>(true)) {
            const float tile = Lerp(player.foodHeapStartTile, player.foodHeapEndTile, f);
            heap->material().mainTextureScale = engine::Vector2(tile, tile);
        }
        foodHeapObj->Activate(true);
    }
    Activate(player.foodHeapBillboard, true);
    if (player.foodHeapText) player.foodHeapText->text = std::to_string(curFood) + "/" + std::to_string(maxFood);
}

// Acts on the mate of the player manager's current home, which need not be the home being
// refreshed.
void House::SetMateChildAction(bool enabled) const {
    House* home = Player().house.get();
    if (!home || !home->wifeObj) return;
    if (auto* wife = home->wifeObj->FindComponent<HouseWife>()) wife->enableChild = enabled;
}

void House::UpdateFamilyDisplay() const {
    PlayerManager& player = Player();
    const bool mateHere = player.haveWife && IsFamilyHome();
    Activate(player.wifeBillboard, mateHere);
    Activate(wifeObj, mateHere);
    const ChildManager* child = Managers::childManager.get();
    const bool childExists = child && child->childStage != 0;
    // The kid object stands for the child in winter only; in other seasons UpdateChildState seats
    // the child itself in the nest.
    Activate(kidObj, WorldContext::InWinterScene() && childExists && IsFamilyHome());
}

void House::UpdateChildState() const {
    ChildManager* child = Managers::childManager.get();
    if (!child) return;
    using State = ChildScript::ChildState;
    // Read before ChangeState replaces it: a child carried on the back may sit in any home's nest,
    // one that was not carried only in the family's.
    const bool onBack = child->state == State::BACK_SITTING;
    const bool nestSitting = child->childStage != 0 && (IsFamilyHome() || onBack) && !WorldContext::InWinterScene();
    child->ChangeState(nestSitting ? State::NEST_SITTING : State::DISABLED);
}
