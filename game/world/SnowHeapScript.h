#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A snow heap over buried food. Digging it out comes with the winter's heaps.
class SnowHeapScript : public engine::Component {
public:
    // The item buried under this heap, set by Activate.
    engine::Ref<engine::GameObject> buriedItem;

    // Hides the buried item and shows the heap in its place.
    void Activate(engine::GameObject& item);
};
