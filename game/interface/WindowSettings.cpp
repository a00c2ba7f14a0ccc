/*
 * Holds the player's settings and pushes them into the engine. A control's handler first stores
 * the new value in its cur field, then calls the matching Change method, which applies the field
 * and brings the control into line with it. The setters used by the save only store, so nothing
 * changes in the game until the matching Change method runs. Interface size also needs the canvas
 * scaler, which is looked up on creation.
 */
#include "game/interface/WindowSettings.h"

#include <algorithm>

#include "engine/app/Application.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/render/GraphicsQuality.h"
#include "engine/render/SceneAtmosphere.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameEvent.h"
#include "game/core/Managers.h"
#include "game/core/Messenger.h"
#include "game/interface/InterfaceText.h"
#include "game/world/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowManager.h"

void WindowSettings::Visit(engine::FieldVisitor& v) {
    v.Field("curGraphic", curGraphic);
    v.Field("graphicButtons", graphicButtons);
    v.Field("pressedColor", pressedColor);
    v.Field("curLanguage", curLanguage);
    v.Field("languageButtons", languageButtons);
    v.Field("curVeiwDistance", curVeiwDistance);
    v.Field("viewDistanceSlider", viewDistanceSlider);
    v.Field("curUIScale", curUIScale);
    v.Field("uiScaleSlider", uiScaleSlider);
    v.Field("minResolution", minResolution);
    v.Field("maxResolution", maxResolution);
    v.Field("soundSlider", soundSlider);
    v.Field("curSound", curSound);
}

void WindowSettings::OnCreate() {
    WindowManager* windows = Managers::Of(world()).windowManager.get();
    // Without a window manager or a canvas the scaler stays unset, and TryApplyUIScale then
    // reports false.
    if (windows && windows->canvas) canvasScaler = windows->canvas->FindComponent<engine::CanvasScale>();
}

// Repeating the lookup is harmless, as it only assigns canvasScaler again.
void WindowSettings::OnInitializeUI() { OnCreate(); }

namespace {

void Click(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

}  // namespace

void WindowSettings::Open(IWindow* callbackWindow) {
    Remember(callbackWindow);
    Show(true);
}

void WindowSettings::BackClose() {
    if (!IsShown()) return;
    Click(world());
    OpenRemembered(nullptr);
    Show(false);
}

void WindowSettings::ChangeLanguageButton(int language) {
    Click(world());
    curLanguage = language;
    // The field is set before the broadcast so that a listener reading Language() gets the new
    // language. ChangeLanguage itself sends no event, so LoadSettings changes the labels without
    // one.
    Messenger<>::Broadcast(GameEvent::LANGUAGE_CHANGE);
    ChangeLanguage();
}

void WindowSettings::ChangeGraphicButton(int quality) {
    Click(world());
    curGraphic = quality;
    ChangeGraphic();
}

void WindowSettings::ChangeViewDistanceButton() {
    // If the slider is not set, the stored value is simply applied again.
    if (viewDistanceSlider) curVeiwDistance = viewDistanceSlider->value();
    ChangeViewDistance();
}

void WindowSettings::ChangeUIScaleButton() {
    if (uiScaleSlider) curUIScale = uiScaleSlider->value();
    ChangeUIScale();
}

void WindowSettings::ChangeSoundStatusButton() {
    if (soundSlider) curSound = soundSlider->value();
    ChangeSoundStatus();
}

// Only stores the choice; ChangeLanguage has to follow before buttons and labels show it.
void WindowSettings::DetectLanguage() {
    switch (world().application().deviceLanguage()) {
        case engine::DeviceLanguage::Russian:
        case engine::DeviceLanguage::Ukrainian:
        case engine::DeviceLanguage::Belarusian: curLanguage = RUSSIAN; break;
        default: curLanguage = ENGLISH; break;
    }
}

// Repaints the whole row, so the button pressed before loses its mark without being tracked. A
// pressed index that matches no button leaves the row in the default colour.
void WindowSettings::MarkPressed(const std::vector<engine::Ref<engine::Button>>& buttons, int pressed) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        engine::Image* image = button ? button->FindComponent<engine::Image>() : nullptr;
        if (image) image->color = static_cast<int>(i) == pressed ? pressedColor : engine::Color{};
    }
}

void WindowSettings::ChangeLanguage() {
    MarkPressed(languageButtons, curLanguage);
    const WindowManager* windows = Managers::Of(world()).windowManager.get();
    if (!windows) return;
    // A label's place in windowsText is also its row in the windowTexts table. Moving or removing
    // an entry would shift the texts of those after it; an empty entry is skipped but still keeps
    // its number.
    for (std::size_t i = 0; i < windows->windowsText.size(); ++i) {
        if (engine::Text* label = windows->windowsText[i].get())
            label->text = InterfaceText::Get(world(), InterfaceText::Table::windowTexts, static_cast<int>(i));
    }
}

void WindowSettings::ChangeGraphic() {
    MarkPressed(graphicButtons, curGraphic);
    world().GetSystem<engine::GraphicsQuality>().globalTextureMipmapLimit = curGraphic;
}

void WindowSettings::ChangeViewDistance() {
    // The slider is moved without notifying, so applying a stored value does not come back through
    // ChangeViewDistanceButton.
    if (viewDistanceSlider) viewDistanceSlider->SetValueWithoutNotify(curVeiwDistance);
    world().GetSystem<engine::GraphicsQuality>().detailDistanceScale = curVeiwDistance;
    engine::SceneAtmosphere& render = world().GetSystem<engine::SceneAtmosphere>();
    // Above 0.3 the fog starts at 40, otherwise right at the camera. For example, 0.5 gives fog
    // from 40 to 115, and 0.2 gives fog from 0 to 56. The extra 10 keeps the end beyond the start
    // even at 0, and above 0.3 the end is past 69, so it stays beyond 40 as well.
    const bool far = curVeiwDistance > 0.3f;
    render.fogStartDistance = far ? 40.0f : 0.0f;
    render.fogEndDistance = curVeiwDistance * 230.0f + (far ? 0.0f : 10.0f);
}

void WindowSettings::ChangeUIScale() {
    if (uiScaleSlider) uiScaleSlider->SetValueWithoutNotify(curUIScale);
    if (!canvasScaler) return;
    // Only the factor is clamped, while curUIScale keeps its raw value. With the default limits,
    // 0.5 gives 1200 by 900, and anything above 1 gives 1600 by 1200.
    const float t = std::clamp(curUIScale, 0.0f, 1.0f);
    canvasScaler->designResolution = minResolution + (maxResolution - minResolution) * t;
}

void WindowSettings::ChangeSoundStatus() {
    if (soundSlider) soundSlider->SetValueWithoutNotify(curSound);
    world().GetSystem<engine::AudioSystem>().SetMasterVolume(curSound);
}

// False means that nothing was applied and the slider was not moved either, so the caller can try
// again once the scaler is there.
bool WindowSettings::TryApplyUIScale() {
    if (!canvasScaler) return false;
    ChangeUIScale();
    return true;
}

void WindowSettings::LoadSettings() {
    ChangeLanguage();
    ChangeGraphic();
    ChangeSoundStatus();
}

namespace {

// The language and quality buttons pass their index as the action's value, cut to an integer. The
// slider actions ignore the value and read the slider itself.
const UiActionEntry<WindowSettings> kWindowSettingsActions[] = {
    {"BackClose", [](WindowSettings& w, float) { w.BackClose(); }},
    {"ChangeLanguageButton", [](WindowSettings& w, float v) { w.ChangeLanguageButton(static_cast<int>(v)); }},
    {"ChangeGraphicButton", [](WindowSettings& w, float v) { w.ChangeGraphicButton(static_cast<int>(v)); }},
    {"ChangeViewDistanceButton", [](WindowSettings& w, float) { w.ChangeViewDistanceButton(); }},
    {"ChangeUIScaleButton", [](WindowSettings& w, float) { w.ChangeUIScaleButton(); }},
    {"ChangeSoundStatusButton", [](WindowSettings& w, float) { w.ChangeSoundStatusButton(); }},
};

}  // namespace

bool WindowSettings::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kWindowSettingsActions, *this, action, value);
}

bool WindowSettings::HasUiAction(std::string_view action) const { return TableHas(kWindowSettingsActions, action); }
