#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IUiActionTarget.h"
#include "game/services/IAdvertisingService.h"

namespace engine {
class Text;
}

// The advertising service of this device: an advertisement is a full-screen panel with a
// countdown in real time (the game is paused while it shows). Watching it to the end
// completes it; Skip ends it skipped. Nothing is fetched from anywhere.
class LocalAdPlayer : public engine::Component, public IAdvertisingService, public IUiActionTarget {
public:
    // Seconds an advertisement lasts.
    float adSeconds = 5;
    // Shown while an advertisement plays; the label gets the seconds left.
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Text> countdownText;

    void Visit(engine::FieldVisitor& v) override;
    void OnFrame() override;

    bool IsSupported() const override { return true; }
    void Initialize(const std::string& gameId, bool testMode, InitializationListener listener) override;
    void Load(const std::string& placementId, LoadListener listener) override;
    void Show(const std::string& placementId, ShowListener listener) override;

    bool playing() const { return showing_.has_value(); }
    float secondsLeft() const { return secondsLeft_; }
    // The player's skip button.
    void Skip();
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override { return action == "Skip"; }

private:
    void End(ShowState state);
    void ShowPanel(bool shown);

    struct Showing {
        std::string placementId;
        ShowListener listener;
    };
    std::optional<Showing> showing_;
    float secondsLeft_ = 0;
};
