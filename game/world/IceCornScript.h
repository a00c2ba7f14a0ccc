#pragma once

#include "engine/core/Component.h"

// An ice acorn of the winter forest. Its pick-up comes with the collectibles.
class IceCornScript : public engine::Component {
public:
    bool isPicked = false;

    void Visit(engine::FieldVisitor& v) override;
    // Shows the acorn unless it has been picked.
    void Activate();
};
