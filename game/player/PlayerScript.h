#pragma once

#include <vector>

#include "engine/animation/AnimatorParameterId.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/core/TaskHandle.h"
#include "game/player/PlayerManager.h"
#include "game/core/QuestEvent.h"
#include "game/player/BodyStateLoop.h"
#include "game/player/PickHighlight.h"

namespace engine {
class Animator;
class Button;
class Collider;
class ParticleSystem;
}  // namespace engine

class AIScript;
class House;
class ItemScript;
class SnowHeapScript;

// Everything the squirrel does besides moving: attacking, eating, picking up and dropping
// items, homes, sleeping, drinking, digging and the family actions, with the action pause that
// locks it while an action plays. It also runs the body-state loop.
class PlayerScript : public engine::Component {
public:
    using ActionPauseType = PlayerManager::ActionPauseType;

    static constexpr int kCreatureLayer = 9;
    static constexpr int kFamilyLayer = 13;
    static constexpr float kAttackBoxHalfExtent = 1.3f;

    engine::Ref<engine::SceneObject> center;
    bool attackButtonPressed = false;
    engine::Ref<engine::ParticleSystem> levelParticle, poisonParticle, goldCornParticle, questParticle, diggingParticle,
        iceCornParticle;
    engine::Ref<House> curTargetHouse;
    bool picked = false;
    engine::Ref<ItemScript> pickedItem;
    engine::Ref<engine::SceneObject> pickedItemObj;
    // Items (any ItemScript) and food items inside the squirrel's trigger.
    std::vector<engine::Ref<engine::SceneObject>> items;
    std::vector<engine::Ref<engine::SceneObject>> foods;
    bool childButtonsEnable = true;
    engine::Ref<SnowHeapScript> snowHeap;
    BodyStateLoop bodyStateLoop;

    void Visit(engine::FieldVisitor& v) override;
    // Takes the animator and starts the body-state loop.
    void OnFirstFrame() override;
    // Counts the attack cooldown and repeats a held attack.
    void OnFrame() override;
    // Puts the highlight on the pick target.
    void OnFrameEnd() override;
    void OnDeactivate() override;
    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;

    void AttackButton();
    void EatButton();
    void PickButton();
    // What the pick control would take now: the first item in reach, or none while carrying
    // (then it drops). The highlighted item.
    ItemScript* PickTarget() const;
    void EnterHouseButton();
    void ExitHouseButton();
    virtual void SleepButton();
    void FamilyCreateButton();
    void ChildCreateButton();
    void DrinkingButton();
    void SnowHeapButton();

    // Locks the squirrel for the pause's length; a running pause is replaced.
    void StartPause(ActionPauseType pause);
    // Takes `amount` health (a negative amount heals), within 0..maxHealth; dies at 0.
    void Damage(int amount, bool animate);
    // Back to life: half health, a third of the satiety, rested to at least 100.
    void Respawn();
    void UpdateButtons();
    void UpdateFreezeTexture();
    // Drops an object from the lists of items and foods in reach.
    void ForgetItemInReach(const engine::SceneObject& item);

    engine::SceneObject* familyObjectInReach() const { return familyObj_.get(); }
    float curActionCooldown() const { return curActionCooldown_; }
    float curActionInterval() const { return curActionInterval_; }
    float attackCooldown() const { return attackCooldown_; }
    engine::Vector3 attackBox() const { return attackBox_; }
    // The creature the HUD's enemy bar follows; null while the bar is hidden.
    AIScript* enemyBarTarget() const { return enemyBarTarget_.get(); }

private:
    engine::Task ActionPause(ActionPauseType pause);
    engine::Task EnemyBar(engine::Ref<AIScript> creature);
    void Engage(AIScript& creature);
    void BeginPause(ActionPauseType pause);
    void EndPause(ActionPauseType pause);
    // No action pause runs and the squirrel stands on the ground.
    bool Free() const;
    bool OnGround() const;
    ItemScript* FirstFood() const;
    ItemScript* FirstItem() const;
    void Eat(ItemScript& food);
    void DropCarried();
    void PickUp(ItemScript& item);
    void ClearCarried();
    void Die();
    void DisableChild() const;
    void SendQuestEvent(QuestEvent e, int value1, int value2) const;
    void RaiseAchievement(AchievementsEvent e) const;
    void ResetMovementAnimation();
    void SetFlag(engine::AnimatorParameterId id, bool value);
    void FireTrigger(engine::AnimatorParameterId id);
    bool GetFlag(engine::AnimatorParameterId id) const;
    void JumpCameraToTarget() const;
    void StandUpright();
    void HideSpecialButton() const;
    void SetButtonInteractable(engine::Ref<engine::Button>& button, bool interactable) const;
    bool EatAvailable() const;
    void UpdateFamilyButton() const;

    engine::Ref<engine::Animator> animator_;
    // The animator's parameters, looked up once.
    struct AnimatorParameters {
        engine::AnimatorParameterId idle, horIdle, move, horMove, fly, eat, drink, dig, dead;
        engine::AnimatorParameterId attack, takeDamage, die, respawn;
    } parameters_;
    PickHighlight pickHighlight_;
    engine::Ref<engine::SceneObject> familyObj_;
    engine::TaskHandle bodyStateTask_;
    engine::TaskHandle pauseTask_;
    engine::TaskHandle enemyBarTask_;
    engine::Ref<AIScript> enemyBarTarget_;
    float attackCooldown_ = 0;
    engine::Vector3 attackBox_{0};
    float curActionCooldown_ = 0;
    float curActionInterval_ = 1;
};
