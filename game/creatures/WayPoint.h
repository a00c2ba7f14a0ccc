#pragma once

#include "engine/core/Component.h"

// One point of a creature's patrol, a child of the creature's waypoint parent.
class WayPoint : public engine::Component {
public:
    // The creature pauses on reaching this point.
    bool stopHere = true;

    void Visit(engine::FieldVisitor& v) override;
};
