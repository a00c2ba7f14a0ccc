/*
 * Signs the player in to the games service and passes the result on to achievements, golden corns
 * and the menu's buttons. Authenticate starts the attempt, and OnSignedIn records the outcome
 * whenever the service answers; the buttons then read that stored state.
 */
#include "game/services/GPScript.h"

#include "engine/core/SceneObject.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/player/PlayerManager.h"
#include "game/services/Achievements.h"
#include "game/services/GPGSIds.h"
#include "game/services/IGamesService.h"
#include "game/player/GoldCorn.h"

IGamesService* GPScript::service() const { return FindComponent<IGamesService>(); }

void GPScript::Authenticate() {
    IGamesService* games = service();
    // Set before the service is looked up, so tasks waiting for authEnd go on even on a device
    // without one.
    authEnd = true;
    if (!games) return;  // no service on this device: the attempt ends signed out
    games->Activate();
    games->SignIn([this](bool success) { OnSignedIn(success); });
}

void GPScript::OnSignedIn(bool success) {
    authenticated = success;
    if (!success) return;
    // Comes before the screen test below, so achievements are set up on whichever screen the
    // sign-in succeeds.
    if (Achievements* tracker = FindComponent<Achievements>()) tracker->Init();
    const IGameScreen* screen = IGameScreen::Of(world());
    PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!screen || !player || screen->LevelShown() != "Main") return;
    for (std::size_t i = 0; i < player->goldCorns.size(); ++i) {
        if (GoldCorn* corn = player->goldCorns[i].get()) {
            // The id is the slot's index, and empty slots still count: with slot 1 empty, the
            // corns in slots 0 and 2 get ids 0 and 2.
            corn->cornId = static_cast<int>(i);
            corn->UpdatePresence(authenticated, player->curGoldCorns);
        }
    }
}

void GPScript::ShowAchievements() {
    // Signed out, this press only starts the sign-in; the list opens on a later press.
    if (!authenticated) {
        Authenticate();
        return;
    }
    if (IGamesService* games = service()) games->ShowAchievementsUI();
}

void GPScript::ShowLeaderboards() {
    IGamesService* games = service();
    const PlayerManager* player = Managers::Of(world()).playerManager.get();
    if (!authenticated || !games || !player) {
        if (!authenticated) Authenticate();
        return;
    }
    games->ReportScore(player->totalCornForGame, std::string(GPGSIds::leaderboard_points), {});
    // The screen waits for the second score alone, which is reported last; if that post fails, it
    // stays closed.
    games->ReportScore(player->totalExp, std::string(GPGSIds::leaderboard_xp), [games](bool posted) {
        if (posted) games->ShowLeaderboardUI();
    });
}
