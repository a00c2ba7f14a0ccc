#pragma once

#include "engine/core/Component.h"

// The games-service client: sign-in state for achievements and leaderboards.
class GPScript : public engine::Component {
public:
    bool authenticated = false;
    // The sign-in attempt has been made (whatever its answer).
    bool authEnd = false;

    void Authenticate();
};
