#include "game/creatures/AIScript.h"

#include <algorithm>

#include "engine/scene/FieldVisitor.h"

void AIScript::Visit(engine::FieldVisitor& v) {
    v.Field("AIid", AIid);
    v.Field("maxHealth", maxHealth);
    v.Field("curHealth", curHealth);
    v.Field("aggressionEnable", aggressionEnable);
}

void AIScript::Damage(int amount) {
    curHealth = std::max(curHealth - amount, 0);
}
