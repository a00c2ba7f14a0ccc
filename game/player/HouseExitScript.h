#pragma once

#include "engine/core/Component.h"

// The trigger at a home's way out: offers the leave action while the player stands in it.
class HouseExitScript : public engine::Component {
public:
    void OnVolumeEnter(engine::Collider& other) override;
    void OnVolumeExit(engine::Collider& other) override;
};
