#pragma once

#include "engine/core/Component.h"

// The child's figure. Its behaviour comes with the family.
class ChildScript : public engine::Component {
public:
    enum class ChildState : int {
        FOLLOWING = 0,
        BACK_SITTING = 1,
        NEST_SITTING = 2,
        IDLE = 3,
        DISABLED = 4,
        SUMMON = 5,
        RELEASE = 6,
        DISAPPEARING = 7,
        EAT = 8,
        ATTACK = 9,
        DRINK = 10,
    };
};
