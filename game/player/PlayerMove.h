#pragma once

#include "engine/core/Component.h"

// The squirrel's locomotion. Only the values other parts read or change exist so far; the
// movement itself comes with the locomotion.
class PlayerMove : public engine::Component {
public:
    float moveSpeed = 10;
    float jumpSpeed = 15;
    // Ground or trunk within 0.4 below the capsule.
    bool grounded = true;

    void Visit(engine::FieldVisitor& v) override;
};
