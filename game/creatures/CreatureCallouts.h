#pragma once

#include <functional>

// Calls a creature makes into parts that stand above the creatures: the HUD's attack warning
// (WindowGame::Aggro) and the child's needs (ChildNeedsScript::ReportProgress). The owning
// part fills its slot when it starts; an empty slot does nothing.
class CreatureCallouts {
public:
    // The values of ChildNeedsScript::ChildNeed that a kill reports.
    enum class ChildNeed : int { ATTACK_MOUSE = 3, ATTACK_SNAKE = 4, ATTACK_BADGER = 5 };

    static inline std::function<void()> aggro;
    static inline std::function<void(ChildNeed need)> reportChildNeed;
};
