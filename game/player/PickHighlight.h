#pragma once

#include "engine/core/Ref.h"

class ItemScript;

// Keeps the highlight on one item: the one the pick action would take. Moving it to another
// item (or to none) clears the previous item's renderers.
class PickHighlight {
public:
    void Follow(ItemScript* target);
    ItemScript* target() const { return target_.get(); }

private:
    static void Mark(ItemScript& item, bool highlighted);

    engine::Ref<ItemScript> target_;
};
