/*
 * Runs a heap's life from covering an item to being dug away. Activate ties the heap to an item
 * and shows it, and the volume callbacks offer the dig button while the player's body is at a
 * shown heap. Deactivate sets digging_, gives the item back at once and then lets the Sink task
 * lower the heap until Remove destroys its object. digging_ is never cleared, so a heap can be dug
 * only once.
 */
#include "game/world/SnowHeapScript.h"

#include "engine/core/Task.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshView.h"
#include "game/core/Managers.h"
#include "game/world/IGameScreen.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"
#include "game/world/WorldContext.h"
#include "game/world/WorldPlayer.h"

namespace {
constexpr float kDefaultDiggingSpeed = 2.5f;
}  // namespace

void SnowHeapScript::OnCreate() {
    // A heap that covers nothing is invisible and not solid. One given its item before it was
    // created (its object first activated by the covering) stays shown.
    if (!buriedItem) SetShown(false);
}

void SnowHeapScript::OnVolumeEnter(engine::Collider& other) {
    IWorldPlayer* player = WorldPlayer::Of(world());
    // A heap already being dug stays in the world while it sinks, so the digging_ test keeps it
    // from offering the button again.
    if (digging_ || !player || !player->Body() || !WorldContext(world()).IsPlayerBody(other)) return;
    player->SetSnowHeapInReach(this);
    WorldContext(world()).ShowSpecialButton(IGameScreen::SpecialButtonState::SNOW_HEAP);
}

void SnowHeapScript::OnVolumeExit(engine::Collider& other) {
    const IWorldPlayer* player = WorldPlayer::Of(world());
    // If another heap has since become the one in reach, the button belongs to that heap, and
    // leaving this one must not take it away.
    if (!player || !player->Body() || player->SnowHeapInReach() != this || !WorldContext(world()).IsPlayerBody(other))
        return;
    if (IGameScreen* screen = IGameScreen::Of(world()))
        screen->SetSpecialButtonState(IGameScreen::SpecialButtonState::DISABLE);
    WorldContext(world()).HideSpecialButton();
}

void SnowHeapScript::Activate(engine::SceneObject& item) {
    buriedItem = &item;
    // Only an object with an ItemScript is deactivated; an ice acorn stays active under the heap
    // and is woken by Uncover instead.
    if (item.FindComponent<ItemScript>()) item.Activate(false);
    sceneObject().Activate(true);
    SetShown(true);
}

void SnowHeapScript::SetShown(bool shown) {
    if (auto* mesh = FindInChildren<engine::MeshView>(true)) mesh->SetEnabled(shown);
    for (engine::Collider* collider : FindAllInChildren<engine::Collider>(true)) collider->SetEnabled(shown);
}

void SnowHeapScript::Deactivate() {
    // A second call during the sinking would uncover the item again and start another Sink on the
    // same heap.
    if (digging_) return;
    digging_ = true;
    if (IGameScreen* screen = IGameScreen::Of(world())) {
        screen->SetSpecialButtonState(IGameScreen::SpecialButtonState::DISABLE);
        screen->HideSpecialButton();
    }
    Uncover();
    // An inactive heap skips the sinking and is removed at once.
    if (sceneObject().activeInTree())
        StartTask(Sink());
    else
        Remove();
}

void SnowHeapScript::Uncover() {
    engine::SceneObject* item = buriedItem.get();
    if (!item) return;
    if (item->FindComponent<ItemScript>())
        item->Activate(true);
    else if (auto* iceCorn = item->FindComponent<IceCornScript>())
        iceCorn->Activate();
}

engine::Task SnowHeapScript::Sink() {
    const IWorldPlayer* player = WorldPlayer::Of(world());
    const float duration = player ? player->DiggingSpeed() : kDefaultDiggingSpeed;
    const float height = transform().scale().x;
    // The step is fixed here, while the loop counts real frame times. With scale 1, a duration of
    // 2.5 and steady frames of 0.02, each step is 2 * 1 * 0.02 / 2.5 = 0.016, so about 125 steps
    // lower the heap by 2.
    const float frame = time().frameTime();
    // The heap sinks twice its height over the digging time, in steps of the first frame.
    const engine::Vector3 drop = duration > 0 ? engine::Vec3::up * (2 * height * frame / duration) : engine::Vector3(0);
    if (MeshShown()) {
        float counted = 0;
        while (!engine::LengthReached(counted, duration)) {
            transform().SetPosition(transform().position() - drop);
            counted += time().frameTime();
            co_await engine::NextFrame();
        }
    }
    Remove();
}

bool SnowHeapScript::MeshShown() const {
    const auto* mesh = FindInChildren<engine::MeshView>(true);
    return mesh && mesh->enabled() && mesh->sceneObject().activeInTree();
}

void SnowHeapScript::Remove() {
    SetShown(false);
    SetEnabled(false);
    world().Destroy(sceneObject());
}
