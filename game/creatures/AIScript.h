#pragma once

#include "engine/core/Component.h"
#include "game/creatures/AIid.h"
#include "game/creatures/IDamageable.h"

// A forest creature, reduced to what the squirrel's attack and its enemy bar read until the
// creatures' behaviour exists: its kind, its health and whether it is engaged.
class AIScript : public engine::Component, public IDamageable {
public:
    ::AIid AIid = ::AIid::SQUIRREL;
    int maxHealth = 100;
    int curHealth = 100;
    bool aggressionEnable = false;

    void Visit(engine::FieldVisitor& v) override;
    // Loses `amount` health, not below 0.
    void Damage(int amount) override;
};
