#pragma once

#include "engine/core/Component.h"

// The mate's figure inside the family home. Its behaviour comes with the family.
class HouseWife : public engine::Component {
public:
    // The mate offers the child action (the store is full enough in the family home).
    bool enableChild = false;
};
