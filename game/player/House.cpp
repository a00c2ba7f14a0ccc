/*
 * Runs a home from entering to leaving: Enter and Exit move the squirrel and flip
 * PlayerManager::insideHouse, ItemDrop turns a carried item into stored food or nest material, and
 * EatFromHeap takes food out again. Storing, building and eating change the home's counters and
 * then call HouseStateUpdate, which redraws nest, heap, mate and child from them. WearNest changes
 * the counters without a refresh, so its caller must follow with one, as Enter does.
 */
#include "game/player/House.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshView.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementEvents.h"
#include "game/core/Managers.h"
#include "game/player/IHomeMate.h"
#include "game/player/PlayerManager.h"
#include "game/world/ISoundEffects.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerScript.h"
#include "game/world/FamilyChild.h"
#include "game/world/ItemScript.h"
#include "game/world/WorldContext.h"

namespace {

// Units of stored food taken by one full bite; FullEnoughToEat scales its margin from the same
// number.
constexpr int kBite = 10;

// Needs a player manager. IsFamilyHome, HoldsShareForChild, OnVolumeExit and HouseStateUpdate test
// for one before they call this.
PlayerManager& Player(engine::World& world) { return *Managers::Of(world).playerManager; }

void Activate(const engine::Ref<engine::SceneObject>& o, bool active) {
    if (o) o->Activate(active);
}

using SpecialState = IGameScreen::SpecialButtonState;

// The HUD's panel with the nest state of the home the squirrel is in.
void ShowNestPanel(engine::World& world, bool shown) {
    if (IGameScreen* screen = IGameScreen::Of(world)) screen->ShowHouseNest(shown);
}

void UpdatePlayerButtons(engine::World& world) {
    if (PlayerScript* script = Player(world).playerScript.get()) script->UpdateButtons();
}

}  // namespace

// nestFullScale_ is not visited, because ScaleNest takes it from the mesh on first use.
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

// Call this before the first HouseStateUpdate: ScaleNest records the full scale once, from the
// first nest mesh it meets, and a new mesh set here does not reset it.
void House::SetInterior(engine::SceneObject* heap, engine::MeshView* nestRenderer, engine::SceneObject* kid) {
    foodHeapObj = heap;
    nestMesh = nestRenderer;
    kidObj = kid;
}

bool House::IsFamilyHome() const {
    return Managers::Of(world()).playerManager && houseId == Player(world()).familyHouseId;
}

float House::FoodFill() const {
    // A store without capacity counts as full.
    return maxFood > 0 ? static_cast<float>(curFood) / static_cast<float>(maxFood) : 1;
}

bool House::HoldsShareForChild() const {
    return Managers::Of(world()).playerManager && FoodFill() >= Player(world()).foodForChild;
}

void House::OnVolumeEnter(engine::Collider& other) {
    if (!WorldContext(world()).IsPlayerBody(other)) return;
    if (PlayerScript* script = Player(world()).playerScript.get()) script->curTargetHouse = this;
    WorldContext(world()).ShowSpecialButton(SpecialState::ENTER_HOME);
}

void House::OnVolumeExit(engine::Collider&) {
    if (!Managers::Of(world()).playerManager) return;
    PlayerManager& player = Player(world());
    // Entering moves the body out of this volume too, and the billboards that HouseStateUpdate has
    // just shown must then stay.
    if (player.insideHouse || player.sleeping) return;
    WorldContext(world()).HideSpecialButton();
    Activate(player.foodHeapBillboard, false);
    Activate(player.wifeBillboard, false);
}

void House::Enter() {
    PlayerManager& player = Player(world());
    // Set before HouseStateUpdate, because SetMateChildAction finds the mate through this
    // reference.
    player.house = this;
    playerVisited = true;
    WorldContext(world()).RaiseAchievement(AchievementsEvent::HOUSE_VISITED);
    // Wears the nest before the refresh below, so the panel shows the reduced durability, or 0
    // branches if this visit used the nest up.
    if (haveNest) WearNest(player.houseDurabilityPerEnter);
    engine::Transform* body = WorldContext(world()).Player();
    if (body && houseEnter) body->SetPosition(houseEnter->transform().position());
    // HouseStateUpdate updates the child's state only when this is already true.
    player.insideHouse = true;
    // The entrance volume's exit no longer hides the context control once the squirrel is
    // inside; left showing, it would enter again and keep the nest from offering sleep.
    WorldContext(world()).HideSpecialButton();
    ShowNestPanel(world(), true);
    HouseStateUpdate();
    WorldContext(world()).SendQuestEvent(QuestEvent::HOUSE_ENTER, 0, 0);
}

// PlayerManager::house is left as it is, so after leaving it still refers to the home last
// entered.
void House::Exit() {
    engine::Transform* body = WorldContext(world()).Player();
    if (body && houseExit) body->SetPosition(houseExit->transform().position());
    Player(world()).insideHouse = false;
    ShowNestPanel(world(), false);
    WorldContext(world()).HideSpecialButton();
}

void House::WearNest(int wear) {
    // The unclamped value decides the loss: durability 5 with wear 10 gives -5, which is stored as
    // 0, and the nest is gone. Clearing curNest makes rebuilding start from the first branch.
    const int d = nestDurability - wear;
    nestDurability = std::clamp(d, 0, 100);
    if (d <= 0) {
        haveNest = false;
        curNest = 0;
    }
}

ItemScript* House::CarriedItem() const {
    // Only what the squirrel holds counts: an item merely parked in the mouth slot does not.
    const PlayerScript* script = Player(world()).playerScript.get();
    if (!script || !script->pickedItemObj) return nullptr;
    return script->pickedItemObj->FindComponent<ItemScript>();
}

// Wholesome food goes to the store and a branch to the nest; anything else, spoiled food included,
// is simply dropped, with no experience and no quest event.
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
    PlayerManager& player = Player(world());
    if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(SoundIndex::COLLECT_SINGLE);
    const int added = item.points + player.foodStoreQualityInc;
    // The store is capped but the running total is not: with 18 of 20 stored and 4 added, curFood
    // becomes 20 while totalCornForGame still grows by 4.
    curFood = std::min(curFood + added, maxFood);
    player.totalCornForGame += added;
    if (curFood >= 1) Activate(foodHeapObj, true);
    player.ExpGain(player.expForCollect);
    HouseStateUpdate();
    item.Drop();
    item.Respawn(false);
}

void House::AddBranch(ItemScript& item) {
    // A finished nest is repaired by the branch's quality, so 95 plus 10 stops at 100. An
    // unfinished one gains one step per branch whatever its quality; with completeNest at 20, the
    // twentieth branch finishes it.
    if (haveNest) {
        nestDurability = std::clamp(nestDurability + item.quality, 0, 100);
    } else if (++curNest >= completeNest) {
        FinishNest();
    }
    PlayerManager& player = Player(world());
    player.ExpGain(player.expForCollect);
    HouseStateUpdate();
    item.Respawn(false);
}

void House::FinishNest() {
    curNest = 0;
    nestDurability = 100;
    haveNest = true;
    if (nestMesh) nestMesh->SetEnabled(true);
    WorldContext context(world());
    // Shows the context control again in the state the screen already holds, and only when none is
    // on view, so a current offer is not replaced.
    if (!context.SpecialButtonShown() && IGameScreen::Of(world()))
        context.ShowSpecialButton(context.SpecialButtonState());
}

// Runs after the item has been respawned and still reads its scene object and id, so Respawn must
// leave the item alive. The value sent with the quest event is points for food and quality for a
// branch.
void House::AfterDrop(ItemScript& item, int value2) {
    if (PlayerScript* script = Player(world()).playerScript.get()) script->ForgetItemInReach(item.sceneObject());
    UpdatePlayerButtons(world());
    WorldContext(world()).SendQuestEvent(QuestEvent::DROP_IN_HOUSE, static_cast<int>(item.itemId), value2);
}

bool House::FullEnoughToEat(int multiplier) const {
    const PlayerManager& player = Player(world());
    const int gap = kBite * multiplier;
    // Both needs must be nearly met to refuse a bite. With a multiplier of 2 and maxima of 100 the
    // margin is 20: hunger 85 and health 80 refuse, while hunger 85 and health 70 still allow
    // eating.
    return player.curHungry >= player.maxHungry - gap && player.curHealth >= player.maxHealth - gap;
}

void House::EatFromHeap() {
    if (curFood <= 0) return;
    PlayerManager& player = Player(world());
    // A multiplier of 0 or less counts as 1, so a bite that uses up food also restores something.
    const int m = std::max(1, player.foodFromHeapMultiplier);
    if (FullEnoughToEat(m)) return;
    // The last bite may be smaller. With 7 left and a multiplier of 2, hunger and health each get
    // 14, the store loses 7, and the quest event reports 7, not 14.
    const int amount = std::min(curFood, kBite);
    AchievementEvents::Of(world()).Happened.Raise(AchievementsEvent::FOOD_EATED, {});
    PlayEatAnimation();
    if (PlayerScript* script = player.playerScript.get()) script->StartPause(PlayerManager::ActionPauseType::EAT);
    const int restored = amount * m;
    player.AddHunger(restored);
    player.AddHealth(restored);
    curFood -= amount;
    WorldContext(world()).SendQuestEvent(QuestEvent::FOOD_EATED, 0, amount);
    player.ExpGain(player.expForEat);
    UpdatePlayerButtons(world());
    // Comes after curFood has been reduced, so a bite that empties the store also hides the heap
    // and withdraws the child offer.
    HouseStateUpdate();
}

void House::PlayEatAnimation() const {
    PlayerScript* script = Player(world()).playerScript.get();
    auto* animator = script ? script->FindInChildren<engine::Animator>() : nullptr;
    if (!animator) return;
    // Clears the other motion flags first, so that none of them competes with "eat" in the
    // animator.
    for (const char* flag : {"horIdle", "move", "horMove", "fly", "idle"}) animator->SetFlag(flag, false);
    animator->SetFlag("eat", true);
}

void House::HouseStateUpdate() {
    if (!Managers::Of(world()).playerManager) return;
    UpdateNestDisplay();
    UpdateFoodDisplay();
    UpdateFamilyDisplay();
    // A refresh while the squirrel is outside must leave the child alone, since UpdateChildState
    // would force it to NEST_SITTING or DISABLED.
    if (Player(world()).insideHouse) UpdateChildState();
}

void House::UpdateNestDisplay() const {
    // Reads like "85%" for a finished nest and "7/20" for one still being built.
    const std::string text =
        haveNest ? std::to_string(nestDurability) + "%" : std::to_string(curNest) + "/" + std::to_string(completeNest);
    if (IGameScreen* screen = IGameScreen::Of(world())) screen->SetHouseNestText(text);
    if (nestMesh) {
        nestMesh->SetEnabled(haveNest);
        ScaleNest();
    }
    WorldContext context(world());
    // A nest that has worn out can no longer offer sleep; controls in other states stay.
    if (!haveNest && context.SpecialButtonShown() && context.SpecialButtonState() == SpecialState::SLEEP)
        context.HideSpecialButton();
}

void House::ScaleNest() const {
    engine::Transform& t = nestMesh->transform();
    // Each call scales from this stored value, not from the current scale, or repeated refreshes
    // would shrink the nest further and further. The caller must have checked nestMesh.
    if (!nestFullScale_) nestFullScale_ = t.scale();
    // A worn nest sinks and thins; a mended one fills out again.
    const float share = static_cast<float>(std::clamp(nestDurability, 0, 100)) / 100.0f;
    // At durability 50 the nest has 0.85 of its full width and 0.725 of its height; at 0 it keeps
    // 0.7 and 0.45.
    const float spread = 0.7f + 0.3f * share, height = 0.45f + 0.55f * share;
    t.SetScale({nestFullScale_->x * spread, nestFullScale_->y * height, nestFullScale_->z * spread});
}

void House::UpdateFoodDisplay() const {
    PlayerManager& player = Player(world());
    if (curFood <= 0) {
        Activate(player.foodHeapBillboard, false);
        Activate(foodHeapObj, false);
        SetMateChildAction(false);
        return;
    }
    SetMateChildAction(HoldsShareForChild() && IsFamilyHome());
    // Keeps the interpolation within its end values even if curFood exceeds maxFood. With 5 of 20
    // stored, size and tiling lie a quarter of the way from start to end.
    const float f = std::clamp(FoodFill(), 0.0f, 1.0f);
    if (foodHeapObj) {
        const float scale = engine::Scalar::Lerp(player.foodHeapStartScale, player.foodHeapEndScale, f);
        foodHeapObj->transform().SetScale(engine::Vector3(scale));
        if (auto* heap = foodHeapObj->FindInChildren<engine::MeshView>(true)) {
            const float tile = engine::Scalar::Lerp(player.foodHeapStartTile, player.foodHeapEndTile, f);
            heap->material().mainTextureTiling = engine::Vector2(tile, tile);
        }
        foodHeapObj->Activate(true);
    }
    Activate(player.foodHeapBillboard, true);
    if (player.foodHeapText) player.foodHeapText->text = std::to_string(curFood) + "/" + std::to_string(maxFood);
}

// Addresses the mate of the home in PlayerManager::house, which need not be the home being
// refreshed.
void House::SetMateChildAction(bool enabled) const {
    House* home = Player(world()).house.get();
    if (!home || !home->wifeObj) return;
    if (auto* wife = home->wifeObj->FindComponent<IHomeMate>()) wife->SetChildOffer(enabled);
}

void House::UpdateFamilyDisplay() const {
    PlayerManager& player = Player(world());
    const bool mateHere = player.haveWife && IsFamilyHome();
    Activate(player.wifeBillboard, mateHere);
    Activate(wifeObj, mateHere);
    const IFamilyChild* child = FamilyChild::Of(world());
    const bool childExists = child && child->Stage() != 0;
    // The kid figure appears only in the winter scene; in other scenes UpdateChildState seats the
    // child itself in the nest.
    Activate(kidObj, WorldContext(world()).InWinterScene() && childExists && IsFamilyHome());
}

void House::UpdateChildState() const {
    IFamilyChild* child = FamilyChild::Of(world());
    if (!child) return;
    using State = IFamilyChild::ChildState;
    // Read before ChangeState overwrites it. A child carried on the back may sit in any home's
    // nest, while one that is not carried sits only in the family home.
    const bool onBack = child->CurrentState() == State::BACK_SITTING;
    const bool nestSitting =
        child->Stage() != 0 && (IsFamilyHome() || onBack) && !WorldContext(world()).InWinterScene();
    child->ChangeState(nestSitting ? State::NEST_SITTING : State::DISABLED);
}
