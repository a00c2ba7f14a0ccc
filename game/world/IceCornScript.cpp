#include "game/world/IceCornScript.h"

#include "engine/scene/FieldVisitor.h"

void IceCornScript::Visit(engine::FieldVisitor& v) {
    v.Field("isPicked", isPicked);
}

void IceCornScript::Activate() {
    sceneObject().Activate(!isPicked);
}
