/*
 * Runs the settings page on which keys and gamepad buttons are rebound. Interface actions arrive
 * by name and are looked up in kActions; a row number is an index into actions and into the three
 * label lists beside it. Binding a row only begins a capture in engine::KeyBindings, which holds
 * the bindings. OnFrame notices a changed binding count or language and has Refresh write the
 * labels again.
 */
#include "game/interface/ControlsPanel.h"

#include <array>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/KeyBindings.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/core/Managers.h"
#include "game/world/SoundIndex.h"
#include "game/interface/SoundManager.h"
#include "game/interface/WindowSettings.h"

namespace {

using Device = engine::KeyBindings::Device;

// One action's label in both languages. The action must match the name used in the bindings
// exactly, as the lookup compares whole strings.
struct Name {
    std::string_view action, english, russian;
};

constexpr std::array<Name, 22> kNames = {{
    {"MoveUp", "Forward", "Вперёд"},
    {"MoveDown", "Back", "Назад"},
    {"MoveLeft", "Left", "Влево"},
    {"MoveRight", "Right", "Вправо"},
    {"Jump", "Jump, glide", "Прыжок, полёт"},
    {"Attack", "Attack", "Атака"},
    {"Pick", "Pick up, drop", "Взять, бросить"},
    {"Eat", "Eat", "Есть"},
    {"Special", "Context action", "Действие"},
    {"QuestHelp", "Quest help", "Помощь по заданию"},
    {"QuestCancel", "Cancel the quest", "Отменить задание"},
    {"ChildCall", "Call the child", "Позвать детёныша"},
    {"ChildUncall", "Send the child away", "Отпустить детёныша"},
    {"ChildEat", "Feed the child", "Накормить детёныша"},
    {"ChildSpecial", "Let the child drink", "Напоить детёныша"},
    {"Cancel", "Pause, back", "Пауза, назад"},
    {"Submit", "Play, OK", "Играть, OK"},
    {"Settings", "Settings", "Настройки"},
    {"Skins", "Skins", "Облики"},
    {"Previous", "Store: previous", "Магазин: назад"},
    {"Next", "Store: next", "Магазин: вперёд"},
    {"Buy", "Store: buy", "Магазин: купить"},
}};

void Click(engine::World& world) {
    if (SoundManager* sound = Managers::Of(world).soundManager.get()) sound->PlayAudioClip(SoundIndex::MENU_CLICK);
}

// A label that is not set is skipped, so a panel may leave some out.
void SetText(const engine::Ref<engine::Text>& text, std::string value) {
    if (text) text->text = std::move(value);
}

// The single list of what the panel answers to. The float is the row number for BindKey and
// BindPad; the other entries ignore it.
const UiActionEntry<ControlsPanel> kActions[] = {
    {"ControlsOpen", [](ControlsPanel& p, float) { p.Show(); }},
    {"ControlsClose", [](ControlsPanel& p, float) { p.Hide(); }},
    {"BindKey", [](ControlsPanel& p, float v) { p.BindKey(static_cast<int>(v)); }},
    {"BindPad", [](ControlsPanel& p, float v) { p.BindPad(static_cast<int>(v)); }},
    {"ResetBindings", [](ControlsPanel& p, float) { p.ResetBindings(); }},
};

}  // namespace

void ControlsPanel::Visit(engine::FieldVisitor& v) {
    v.Field("panel", panel);
    v.Field("settingsPanel", settingsPanel);
    v.Field("actions", actions);
    v.Field("nameTexts", nameTexts);
    v.Field("keyTexts", keyTexts);
    v.Field("padTexts", padTexts);
    v.Field("titleText", titleText);
    v.Field("hintText", hintText);
    v.Field("defaultsText", defaultsText);
    v.Field("openText", openText);
}

bool ControlsPanel::RunUiAction(std::string_view action, float value) {
    return RunFromTable(kActions, *this, action, value);
}

// Reads the same table that RunUiAction runs from, so an action added there is known here too.
bool ControlsPanel::HasUiAction(std::string_view action) const {
    for (const auto& entry : kActions) {
        if (entry.name == action) return true;
    }
    return false;
}

// An action without an entry in kNames appears under its own name, and any language but RUSSIAN
// gets the English label.
std::string ControlsPanel::ActionName(std::string_view action, int language) {
    for (const Name& n : kNames) {
        if (n.action == action) return std::string(language == WindowSettings::RUSSIAN ? n.russian : n.english);
    }
    return std::string(action);
}

// Falls back to English while the world has no player settings.
int ControlsPanel::Language() const {
    const IPlayerSettings* settings = IPlayerSettings::Of(world());
    return settings ? settings->Language() : WindowSettings::ENGLISH;
}

// The row comes from an interface action's value, so both ends are checked: with 22 actions, 0 to
// 21 pass and -1 or 22 give null. The binding methods then do nothing, not even click. The pointer
// is into actions and holds only while that list is unchanged.
const std::string* ControlsPanel::RowAction(int row) const {
    if (row < 0 || row >= static_cast<int>(actions.size())) return nullptr;
    return &actions[static_cast<std::size_t>(row)];
}

void ControlsPanel::Show() {
    Click(world());
    if (settingsPanel) settingsPanel->Activate(false);
    if (panel) panel->Activate(true);
    // Drawn at once, so the labels are current without waiting for OnFrame to notice a change.
    Refresh();
}

void ControlsPanel::Hide() {
    // Cancelled before anything else, and even if the panel is already closed, so that no capture
    // outlasts the page.
    world().GetSystem<engine::KeyBindings>().CancelCapture();
    // The click belongs to a real closing; hiding a closed panel is silent but still brings the
    // settings panel back.
    if (panel && panel->activeFlag()) {
        Click(world());
        panel->Activate(false);
    }
    if (settingsPanel) settingsPanel->Activate(true);
}

void ControlsPanel::BindKey(int row) {
    if (const std::string* action = RowAction(row)) {
        Click(world());
        // This only starts the wait for a key. The bindings remember the action and the device,
        // and Refresh reads both back to mark the right label.
        world().GetSystem<engine::KeyBindings>().BeginCapture(*action, Device::Keyboard);
    }
}

void ControlsPanel::BindPad(int row) {
    if (const std::string* action = RowAction(row)) {
        Click(world());
        world().GetSystem<engine::KeyBindings>().BeginCapture(*action, Device::Pad);
    }
}

void ControlsPanel::ResetBindings() {
    Click(world());
    world().GetSystem<engine::KeyBindings>().ResetAll();
}

void ControlsPanel::OnFrame() {
    // The binding count does not cover the language, so that is compared separately. Labels are
    // rewritten only when one of the two differs from what was last drawn.
    if (world().GetSystem<engine::KeyBindings>().changes() != seenChanges_ || Language() != seenLanguage_) Refresh();
}

// Covers the ways the panel can go away without Hide.
void ControlsPanel::OnDeactivate() { world().GetSystem<engine::KeyBindings>().CancelCapture(); }

void ControlsPanel::Refresh() {
    auto& bindings = world().GetSystem<engine::KeyBindings>();
    // Both values are stored with the labels drawn from them; without this OnFrame would refresh
    // on every frame.
    seenChanges_ = bindings.changes();
    seenLanguage_ = Language();
    const bool russian = seenLanguage_ == WindowSettings::RUSSIAN;
    constexpr const char* kWaiting = "...";
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::string& action = actions[i];
        // Capturing is matched by action here and by device below. While Jump waits for a gamepad
        // button, its pad label shows the dots and its key label keeps the current key.
        const bool capturing = bindings.capturing() == action;
        // Each label list is checked by itself, as it may be shorter than actions; rows beyond its
        // end simply have no such label.
        if (i < nameTexts.size()) SetText(nameTexts[i], ActionName(action, seenLanguage_));
        if (i < keyTexts.size())
            SetText(keyTexts[i],
                    capturing && bindings.captureDevice() == Device::Keyboard ? kWaiting : bindings.KeyLabel(action));
        if (i < padTexts.size())
            SetText(padTexts[i],
                    capturing && bindings.captureDevice() == Device::Pad ? kWaiting : bindings.PadLabel(action));
    }
    SetText(titleText, russian ? "Управление" : "Controls");
    SetText(openText, russian ? "Управление" : "Controls");
    SetText(defaultsText, russian ? "Сбросить" : "Defaults");
    // An empty action name means that no capture is running, and the hint then explains how to
    // start one. During a capture it names the awaited device.
    if (!bindings.capturing().empty()) {
        const bool pad = bindings.captureDevice() == Device::Pad;
        SetText(hintText,
                russian
                    ? (pad ? "Нажмите кнопку геймпада (Esc: оставить)" : "Нажмите клавишу (Esc: оставить)")
                    : (pad ? "Press a gamepad button (Esc keeps the old one)" : "Press a key (Esc keeps the old one)"));
    } else {
        SetText(hintText,
                russian ? "Нажмите на клавишу или кнопку, чтобы сменить её" : "Click a key or a button to change it");
    }
}
