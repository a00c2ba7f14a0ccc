/*
 * Hands a golden acorn's fields to the visitor and switches its whole object by sign-in and
 * collection state.
 */
#include "game/world/GoldCorn.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/FieldVisitor.h"

void GoldCorn::Visit(engine::FieldVisitor& v) {
    v.Field("isPiked", isPiked);
    v.Field("spawnRadius", spawnRadius);
}

void GoldCorn::UpdatePresence(bool signedIn, int collected) {
    sceneObject().Activate(signedIn && !isPiked && collected < kMaxCollected);
}
