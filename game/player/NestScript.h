#pragma once

#include "engine/core/Component.h"

// The trigger on a home's nest: offers sleep while the player is tired enough.
class NestScript : public engine::Component {
public:
    void OnVolumeStay(engine::Collider& other) override;
    // Stays act only for the player's body.
    bool MayHandleVolumeStayFrom(const engine::Collider& other) const override;
    void OnVolumeExit(engine::Collider& other) override;
};
