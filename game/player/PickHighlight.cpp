/*
 * Swaps the highlight flag between items, clearing the old item's renderers before marking the new
 * one's.
 */
#include "game/player/PickHighlight.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/world/ItemScript.h"

void PickHighlight::Follow(ItemScript* target) {
    if (target_.get() == target) return;
    // A previous item that is already gone needs no clearing.
    if (ItemScript* previous = target_.get()) Mark(*previous, false);
    target_ = target;
    if (target) Mark(*target, true);
}

void PickHighlight::Mark(ItemScript& item, bool highlighted) {
    for (engine::Renderer* r : item.sceneObject().FindAllInChildren<engine::Renderer>(true))
        r->highlighted = highlighted;
}
