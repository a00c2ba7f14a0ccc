#include "game/world/SnowHeapScript.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/Managers.h"
#include "game/core/PlayerManager.h"
#include "game/interface/WindowManager.h"
#include "game/world/IceCornScript.h"
#include "game/world/ItemScript.h"

namespace {
constexpr float kDefaultDiggingSpeed = 2.5f;
}  // namespace

void SnowHeapScript::Activate(engine::GameObject& item) {
    buriedItem = &item;
    item.SetActive(false);
    gameObject().SetActive(true);
}

void SnowHeapScript::Deactivate() {
    if (digging_)
        return;
    digging_ = true;
    if (WindowManager* windows = Managers::windowManager.get()) {
        windows->specialButtonState = WindowManager::SpecialButtonState::DISABLE;
        if (windows->specialButton)
            windows->specialButton->SetActive(false);
    }
    Uncover();
    if (gameObject().activeInHierarchy())
        StartTask(Sink());
    else
        Remove();
}

void SnowHeapScript::Uncover() {
    engine::GameObject* item = buriedItem.get();
    if (!item)
        return;
    if (item->GetComponent<ItemScript>())
        item->SetActive(true);
    else if (auto* iceCorn = item->GetComponent<IceCornScript>())
        iceCorn->Activate();
}

engine::Task SnowHeapScript::Sink() {
    const PlayerManager* player = Managers::playerManager.get();
    const float duration = player ? player->diggingSpeed : kDefaultDiggingSpeed;
    const float height = transform().localScale().x;
    const float frame = time().deltaTime();
    // The heap sinks twice its height over the digging time, in steps of the first frame.
    const engine::Vector3 drop =
        duration > 0 ? engine::Vec3::up * (2 * height * frame / duration) : engine::Vector3(0);
    if (MeshShown()) {
        float counted = 0;
        while (counted < duration) {
            transform().SetPosition(transform().position() - drop);
            counted += time().deltaTime();
            co_await engine::NextFrame();
        }
    }
    Remove();
}

bool SnowHeapScript::MeshShown() const {
    const auto* mesh = GetComponentInChildren<engine::MeshRenderer>(true);
    return mesh && mesh->enabled() && mesh->gameObject().activeInHierarchy();
}

void SnowHeapScript::Remove() {
    if (auto* mesh = GetComponentInChildren<engine::MeshRenderer>(true))
        mesh->SetEnabled(false);
    for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(false);
    SetEnabled(false);
    world().Destroy(gameObject());
}
