/*
 * Small stateless helpers for screens opened over the menu: choosing the window to go back to,
 * playing the click sound and setting a label that may be null.
 */
#include "game/interface/ServiceScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/world/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"
#include "game/interface/WindowMenu.h"

// A given callback wins and leaves the menu untouched. The result is null when there is no
// callback and no menu on screen, so callers must be ready to have nothing to return to.
IWindow* ServiceScreens::TakeOverFromMenu(engine::World& world, IWindow* callback) {
    if (callback) return callback;
    WindowManager* windows = Managers::Of(world).windowManager.get();
    WindowMenu* menu = windows ? windows->menu() : nullptr;
    if (!menu || !menu->IsShown()) return nullptr;
    menu->sceneObject().Activate(false);
    return menu;
}

void ServiceScreens::Click(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

void ServiceScreens::SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
