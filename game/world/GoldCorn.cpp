#include "game/world/GoldCorn.h"

#include "engine/core/GameObject.h"
#include "engine/scene/FieldVisitor.h"

void GoldCorn::Visit(engine::FieldVisitor& v) {
    v.Field("isPiked", isPiked);
    v.Field("spawnRadius", spawnRadius);
}

void GoldCorn::UpdatePresence(bool signedIn, int collected) {
    gameObject().SetActive(signedIn && !isPiked && collected < kMaxCollected);
}
