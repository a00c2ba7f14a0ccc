#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IUiActionTarget.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

// The settings' controls page: one row per action with its key and its gamepad button. A
// click on either waits for the next key or button and binds it (Esc keeps the old one);
// Defaults restores the game's keys. The bindings are stored in the preferences at once. It
// lives on the settings window, so it keeps its texts in the settings' language while shown.
class ControlsPanel : public engine::Component, public IUiActionTarget {
public:
    engine::Ref<engine::SceneObject> panel;          // this page
    engine::Ref<engine::SceneObject> settingsPanel;  // the settings' main page, hidden meanwhile
    std::vector<std::string> actions;                // the rows' actions
    std::vector<engine::Ref<engine::Text>> nameTexts, keyTexts, padTexts;
    engine::Ref<engine::Text> titleText, hintText, defaultsText;
    engine::Ref<engine::Text> openText;  // the settings page's button that opens this page

    void Visit(engine::FieldVisitor& v) override;
    bool RunUiAction(std::string_view action, float value) override;
    bool HasUiAction(std::string_view action) const override;
    void OnFrame() override;
    // A capture ends with the page (the settings closed).
    void OnDeactivate() override;

    void Show();
    void Hide();
    void BindKey(int row);
    void BindPad(int row);
    void ResetBindings();
    // Rewrites the rows' names, keys and buttons and the hint, in the settings' language.
    void Refresh();

    // The action's name as the player reads it, in English (0) or Russian (1).
    static std::string ActionName(std::string_view action, int language);

private:
    int Language() const;
    const std::string* RowAction(int row) const;
    int seenChanges_ = -1;
    int seenLanguage_ = -1;
};
