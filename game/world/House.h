#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A home: a hollow with its food store and nest. Its behaviour (entering, dropping food,
// eating from the heap, the displays) comes with the homes' scripts.
class House : public engine::Component {
public:
    int houseId = 0;
    bool playerVisited = false;
    engine::Ref<engine::GameObject> houseExit;
    engine::Ref<engine::GameObject> houseEnter;
    int curFood = 0;
    int maxFood = 20;
    bool haveNest = false;
    int curNest = 0;
    int completeNest = 20;
    int nestDurability = 0;
    engine::Ref<engine::GameObject> wifeObj;

    void Visit(engine::FieldVisitor& v) override;

    // Refreshes everything the home shows.
    void HouseStateUpdate();
};
