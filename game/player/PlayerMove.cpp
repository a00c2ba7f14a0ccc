#include "game/player/PlayerMove.h"

#include "engine/scene/FieldVisitor.h"

void PlayerMove::Visit(engine::FieldVisitor& v) {
    v.Field("moveSpeed", moveSpeed);
    v.Field("jumpSpeed", jumpSpeed);
}
