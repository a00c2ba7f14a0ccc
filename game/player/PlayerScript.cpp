/*
 * Turns button presses, trigger volumes and damage into the player's actions: attacking, eating,
 * carrying, sheltering, drinking, digging, family and death. Timed actions started by a button
 * test Free() first and then call StartPause, which sets PlayerManager::actionPause until a task
 * clears it in EndPause; that flag keeps one such action from starting during another.
 * PlayerManager holds the stats, house and state flags, while the reach lists here are fed by the
 * volume callbacks. A change to reach or to what is carried has to be followed by UpdateButtons,
 * which derives the pick and eat buttons from them.
 */
#include "game/player/PlayerScript.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "game/core/Managers.h"
#include "game/creatures/AIScript.h"
#include "game/world/IGameScreen.h"
#include "game/world/ISoundEffects.h"
#include "game/player/IPlayerHud.h"
#include "game/player/IDamageable.h"
#include "game/player/OrbitCamera.h"
#include "game/player/PlayerMove.h"
#include "game/player/RewardedAds.h"
#include "game/player/House.h"
#include "game/world/FamilyChild.h"
#include "game/world/ItemManager.h"
#include "game/world/QuestBoard.h"
#include "game/world/ItemScript.h"
#include "game/world/SnowHeapScript.h"
#include "game/world/WorldContext.h"

namespace {

using SpecialState = IGameScreen::SpecialButtonState;

IPlayerHud* Hud(engine::World& world) { return IPlayerHud::Of(world); }

// Keeps each object once, in order of arrival, so several enter events for one object do not list
// it twice. FirstFood and FirstItem rely on that order: the earliest arrival is offered first.
void Append(std::vector<engine::Ref<engine::SceneObject>>& list, engine::SceneObject& o) {
    if (std::find(list.begin(), list.end(), &o) == list.end()) list.emplace_back(&o);
}

void Remove(std::vector<engine::Ref<engine::SceneObject>>& list, const engine::SceneObject& o) {
    std::erase_if(list, [&](const engine::Ref<engine::SceneObject>& r) { return r.get() == &o; });
}

ItemScript* ItemOf(const engine::Ref<engine::SceneObject>& o) { return o ? o->FindComponent<ItemScript>() : nullptr; }

void Play(const engine::Ref<engine::ParticleSystem>& particle) {
    if (particle) particle->Play();
}

// Selects the pauses whose animation flags and digging particles EndPause has to reset.
bool ShowsProgress(PlayerManager::ActionPauseType pause) {
    using T = PlayerManager::ActionPauseType;
    return pause == T::EAT || pause == T::DRINKING || pause == T::DIGGING;
}

}  // namespace

void PlayerScript::Visit(engine::FieldVisitor& v) {
    v.Field("center", center);
    v.Field("levelParticle", levelParticle);
    v.Field("poisonParticle", poisonParticle);
    v.Field("goldCornParticle", goldCornParticle);
    v.Field("questParticle", questParticle);
    v.Field("diggingParticle", diggingParticle);
    v.Field("iceCornParticle", iceCornParticle);
    v.Field("childButtonsEnable", childButtonsEnable);
}

void PlayerScript::OnFirstFrame() {
    // These are half extents, so each side of the box is twice the constant.
    attackBox_ = kAttackBoxHalfExtent * engine::Vector3(1, 1, 1);
    animator_ = FindInChildren<engine::Animator>();
    if (engine::Animator* a = animator_.get()) {
        parameters_ = {a->ParameterId("idle"),    a->ParameterId("horIdle"),    a->ParameterId("move"),
                       a->ParameterId("horMove"), a->ParameterId("fly"),        a->ParameterId("eat"),
                       a->ParameterId("drink"),   a->ParameterId("dig"),        a->ParameterId("dead"),
                       a->ParameterId("Attack"),  a->ParameterId("TakeDamage"), a->ParameterId("Die"),
                       a->ParameterId("Respawn")};
    }
    if (PlayerManager* player = Managers::Of(world()).playerManager.get())
        bodyStateTask_ = StartTask(bodyStateLoop.Run(*player, *this));
}

void PlayerScript::OnFrame() {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player) return;
    if (attackButtonPressed) {
        // Sleep drops the held press, so the player does not strike on waking.
        if (player->sleeping)
            attackButtonPressed = false;
        else
            AttackButton();
    }
    // Counting stops once the interval is reached. While the press is held AttackButton is tried
    // each frame, and this timer sets the pace of the blows.
    if (attackCooldown_ < player->attackInterval) attackCooldown_ += time().frameTime();
}

// The highlight uses the same PickTarget as PickButton, so the marked item is the one a press
// would take. While something is carried the target is null and nothing is marked.
void PlayerScript::OnFrameEnd() { pickHighlight_.Follow(PickTarget()); }

void PlayerScript::OnDeactivate() { pickHighlight_.Follow(nullptr); }

// --- Reach ---

void PlayerScript::OnVolumeEnter(engine::Collider& other) {
    engine::SceneObject& o = other.sceneObject();
    if (auto* item = o.FindComponent<ItemScript>()) {
        // Food enters both lists, since it can be eaten or carried; ForgetItemInReach therefore
        // clears both.
        if (item->isFood) Append(foods, o);
        Append(items, o);
    }
    if (o.layer() == kFamilyLayer) familyObj_ = &o;
    UpdateButtons();
}

void PlayerScript::OnVolumeExit(engine::Collider& other) {
    engine::SceneObject& o = other.sceneObject();
    ForgetItemInReach(o);
    // Only the remembered figure's own exit clears the reference, so one figure leaving does not
    // cancel another that came in later.
    if (familyObj_.get() == &o) familyObj_ = nullptr;
    UpdateButtons();
}

void PlayerScript::ForgetItemInReach(const engine::SceneObject& item) {
    Remove(items, item);
    Remove(foods, item);
}

// --- Action pause ---

void PlayerScript::StartPause(ActionPauseType pause) {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    curActionCooldown_ = 0;
    curActionInterval_ = static_cast<float>(static_cast<int>(pause)) / 1000.0f;
    player.actionPause = true;
    StopTask(pauseTask_);
    pauseTask_ = StartTask(ActionPause(pause));
}

engine::Task PlayerScript::ActionPause(ActionPauseType pause) {
    BeginPause(pause);
    // Death ends the wait early, whatever time is left.
    while (!engine::LengthReached(curActionCooldown_, curActionInterval_) &&
           !Managers::Of(world()).playerManager->isDead) {
        curActionCooldown_ += time().frameTime();
        co_await engine::NextFrame();
    }
    EndPause(pause);
}

void PlayerScript::BeginPause(ActionPauseType pause) {
    // Digging takes its length in seconds from the player's stats, replacing the value derived
    // from the enum.
    if (pause == ActionPauseType::DIGGING) curActionInterval_ = Managers::Of(world()).playerManager->diggingSpeed;
    // Death can cut off eating, drinking or digging before EndPause has reset their flags, so they
    // are cleared here.
    if (pause == ActionPauseType::DIE) {
        SetFlag(parameters_.eat, false);
        SetFlag(parameters_.drink, false);
        SetFlag(parameters_.dig, false);
        if (diggingParticle && diggingParticle->isPlaying()) diggingParticle->Stop();
    }
}

void PlayerScript::EndPause(ActionPauseType pause) {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (ShowsProgress(pause)) {
        SetFlag(parameters_.eat, false);
        SetFlag(parameters_.drink, false);
        if (GetFlag(parameters_.dig)) SetFlag(parameters_.dig, false);
        if (diggingParticle && diggingParticle->isPlaying()) diggingParticle->Stop();
        SetFlag(parameters_.idle, true);
    }
    // The mate's figure is removed and the house entered while actionPause is still set.
    // EnterHouseButton does not test that flag, whereas ExitHouseButton would refuse.
    if (pause == ActionPauseType::TAKE_WIFE) {
        if (player.wifeObjs) world().Destroy(*player.wifeObjs);
        EnterHouseButton();
    }
    player.actionPause = false;
}

// Relies on hitGround, the shorter of PlayerMove's two probes, and counts a player without a
// PlayerMove as standing on the ground.
bool PlayerScript::OnGround() const {
    const PlayerManager& player = *Managers::Of(world()).playerManager;
    const PlayerMove* move = player.playerMove ? player.playerMove.get() : FindComponent<PlayerMove>();
    return !move || move->hitGround;
}

// False without a PlayerManager, so a caller that returns on false may dereference the manager
// afterwards.
bool PlayerScript::Free() const {
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    return player && !player->actionPause && OnGround();
}

// --- Attack ---

void PlayerScript::AttackButton() {
    if (!Free()) return;
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (attackCooldown_ < player.attackInterval) return;
    StartPause(ActionPauseType::ATTACK);
    attackCooldown_ = 0;
    if (ISoundEffects* sound = ISoundEffects::Of(world()))
        sound->PlayAudioClip(random().Range(0, 2) == 0 ? SoundIndex::PLAYER_ATTACK1 : SoundIndex::PLAYER_ATTACK2);
    ResetMovementAnimation();
    FireTrigger(parameters_.attack);
    SetFlag(parameters_.idle, true);

    const engine::Vector3 origin = center ? center->transform().position() : transform().position();
    // The box is centred half the range ahead: with a range of 2, its centre lies 1 in front of
    // the origin.
    const engine::Vector3 boxCenter = origin + transform().forward() * (player.attackRange * 0.5f);
    for (engine::Collider* c : engine::Physics(world()).BoxOverlaps(boxCenter, attackBox_)) {
        if (c->sceneObject().layer() != kCreatureLayer) continue;
        // The scaled damage is cut to a whole number: 1.5 times 5 gives 7.
        if (auto* target = c->sceneObject().FindComponent<IDamageable>())
            target->Damage(static_cast<int>(player.attackMultiplier * static_cast<float>(player.attackDamage)));
        if (auto* creature = c->sceneObject().FindComponent<AIScript>()) {
            Engage(*creature);
            if (IFamilyChild* child = FamilyChild::Of(world()))
                child->JoinFight(c->sceneObject());  // the child joins in
        }
        return;
    }
}

// A repeated blow on the same creature keeps the running watch. aggressionEnable must be set
// before the task starts, because EnemyBar ends at once when it is false.
void PlayerScript::Engage(AIScript& creature) {
    if (enemyBarTarget_.get() == &creature) return;
    StopTask(enemyBarTask_);
    Managers::Of(world()).playerManager->aiTarget = &creature;
    creature.aggressionEnable = true;
    enemyBarTask_ = StartTask(EnemyBar(&creature));
}

// The conditions are tested once a second, so enemyBarTarget_ may outlast the fight by up to about
// a second. The watch ends when the creature is gone, dead or no longer aggressive, or when the
// player has no health left.
engine::Task PlayerScript::EnemyBar(engine::Ref<AIScript> creature) {
    enemyBarTarget_ = creature;
    for (;;) {
        if (!creature || creature->curHealth <= 0 || !creature->aggressionEnable ||
            Managers::Of(world()).playerManager->curHealth <= 0)
            break;
        co_await engine::Seconds(1);
    }
    enemyBarTarget_ = nullptr;
}

// --- Eating ---

ItemScript* PlayerScript::FirstFood() const {
    // The carried food goes first, so that eating never leaves it stuck in the mouth.
    if (picked && pickedItem && pickedItem->isFood) return pickedItem.get();
    for (const auto& o : foods) {
        if (ItemScript* item = ItemOf(o); item && item->isFood) return item;
    }
    return nullptr;
}

void PlayerScript::EatButton() {
    if (!Free()) return;
    PlayerManager& player = *Managers::Of(world()).playerManager;
    // Food that is carried or in reach comes before the store, so the house's heap is used only
    // when there is none.
    if (ItemScript* food = FirstFood())
        Eat(*food);
    else if (player.insideHouse && player.house)
        player.house->EatFromHeap();
    UpdateButtons();
}

void PlayerScript::Eat(ItemScript& food) {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    // A carried non-food is put down rather than left in the mouth beside the food.
    if (picked && pickedItem && pickedItem.get() != &food) pickedItem->Drop();
    // Food eaten straight from the ground goes through Pick as well. The picked flag is not
    // touched here; ClearCarried resets all the carried state at the end.
    if (pickedItem.get() != &food) {
        pickedItem = &food;
        food.Pick();
    }
    ResetMovementAnimation();
    // This pause must start before any poison is applied: if Damage kills, Die starts its own
    // pause, which a later EAT pause would replace.
    StartPause(ActionPauseType::EAT);
    SetFlag(parameters_.idle, false);
    SetFlag(parameters_.eat, true);
    RaiseAchievement(AchievementsEvent::FOOD_EATED);
    food.Respawn(false);
    if (food.itemId == ItemScript::ItemResource::BAD_FOOD) {
        Play(poisonParticle);
        // Bad food needs a negative quality to hurt: -10 becomes a damage of 10, and the same -10
        // goes to AddHunger below. The false argument suppresses the hurt animation while the
        // eating one runs.
        Damage(-food.quality, false);
    } else {
        player.SetHealth(std::min(player.curHealth + food.quality, player.maxHealth));
    }
    // The quest receives what AddHunger returns, not the food's nominal quality.
    const int restored = player.AddHunger(food.quality);
    SendQuestEvent(QuestEvent::FOOD_EATED, static_cast<int>(food.itemId), restored);
    player.ExpGain(player.expForEat);
    ClearCarried();
    // The eaten item is taken off the reach lists directly instead of waiting for an exit event.
    ForgetItemInReach(food.sceneObject());
}

// --- Picking and dropping ---

ItemScript* PlayerScript::FirstItem() const {
    for (const auto& o : items) {
        if (ItemScript* item = ItemOf(o)) return item;
    }
    return nullptr;
}

ItemScript* PlayerScript::PickTarget() const { return picked ? nullptr : FirstItem(); }

void PlayerScript::PickButton() {
    if (!Free()) return;
    if (picked) {
        DropCarried();
    } else if (ItemScript* item = PickTarget()) {
        PickUp(*item);
    }
    UpdateButtons();
}

// Indoors the house handles the drop, elsewhere the item does. ClearCarried comes last because
// Drop is reached through pickedItem.
void PlayerScript::DropCarried() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (player.insideHouse && player.house)
        player.house->ItemDrop();
    else if (pickedItem)
        pickedItem->Drop();
    ClearCarried();
}

void PlayerScript::PickUp(ItemScript& item) {
    pickedItem = &item;
    pickedItemObj = &item.sceneObject();
    picked = true;
    item.Pick();
}

void PlayerScript::ClearCarried() {
    picked = false;
    pickedItem = nullptr;
    pickedItemObj = nullptr;
}

// --- Homes ---

void PlayerScript::EnterHouseButton() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (curTargetHouse) player.house = curTargetHouse;
    House* home = player.house.get();
    if (!home) return;
    home->Enter();
    JumpCameraToTarget();
    // With correction off, PlayerMove does not call the corrector on a body that has just been
    // stood upright; ExitHouseButton turns it back on.
    if (PlayerMove* move = player.playerMove.get()) move->needCorrection = false;
    StandUpright();
    // Inside, the store is what the eat control eats from.
    UpdateButtons();
}

void PlayerScript::ExitHouseButton() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (player.actionPause || !player.house) return;
    player.house->Exit();
    JumpCameraToTarget();
    if (PlayerMove* move = player.playerMove.get()) move->needCorrection = true;
    UpdateButtons();
}

void PlayerScript::JumpCameraToTarget() const {
    OrbitCamera* orbit = Managers::Of(world()).playerManager->orbitCamera.get();
    if (!orbit || !orbit->target) return;
    orbit->JumpToAim();
}

// Applies the shortest turn from the body's up to world up on top of the current rotation, so the
// tilt is removed without resetting the heading.
void PlayerScript::StandUpright() {
    engine::Transform& t = transform();
    t.SetRotation(engine::Quat::FromToRotation(t.up(), engine::Vec3::up) * t.rotation());
}

// --- Sleeping ---

void PlayerScript::SleepButton() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    if (player.actionPause) return;
    House* home = player.insideHouse ? player.house.get() : nullptr;
    if (home && home->haveNest) {
        player.AddSleep(player.sleepInsideNest);
        SendQuestEvent(QuestEvent::SLEEPED, 0, 0);
        player.ExpGain(player.expForSleep);
        home->WearNest(player.houseDurabilityPerSleep);
    } else if (home) {
        player.AddSleep(player.sleepInsideHouse);
        SendQuestEvent(QuestEvent::SLEEPED, 0, 0);
    } else {
        if (WorldContext(world()).InWinterScene()) {
            const FreezeStats& f = player.freezeStats;
            // With resistance the value falls by half the maximum but not below zero: 70 of 100
            // becomes 20, and 30 becomes 0. Without resistance it goes straight to 0.
            player.SetFreeze(player.freezeResist != 0 ? std::max(f.curFreeze - f.maxFreeze / 2, 0.0f) : 0);
            UpdateFreezeTexture();
        }
        player.AddSleep(player.sleepOutside);
        SendQuestEvent(QuestEvent::SLEEPED, 0, 0);
    }
    // PlayerMove reads this flag to stop turning and forward motion, and OnFrame reads it to drop
    // attack presses.
    player.sleeping = true;
    if (IPlayerHud* hud = Hud(world())) hud->BlockScreen(ActionPauseType::SLEEP, false);
    HideSpecialButton();
    if (player.house && player.haveWife) player.familyHouseId = player.house->houseId;
}

// --- Water, snow heaps, family ---

void PlayerScript::DrinkingButton() {
    if (!Free()) return;
    PlayerManager& player = *Managers::Of(world()).playerManager;
    SendQuestEvent(QuestEvent::WATER_DRINKED, 0, 0);
    player.ExpGain(player.expForDrink);
    StartPause(ActionPauseType::DRINKING);
    SetFlag(parameters_.drink, true);
    bodyStateLoop.Drink(player);
    HideSpecialButton();
    // For quests a drink counts as a meal too, reported with zero for both values.
    SendQuestEvent(QuestEvent::FOOD_EATED, 0, 0);
    if (WorldContext(world()).InWinterScene()) player.AddFreeze(player.freezeStats.freezeForDrink);
    // The setting is used as a share of maxHungry and cut to a whole number: 0.25 of 150 gives 37.
    player.AddHunger(static_cast<int>(player.drinkWaterSatietyPercent * static_cast<float>(player.maxHungry)));
}

void PlayerScript::SnowHeapButton() {
    if (!Free() || !snowHeap) return;
    PlayerManager& player = *Managers::Of(world()).playerManager;
    StartPause(ActionPauseType::DIGGING);
    // EndPause clears this flag and stops the particles once the digging time is over.
    SetFlag(parameters_.dig, true);
    if (ItemManager* itemManager = Managers::Of(world()).itemManager.get()) ++itemManager->curDigged;
    snowHeap->Deactivate();
    // The heap sinks away for the digging time; it is not dug twice meanwhile.
    snowHeap = nullptr;
    if (ISoundEffects* sound = ISoundEffects::Of(world())) sound->PlayAudioClip(SoundIndex::DIGGING);
    Play(diggingParticle);
    HideSpecialButton();
    RaiseAchievement(AchievementsEvent::DIGGED);
    if (WorldContext(world()).InWinterScene()) player.AddFreeze(player.freezeStats.freezeForDigging);
}

void PlayerScript::FamilyCreateButton() {
    if (!Free()) return;
    PlayerManager& player = *Managers::Of(world()).playerManager;
    // The mate's figure stays in place during this pause; EndPause then removes it and enters the
    // house.
    StartPause(ActionPauseType::TAKE_WIFE);
    ResetMovementAnimation();
    SetFlag(parameters_.idle, true);
    player.haveWife = true;
    if (player.house) player.familyHouseId = player.house->houseId;
    SendQuestEvent(QuestEvent::HAVE_WIFE, 0, 0);
    HideSpecialButton();
    if (IPlayerHud* hud = Hud(world())) hud->BlockScreen(ActionPauseType::TAKE_WIFE, false);
}

void PlayerScript::ChildCreateButton() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    House* home = player.house.get();
    IFamilyChild* child = FamilyChild::Of(world());
    // Everything is tested before the store is charged, so a refused press costs no food.
    if (!home || !child || child->Stage() != 0 || !Free() || !home->HoldsShareForChild()) return;
    // The share is checked as a fraction; only the cost is cut to a whole number.
    home->curFood -= static_cast<int>(player.foodForChild * static_cast<float>(home->maxFood));
    child->AddStageProgress(1, false);
    SendQuestEvent(QuestEvent::HAVE_CHILD, 0, 0);
    RaiseAchievement(AchievementsEvent::FAMILY_CREATED);
    StartPause(ActionPauseType::TAKE_CHILD);
    HideSpecialButton();
    if (IPlayerHud* hud = Hud(world())) hud->BlockScreen(ActionPauseType::TAKE_CHILD, false);
}

// --- Buttons ---

void PlayerScript::SetButtonInteractable(engine::Ref<engine::Button>& button, bool interactable) const {
    if (button) button->interactable = interactable;
}

// Governs the button's state; EatButton does not repeat these tests. Carried food makes it true
// and a carried non-food makes it false. With nothing carried, food in reach is needed, or indoors
// a stocked store. Outdoors a child on the back rules eating out in each of these cases.
bool PlayerScript::EatAvailable() const {
    const PlayerManager& player = *Managers::Of(world()).playerManager;
    const bool carryingFood = picked && pickedItem && pickedItem->isFood;
    if (player.insideHouse) {
        const bool storeHasFood = player.house && player.house->curFood > 0;
        return ((!foods.empty() || storeHasFood) && (!picked || carryingFood)) || carryingFood;
    }
    const IFamilyChild* child = FamilyChild::Of(world());
    const bool childOnBack = child && child->CurrentState() == IFamilyChild::ChildState::BACK_SITTING;
    return (!foods.empty() || picked) && (!picked || carryingFood) && !childOnBack;
}

void PlayerScript::UpdateButtons() {
    IGameScreen* screen = IGameScreen::Of(world());
    // EatAvailable dereferences the manager, so this guard has to come first.
    if (!screen || !Managers::Of(world()).playerManager) return;
    SetButtonInteractable(screen->PickButton(), !items.empty());
    SetButtonInteractable(screen->EatButton(), EatAvailable());
    UpdateFamilyButton();
    if (IFamilyChild* child = FamilyChild::Of(world())) child->UpdateChildEatButton();
}

// The mate is offered while a family figure is in reach and the mate quest's own entry test
// holds; a mate offer left on the context button is hidden otherwise.
void PlayerScript::UpdateFamilyButton() const {
    IGameScreen* screen = IGameScreen::Of(world());
    if (!screen || !screen->HasSpecialButton()) return;
    IQuestBoard* quests = QuestBoard::Of(world());
    if (familyObjectInReach() && quests && quests->KindSatisfiable(IQuestBoard::kWifeQuestIndex)) {
        screen->ShowSpecialButton(SpecialState::FAMILY_CREATE);
    } else if (screen->SpecialState() == SpecialState::FAMILY_CREATE) {
        screen->HideSpecialButton();
    }
}

void PlayerScript::HideSpecialButton() const {
    if (IGameScreen* screen = IGameScreen::Of(world())) screen->HideSpecialButton();
}

// --- Damage, death, respawn ---

void PlayerScript::Damage(int amount, bool animate) {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player) return;
    player->AddHealth(-amount);
    if (player->curHealth <= 0)
        Die();
    else if (animate && OnGround() && !GetFlag(parameters_.fly))
        FireTrigger(parameters_.takeDamage);
}

void PlayerScript::Die() {
    PlayerManager& player = *Managers::Of(world()).playerManager;
    StartPause(ActionPauseType::DIE);
    if (player.wingsObject) player.wingsObject->Activate(false);
    player.SetHealth(0);
    if (RewardedAds* ads = player.Ads()) ads->adPause = true;
    player.sleeping = true;
    // Further damage to a dead player calls Die again. This guard limits the animation, child and
    // screen steps to the first call, until Respawn clears isDead.
    if (!player.isDead) {
        player.isDead = true;
        ResetMovementAnimation();
        SetFlag(parameters_.idle, false);
        SetFlag(parameters_.dead, true);
        FireTrigger(parameters_.die);
        DisableChild();
        if (IPlayerHud* hud = Hud(world())) hud->BlockScreen(ActionPauseType::DIE, false);
    }
    if (player.house && player.haveWife) {
        player.familyHouseId = player.house->houseId;
        player.house->HouseStateUpdate();
    }
}

void PlayerScript::DisableChild() const {
    IFamilyChild* child = FamilyChild::Of(world());
    // Stage 0 is what ChildCreateButton requires before making a child, so at that stage there is
    // none to disable.
    if (child && child->Stage() != 0) child->ChangeState(IFamilyChild::ChildState::DISABLED);
}

// Health returns at half and hunger at a third of their maxima. Sleep is only ever raised here: 40
// becomes 100, while 130 stays.
void PlayerScript::Respawn() {
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!player) return;
    if (player->house)
        EnterHouseButton();
    else
        transform().SetPosition(player->playerStartPos);
    player->SetHealth(player->maxHealth / 2);
    player->SetHunger(player->maxHungry / 3);
    player->SetSleep(std::max(player->curSleep, 100));
    FireTrigger(parameters_.respawn);
    SetFlag(parameters_.dead, false);
    SetFlag(parameters_.idle, true);
    player->isDead = false;
}

void PlayerScript::UpdateFreezeTexture() {
    if (PlayerManager* player = Managers::Of(world()).playerManager.get()) BodyStateLoop::UpdateFreezeTexture(*player);
}

// --- Helpers ---

void PlayerScript::SendQuestEvent(QuestEvent e, int value1, int value2) const {
    WorldContext(world()).SendQuestEvent(e, value1, value2);
}

void PlayerScript::RaiseAchievement(AchievementsEvent e) const { WorldContext(world()).RaiseAchievement(e); }

// The idle flag is left out because callers differ: attacking and taking a mate set it afterwards,
// while eating and dying clear it.
void PlayerScript::ResetMovementAnimation() {
    for (engine::AnimatorParameterId flag :
         {parameters_.horIdle, parameters_.move, parameters_.horMove, parameters_.fly})
        SetFlag(flag, false);
}

void PlayerScript::SetFlag(engine::AnimatorParameterId id, bool value) {
    if (animator_) animator_->SetFlag(id, value);
}

void PlayerScript::FireTrigger(engine::AnimatorParameterId id) {
    if (animator_) animator_->FireTrigger(id);
}

bool PlayerScript::GetFlag(engine::AnimatorParameterId id) const { return animator_ && animator_->GetFlag(id); }
