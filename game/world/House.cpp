#include "game/world/House.h"

#include "engine/scene/FieldVisitor.h"

void House::Visit(engine::FieldVisitor& v) {
    v.Field("houseId", houseId);
    v.Field("playerVisited", playerVisited);
    v.Field("houseExit", houseExit);
    v.Field("houseEnter", houseEnter);
    v.Field("curFood", curFood);
    v.Field("maxFood", maxFood);
    v.Field("haveNest", haveNest);
    v.Field("curNest", curNest);
    v.Field("completeNest", completeNest);
    v.Field("nestDurability", nestDurability);
    v.Field("wifeObj", wifeObj);
}

void House::HouseStateUpdate() {
    // The heap, nest, billboard and family displays are drawn by the homes' scripts.
}
