/*
 * Small helpers for screens: choosing the window to return to, the click sound and label text,
 * each doing nothing when its target is absent.
 */
#include "game/interface/ServiceScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/interface/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowMenu.h"

// A given callback leaves the menu untouched; null means there is no window to return to.
IWindow* ServiceScreens::TakeOverFromMenu(IWindow* callback) {
    if (callback) return callback;
    WindowMenu* menu = WindowMenu::Current();
    if (!menu || !menu->IsShown()) return nullptr;
    menu->sceneObject().Activate(false);
    return menu;
}

void ServiceScreens::Click() {
    if (SoundManager* sound = Managers::soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

void ServiceScreens::SetText(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}
