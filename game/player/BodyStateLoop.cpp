/*
 * Wears the squirrel down over time. Run calls Tick in an endless loop, and Tick passes through
 * hunger, sleep, thirst and, in winter, cold, each with its own counter and interval. The results
 * go to the player's stats, or to the script as damage or forced sleep once a stat is used up. The
 * cold also picks the frost decal shown on body and wings.
 */
#include "game/player/BodyStateLoop.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/Renderer.h"
#include "game/core/Managers.h"
#include "game/player/PlayerManager.h"
#include "game/player/PlayerMove.h"
#include "game/player/PlayerScript.h"
#include "game/world/SeasonManager.h"
#include "game/world/WorldContext.h"

namespace {

bool IsWinter(engine::World& world) {
    SeasonManager* seasons = Managers::Of(world).seasonManager.get();
    return seasons && seasons->curSeason == SeasonManager::Season::WINTER;
}

void SetDecal(const engine::Ref<engine::SceneObject>& object, const std::vector<std::string>& textures, int stage) {
    if (!object || stage < 0 || static_cast<std::size_t>(stage) >= textures.size()) return;
    if (auto* renderer = object->FindInChildren<engine::Renderer>(true)) {
        renderer->material().SetTexture("_DecalTex", textures[static_cast<std::size_t>(stage)]);
    }
}

}  // namespace

engine::Task BodyStateLoop::Run(PlayerManager& player, PlayerScript& script) {
    // Shows the frost at once; outdoors, Cold would not refresh it until its first interval had
    // passed.
    if (WorldContext(player.world()).InWinterScene()) UpdateFreezeTexture(player);
    for (;;) {
        Tick(player, script);
        co_await engine::Seconds(kPeriod);
    }
}

void BodyStateLoop::Tick(PlayerManager& player, PlayerScript& script) {
    // The counters keep their values during sleep and go on from there afterwards.
    if (player.sleeping) return;
    Hunger(player, script);
    Sleep(player, script);
    Thirst(player);
    if (IsWinter(player.world())) Cold(player, script);
}

void BodyStateLoop::Drink(PlayerManager& player) {
    drinkTimer = 0;
    player.thirsty = false;
}

// The expiring tick resets without advancing, and an interval of 0 fires on each tick.
bool BodyStateLoop::Expired(float& counter, float interval) {
    if (counter >= interval) {
        counter = 0;
        return true;
    }
    counter += kTick;
    return false;
}

void BodyStateLoop::Hunger(PlayerManager& player, PlayerScript& script) {
    if (!Expired(hungryTimer, player.hungryIncInterval)) return;
    if (player.curHungry <= 0) {
        script.Damage(player.healthLostValue, false);
        return;
    }
    player.AddHunger(-player.hungryIncValue);
}

void BodyStateLoop::Sleep(PlayerManager& player, PlayerScript& script) {
    if (!Expired(sleepTimer, player.sleepIncInterval)) return;
    if (player.curSleep > 0) {
        player.AddSleep(-player.sleepIncValue);
    } else {
        // A missing playerMove counts as standing on the ground. If sleep is refused in the air or
        // during an action pause, the counter has already been reset, so the next attempt comes a
        // full interval later.
        const bool grounded = !player.playerMove || player.playerMove->grounded;
        if (grounded && !player.actionPause) script.SleepButton();
    }
}

// Does not use Expired, because the counter must stay at its limit: thirst then lasts until Drink
// resets it.
void BodyStateLoop::Thirst(PlayerManager& player) {
    if (drinkTimer < player.drinkWaterInterval) {
        drinkTimer += kTick;
    } else {
        player.thirsty = true;
    }
}

void BodyStateLoop::Cold(PlayerManager& player, PlayerScript& script) {
    const FreezeStats& stats = player.freezeStats;
    // Indoors, warmth is added on each tick without an interval, and freezeTimer stands still.
    if (player.insideHouse) {
        UpdateFreezeTexture(player);
        player.AddFreeze(stats.warmIncValue);
        return;
    }
    if (!Expired(freezeTimer, stats.freezeIncInterval)) return;
    // stats refers to the player's own data, so the test below sees the new value. The resistance
    // offsets the loss: a freezeIncValue of -2 with a resistance of 0.5 lowers curFreeze by 1.5.
    player.SetFreeze(stats.curFreeze + stats.freezeIncValue + player.freezeResist);
    if (stats.curFreeze <= 0) script.Damage(stats.healthLostValue, false);
    UpdateFreezeTexture(player);
}

// Bands must ascend, as all but the last are tested only against the next one's start. With bands
// 0, 0.3 and 0.6, a coldness of 0.4 fails 0.4 < 0.3, passes 0.4 < 0.6 and gives stage 1; 0.7 gives
// stage 2. An empty list gives -1, and maxFreeze must not be 0.
int BodyStateLoop::FrostStage(const FreezeStats& stats) {
    const std::vector<float>& bands = stats.freezeTextureEnableValues;
    const float coldness = 1 - stats.curFreeze / stats.maxFreeze;
    for (std::size_t i = 0; i < bands.size(); ++i) {
        const bool last = i + 1 == bands.size();
        if ((!last && coldness < bands[i + 1]) || (last && coldness >= bands[i])) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void BodyStateLoop::UpdateFreezeTexture(PlayerManager& player) {
    FreezeStats& stats = player.freezeStats;
    if (!IsWinter(player.world())) {
        stats.curFreezeTextureIndex = 0;
        return;
    }
    const int stage = FrostStage(stats);
    // An unchanged stage skips the material work, so the stored index has to match the decals on
    // show.
    if (stage < 0 || stage == stats.curFreezeTextureIndex) return;
    stats.curFreezeTextureIndex = stage;
    SetDecal(player.bodyObject, stats.freezeBodyTextures, stage);
    SetDecal(player.wingsObject, stats.freezeWingsTextures, stage);
}
