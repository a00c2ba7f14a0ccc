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
#include "game/core/Managers.h"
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
    WindowManager* windows = Managers::windowManager.get();
    if (windows && windows->canvas)
        canvasScaler = windows->canvas->FindComponent<engine::CanvasScale>();
}

WindowSettings* WindowSettings::Current() {
    WindowManager* windows = Managers::windowManager.get();
    return windows ? dynamic_cast<WindowSettings*>(windows->windowSettings.get()) : nullptr;
}

void WindowSettings::DetectLanguage() {
    switch (world().application().systemLanguage()) {
        case engine::SystemLanguage::Russian:
        case engine::SystemLanguage::Ukrainian:
        case engine::SystemLanguage::Belarusian:
            curLanguage = RUSSIAN;
            break;
        default:
            curLanguage = ENGLISH;
            break;
    }
}

void WindowSettings::MarkPressed(const std::vector<engine::Ref<engine::Button>>& buttons,
                                 int pressed) const {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        engine::Button* button = buttons[i].get();
        engine::Image* image = button ? button->FindComponent<engine::Image>() : nullptr;
        if (image)
            image->color = static_cast<int>(i) == pressed ? pressedColor : engine::Color{};
    }
}

void WindowSettings::ChangeLanguage() {
    MarkPressed(languageButtons, curLanguage);
}

void WindowSettings::ChangeGraphic() {
    MarkPressed(graphicButtons, curGraphic);
    world().GetSystem<engine::GraphicsQuality>().globalTextureMipmapLimit = curGraphic;
}

void WindowSettings::ChangeViewDistance() {
    if (viewDistanceSlider)
        viewDistanceSlider->SetValueWithoutNotify(curVeiwDistance);
    world().GetSystem<engine::GraphicsQuality>().lodBias = curVeiwDistance;
    engine::SceneAtmosphere& render = world().GetSystem<engine::SceneAtmosphere>();
    const bool far = curVeiwDistance > 0.3f;
    render.fogStartDistance = far ? 40.0f : 0.0f;
    render.fogEndDistance = curVeiwDistance * 230.0f + (far ? 0.0f : 10.0f);
}

void WindowSettings::ChangeUIScale() {
    if (uiScaleSlider)
        uiScaleSlider->SetValueWithoutNotify(curUIScale);
    if (!canvasScaler)
        return;
    const float t = std::clamp(curUIScale, 0.0f, 1.0f);
    canvasScaler->designResolution = minResolution + (maxResolution - minResolution) * t;
}

void WindowSettings::ChangeSoundStatus() {
    if (soundSlider)
        soundSlider->SetValueWithoutNotify(curSound);
    world().GetSystem<engine::AudioSystem>().SetMasterVolume(curSound);
}

void WindowSettings::LoadSettings() {
    ChangeLanguage();
    ChangeGraphic();
    ChangeSoundStatus();
}
