#include "game/player/PlayerScript.h"

#include <algorithm>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/FieldVisitor.h"
#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/interface/WindowGame.h"

void PlayerScript::Visit(engine::FieldVisitor& v) {
    v.Field("levelParticle", levelParticle);
}

void PlayerScript::Start() {
    if (PlayerManager* player = Managers::playerManager.get()) {
        bodyStateTask_ = StartTask(bodyStateLoop.Run(*player, *this));
    }
}

void PlayerScript::Damage(int amount, bool) {
    PlayerManager* player = Managers::playerManager.get();
    if (!player)
        return;
    player->curHealth = std::clamp(player->curHealth - amount, 0, std::max(player->maxHealth, 0));
    if (WindowGame* hud = WindowGame::Current())
        hud->HealthBarUpdate();
}

void PlayerScript::SleepButton() {
    // The sleep action (rest gained, nest wear, block screen) comes with the actions.
}

void PlayerScript::UpdateButtons() {
    // The HUD's action buttons come with the actions.
}

void PlayerScript::EnterHouseButton() {
    // Entering a home comes with the actions.
}

void PlayerScript::Respawn() {
    PlayerManager* player = Managers::playerManager.get();
    if (!player)
        return;
    player->curHealth = player->maxHealth / 2;
    player->curHungry = player->maxHungry / 3;
    player->curSleep = std::max(player->curSleep, 100);
    player->isDead = false;
}

void PlayerScript::UpdateFreezeTexture() {
    if (PlayerManager* player = Managers::playerManager.get())
        BodyStateLoop::UpdateFreezeTexture(*player);
}
