#pragma once

// The sign-in state of the player's games-service client (GPScript), as the parts below the
// services see it through PlayerManager::SignIn.
class GamesSignIn {
public:
    virtual ~GamesSignIn() = default;

    bool authenticated = false;
    // The sign-in attempt has been made (whatever its answer).
    bool authEnd = false;
};
