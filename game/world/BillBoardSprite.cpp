/*
 * Each frame places the object at its target plus the offset, if it has a target, then turns its
 * forward axis away from the main camera.
 */
#include "game/world/BillBoardSprite.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldVisitor.h"

void BillBoardSprite::Visit(engine::FieldVisitor& v) {
    v.Field("targetObj", targetObj);
    v.Field("offset", offset);
}

void BillBoardSprite::OnFrame() {
    if (targetObj) transform().SetPosition(targetObj->transform().position() + offset);
    const engine::Camera* camera = engine::Camera::main(world());
    if (!camera) return;
    const engine::Vector3 away = transform().position() - camera->transform().position();
    // Within a millionth of a unit there is no usable direction.
    if (engine::SqrMagnitude(away) > 1e-12f) transform().SetForward(away);
}
