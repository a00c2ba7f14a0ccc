#pragma once

#include "engine/core/Component.h"

// The sign-in state of the player's games-service client (GPScript), as the parts below the
// services see it through PlayerManager::SignIn. A component, so that the player's content
// reference can name the client's object.
class GamesSignIn : public engine::Component {
public:
    bool authenticated = false;
    // The sign-in attempt has been made (whatever its answer).
    bool authEnd = false;
};
