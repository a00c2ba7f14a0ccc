#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/IInitializableUI.h"
#include "game/core/IUiActionTarget.h"
#include "game/interface/WindowBase.h"
#include "game/player/IPlayerSettings.h"

namespace engine {
class Button;
class CanvasScale;
class Slider;
}  // namespace engine

// The settings: language, graphics quality, view distance, interface size and volume. The
// player's save stores the five values; the player's load applies them; every control
// applies its value at once.
class WindowSettings : public WindowBase, public IUiActionTarget, public IInitializableUI, public IPlayerSettings {
public:
    enum Language : int { ENGLISH = 0, RUSSIAN = 1 };

    int curGraphic = 0;  // the global texture mip level limit
    std::vector<engine::Ref<engine::Button>> graphicButtons;
    engine::Color pressedColor{0.968f, 0.593f, 0.257f, 1};
    int curLanguage = ENGLISH;
    std::vector<engine::Ref<engine::Button>> languageButtons;
    float curVeiwDistance = 0.5f;
    engine::Ref<engine::Slider> viewDistanceSlider;
    float curUIScale = 0.5f;
    engine::Ref<engine::Slider> uiScaleSlider;
    engine::Vector2 minResolution{800, 600};
    engine::Vector2 maxResolution{1600, 1200};
    // The scaler of the window manager's canvas, taken when the window is created.
    engine::Ref<engine::CanvasScale> canvasScaler;
    engine::Ref<engine::Slider> soundSlider;
    float curSound = 1;

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;
    void OnCreate() override;
    // The window starts hidden: the canvas's initialiser hands it the scaler before it is
    // ever shown.
    void OnInitializeUI() override;

    void Open(IWindow* callbackWindow) override;
    // Back to the menu.
    void BackClose() override;
    void ChangeLanguageButton(int language);
    void ChangeGraphicButton(int quality);
    void ChangeViewDistanceButton();
    void ChangeUIScaleButton();
    void ChangeSoundStatusButton();

    // Russian for a device speaking Russian, Ukrainian or Belarusian, English otherwise.
    void DetectLanguage() override;
    // Marks the current language's button and rewrites every static label.
    void ChangeLanguage() override;
    void ChangeGraphic();
    // Level-of-detail bias and fog distances.
    void ChangeViewDistance();
    // The canvas's reference resolution between minResolution and maxResolution.
    void ChangeUIScale();
    void ChangeSoundStatus();
    // Language, graphics and sound, in this order.
    void LoadSettings() override;

    float ViewDistance() const override { return curVeiwDistance; }
    void SetViewDistance(float value) override { curVeiwDistance = value; }
    int Language() const override { return curLanguage; }
    void SetLanguage(int value) override { curLanguage = value; }
    int Graphic() const override { return curGraphic; }
    void SetGraphic(int value) override { curGraphic = value; }
    float UIScale() const override { return curUIScale; }
    void SetUIScale(float value) override { curUIScale = value; }
    float Sound() const override { return curSound; }
    void SetSound(float value) override { curSound = value; }
    bool TryApplyUIScale() override;

private:
    void MarkPressed(const std::vector<engine::Ref<engine::Button>>& buttons, int pressed) const;
};
