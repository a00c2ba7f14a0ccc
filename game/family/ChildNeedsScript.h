#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "game/core/Connection.h"

// On the child figure: chooses the need the child asks for, keeps its thirst, and keeps the
// HUD's child bars and buttons in step with the child.
class ChildNeedsScript : public engine::Component {
public:
    enum class ChildNeed : int {
        NONE = -1,
        EAT_ACORN = 0,
        EAT_BERRY = 1,
        EAT_MUSHROOM = 2,
        ATTACK_MOUSE = 3,
        ATTACK_SNAKE = 4,
        ATTACK_BADGER = 5,
        SLEEP = 6,
        DRINK = 7,
    };
    static constexpr int kNeedCount = 8;

    ChildNeed curNeed = ChildNeed::NONE;
    // Acceptance chance per need when one is drawn.
    std::array<float, kNeedCount> childNeedChance{0.5f, 0.5f, 0.5f, 0.3f, 0.3f, 0.2f, 0, 0.6f};
    float childNeedPause = 2;
    float childNeedUpdateInterval = 300;
    float childNeedUpdateCooldown = 0;
    bool isChildThirst = false;
    float childThirstInterval = 10;

    void Visit(engine::FieldVisitor& v) override;
    // Starts the need choice, the thirst and the HUD routines; connects the creatures' kill
    // reports.
    void OnActivate() override;
    void OnRemove() override;

    // A satisfied need: progress for it, three times as much when it was asked for.
    void ReportProgress(ChildNeed need);
    // The need may be asked for now.
    bool IsSatisfied(ChildNeed need) const;
    // Some need could be accepted by a draw now (a chance above 0, allowed, not `previous`).
    bool AnyEligible(ChildNeed previous) const;

private:
    Connection creatureKills_;
    engine::Task NeedChoice();
    engine::Task Thirst();
    engine::Task HudActivity();
    bool Eligible(ChildNeed need, ChildNeed previous) const;
    void ShowRequest() const;
    void UpdateHud() const;
};
