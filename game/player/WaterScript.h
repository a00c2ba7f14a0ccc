#pragma once

#include "engine/core/Component.h"

// Marks a trigger volume as drinkable water: a thirsty squirrel standing in it gets the
// context button's drink action.
class WaterScript : public engine::Component {
public:
    void OnVolumeStay(engine::Collider& other) override;
    // Stays act only for the player's body.
    bool MayHandleVolumeStayFrom(const engine::Collider& other) const override;
    void OnVolumeExit(engine::Collider& other) override;
};
