#pragma once

#include "engine/core/Component.h"
#include "game/player/GamesSignIn.h"

class IGamesService;

// The games-service client: the sign-in state for achievements and leaderboards. The service
// is the IGamesService on the same object (the local one unless another is put there).
class GPScript : public engine::Component, public GamesSignIn {
public:
    void Authenticate();
    IGamesService* service() const;

    // The menu's buttons: signed out they sign in; signed in they open the service's screens
    // (the leaderboards after posting both scores).
    void ShowAchievements();
    void ShowLeaderboards();

private:
    void OnSignedIn(bool success);
};
