#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

// Keeps a marker or label turned to the camera, optionally following an object.
class BillBoardSprite : public engine::Component {
public:
    engine::Ref<engine::SceneObject> targetObj;
    engine::Vector3 offset{0};

    void Visit(engine::FieldVisitor& v) override;
    void OnFrame() override;
};
