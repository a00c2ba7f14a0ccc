/*
 * Keeps a table of the key and gamepad button that work each action: the built-in defaults,
 * overlaid on first use with what the preferences hold. Lookups by action go through FindMutable
 * and lookups by code through ActionsOfKey and ActionsOfPad, and both load the table first. A
 * rebinding ends in Bind, which edits the table, stores it and raises changes_; a capture only
 * remembers an action until OfferKey or OfferPad hands the next code to Bind.
 */
#include "engine/input/KeyBindings.h"

#include <array>

#include "engine/app/Application.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// USB HID keyboard usages of the default keys.
enum Usage : int {
    kA = 4,
    kB = 5,
    kC = 6,
    kD = 7,
    kE = 8,
    kF = 9,
    kH = 11,
    kK = 14,
    kO = 18,
    kQ = 20,
    kR = 21,
    kS = 22,
    kV = 25,
    kW = 26,
    kX = 27,
    kZ = 29,
    kEnter = 40,
    kEsc = 41,
    kSpace = 44,
    kPageUp = 75,
    kDelete = 76,
    kPageDown = 78,
    kRight = 79,
    kLeft = 80,
    kDown = 81,
    kUp = 82,
    kKeypadEnter = 88
};

// The action's name is appended, as in "binding.key.Jump". Renaming an action or a prefix leaves
// values already stored under the old name unread.
const std::string kKeyPrefix = "binding.key.";
const std::string kPadPrefix = "binding.pad.";

constexpr int kPadCount = static_cast<int>(PadButton::Count);

// Accepts real codes only: 1 to 511 for a key, 0 to 14 for a pad button. The "none" values 0 and
// -1 fail here, so Bind refuses them and Load lets them through by a test of its own.
bool ValidCode(KeyBindings::Device device, int code) {
    return device == KeyBindings::Device::Keyboard ? code > 0 && code <= KeyBindings::kMaxKey
                                                   : code >= 0 && code < kPadCount;
}

}  // namespace

KeyBindings::KeyBindings(World& world) : world_(world) {}

const std::vector<KeyBinding>& KeyBindings::Defaults() {
    // Columns are action, key, pad, altKey; left-out ones fall back to -1 for pad and 0 for
    // altKey, so a row with a second key has to spell out the -1. The order matters too: when two
    // actions end up on one code, Load lets the earlier row keep it.
    static const std::vector<KeyBinding> defaults = {
        {"MoveUp", kW, -1, kUp},
        {"MoveDown", kS, -1, kDown},
        {"MoveLeft", kA, -1, kLeft},
        {"MoveRight", kD, -1, kRight},
        {"Jump", kSpace, static_cast<int>(PadButton::South)},
        {"Attack", kF},
        {"Pick", kE},
        {"Eat", kQ},
        {"Special", kR},
        {"QuestHelp", kH},
        {"QuestCancel", kDelete},
        {"ChildCall", kC},
        {"ChildUncall", kV},
        {"ChildEat", kX},
        {"ChildSpecial", kZ},
        {"Cancel", kEsc},
        {"Submit", kEnter, -1, kKeypadEnter},
        {"Settings", kO},
        {"Skins", kK},
        // The store's pages: the arrows page it too, while they also steer.
        {"Previous", kPageUp, -1, kLeft},
        {"Next", kPageDown, -1, kRight},
        {"Buy", kB},
    };
    return defaults;
}

const std::vector<KeyBinding>& KeyBindings::all() {
    Load();
    return bindings_;
}

void KeyBindings::Load() {
    if (loaded_) return;
    loaded_ = true;
    bindings_ = Defaults();
    Preferences& prefs = world_.application().prefs();
    for (KeyBinding& b : bindings_) {
        // A stored value out of range (a hand-edited file) keeps the default.
        if (prefs.HasKey(kKeyPrefix + b.action)) {
            const int key = prefs.GetInt(kKeyPrefix + b.action);
            // 0 is a valid stored choice meaning no key, so it replaces the default instead of
            // being dropped as out of range.
            if (key == 0 || ValidCode(Device::Keyboard, key)) b.key = key;
        }
        if (prefs.HasKey(kPadPrefix + b.action)) {
            const int pad = prefs.GetInt(kPadPrefix + b.action);
            if (pad == -1 || ValidCode(Device::Pad, pad)) b.pad = pad;
        }
    }
    // Two actions stored on one key (an edited file): the later one loses it.
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            // A default can collide as well: with Jump stored on 9 and nothing stored for Attack,
            // whose default is 9, Attack comes later and drops to 0. The "none" values are
            // skipped, since many actions may share them. The result stays in memory; the
            // preferences are not rewritten.
            if (bindings_[i].key != 0 && bindings_[i].key == bindings_[j].key) bindings_[i].key = 0;
            if (bindings_[i].pad != -1 && bindings_[i].pad == bindings_[j].pad) bindings_[i].pad = -1;
        }
    }
}

const KeyBinding* KeyBindings::Find(std::string_view action) { return FindMutable(action); }

KeyBinding* KeyBindings::FindMutable(std::string_view action) {
    Load();
    for (KeyBinding& b : bindings_) {
        if (b.action == action) return &b;
    }
    return nullptr;
}

// Writes both slots even if one changed, so the untouched one is stored explicitly from then on.
void KeyBindings::Store(const KeyBinding& binding) {
    Preferences& prefs = world_.application().prefs();
    prefs.SetInt(kKeyPrefix + binding.action, binding.key);
    prefs.SetInt(kPadPrefix + binding.action, binding.pad);
}

bool KeyBindings::Bind(std::string_view action, Device device, int code) {
    KeyBinding* binding = FindMutable(action);
    if (!binding || !ValidCode(device, code)) return false;
    // A pointer to member lets the same swap serve both devices; the other device's slot is left
    // alone.
    int KeyBinding::*slot = device == Device::Keyboard ? &KeyBinding::key : &KeyBinding::pad;
    const int old = binding->*slot;
    for (KeyBinding& other : bindings_) {
        if (&other != binding && other.*slot == code) {
            // The previous holder takes over the code this action gives up. From the defaults,
            // binding Jump (44) to 9 gives Attack 44. Both rows must be stored, or the next start
            // would load a clash.
            other.*slot = old;
            Store(other);
        }
    }
    binding->*slot = code;
    Store(*binding);
    ++changes_;
    return true;
}

void KeyBindings::ResetAll() {
    Load();
    Preferences& prefs = world_.application().prefs();
    // Removes the stored values as well as resetting the table; otherwise the next start would
    // bring the old bindings back.
    for (const KeyBinding& b : bindings_) {
        if (prefs.HasKey(kKeyPrefix + b.action)) prefs.DeleteKey(kKeyPrefix + b.action);
        if (prefs.HasKey(kPadPrefix + b.action)) prefs.DeleteKey(kPadPrefix + b.action);
    }
    bindings_ = Defaults();
    capturing_.clear();
    ++changes_;
}

void KeyBindings::BeginCapture(std::string_view action, Device device) {
    // An unknown action is ignored, and a capture already running goes on. A known one replaces
    // the running capture.
    if (!FindMutable(action)) return;
    capturing_ = std::string(action);
    captureDevice_ = device;
    // No binding has changed yet, but a label may want to show that its action is waiting for
    // input.
    ++changes_;
}

void KeyBindings::CancelCapture() {
    if (capturing_.empty()) return;
    capturing_.clear();
    ++changes_;
}

bool KeyBindings::OfferKey(int key) {
    if (capturing_.empty()) return false;
    // Tested before the device, so Esc on the keyboard also ends a capture that waits for a pad
    // button. It follows that a capture cannot bind Esc, while a direct call to Bind can.
    if (key == kEscapeKey) {
        CancelCapture();
        return true;
    }
    // During a pad capture other keys are not taken and keep their usual work.
    if (captureDevice_ != Device::Keyboard) return false;
    // Copied because capturing_ is cleared before Bind runs; by the time Bind raises changes_, the
    // capture has already ended.
    const std::string action = capturing_;
    capturing_.clear();
    // Bind raises the counter only on success. A refused code still ends the capture, so the
    // counter is raised here for labels to refresh, and the key counts as taken either way.
    if (!Bind(action, Device::Keyboard, key)) ++changes_;
    return true;
}

bool KeyBindings::OfferPad(int button) {
    if (capturing_.empty() || captureDevice_ != Device::Pad) return false;
    const std::string action = capturing_;
    capturing_.clear();
    if (!Bind(action, Device::Pad, button)) ++changes_;
    return true;
}

// The views point into the strings of bindings_, so use them before a ResetAll replaces the table.
std::vector<std::string_view> KeyBindings::ActionsOfKey(int key) {
    Load();
    std::vector<std::string_view> actions;
    // 0 marks an unbound key and an absent second key, so without this test it would match all
    // such actions.
    if (key == 0) return actions;
    for (const KeyBinding& b : bindings_) {
        if (b.key == key) actions.push_back(b.action);
    }
    // Second keys count only while no action has the key as its first. By default 80 (left arrow)
    // works both MoveLeft and Previous; once Jump is bound to 80, it works Jump alone.
    if (!actions.empty()) return actions;
    for (const KeyBinding& b : bindings_) {
        if (b.altKey == key) actions.push_back(b.action);
    }
    return actions;
}

std::vector<std::string_view> KeyBindings::ActionsOfPad(int button) {
    Load();
    std::vector<std::string_view> actions;
    for (const KeyBinding& b : bindings_) {
        // The test for button >= 0 keeps -1 from matching the actions that have no button.
        if (b.pad == button && button >= 0) actions.push_back(b.action);
    }
    return actions;
}

std::string KeyBindings::KeyName(int key) {
    // Letters, digits 1 to 9, F1 to F12 and keypad 1 to 9 have consecutive codes and are computed:
    // 9 gives 'A' + 5, "F", and 58 gives "F1". The zeros come after the nines in code order (39
    // and 98), so the table below holds them.
    if (key >= 4 && key <= 29) return std::string(1, static_cast<char>('A' + key - 4));
    if (key >= 30 && key <= 38) return std::string(1, static_cast<char>('1' + key - 30));
    if (key >= 58 && key <= 69) return "F" + std::to_string(key - 57);
    if (key >= 89 && key <= 97) return "Num " + std::to_string(key - 88);
    struct Named {
        int key;
        const char* name;
    };
    static constexpr std::array<Named, 46> kNames = {{
        {0, "-"},
        {39, "0"},
        {40, "Enter"},
        {41, "Esc"},
        {42, "Backspace"},
        {43, "Tab"},
        {44, "Space"},
        {45, "-"},
        {46, "="},
        {47, "["},
        {48, "]"},
        {49, "\\"},
        {51, ";"},
        {52, "'"},
        {53, "`"},
        {54, ","},
        {55, "."},
        {56, "/"},
        {57, "Caps Lock"},
        {70, "Print"},
        {71, "Scroll Lock"},
        {72, "Pause"},
        {73, "Ins"},
        {74, "Home"},
        {75, "PgUp"},
        {76, "Del"},
        {77, "End"},
        {78, "PgDn"},
        {79, "Right"},
        {80, "Left"},
        {81, "Down"},
        {82, "Up"},
        {84, "Num /"},
        {85, "Num *"},
        {86, "Num -"},
        {87, "Num +"},
        {88, "Num Enter"},
        {98, "Num 0"},
        {99, "Num ."},
        {224, "Ctrl"},
        {225, "Shift"},
        {226, "Alt"},
        {228, "Right Ctrl"},
        {229, "Right Shift"},
        {230, "AltGr"},
        {227, "Super"},
    }};
    for (const Named& n : kNames) {
        if (n.key == key) return n.name;
    }
    // A code without a name still gets a distinct label, such as "Key 50".
    return "Key " + std::to_string(key);
}

std::string KeyBindings::PadName(int button) {
    // Indexed by PadButton value, so the order must follow that enum.
    static constexpr std::array<const char*, kPadCount> kNames = {
        "A",  "B",  "X",  "Y",        "Back",       "Guide",      "Start",      "L3",
        "R3", "LB", "RB", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right"};
    if (button < 0 || button >= kPadCount) return "-";
    return kNames[static_cast<std::size_t>(button)];
}

std::string KeyBindings::KeyLabel(std::string_view action) {
    const KeyBinding* b = Find(action);
    // An unknown action gives an empty label, an unbound one "-". The second key is not shown.
    return b ? KeyName(b->key) : std::string();
}

std::string KeyBindings::PadLabel(std::string_view action) {
    const KeyBinding* b = Find(action);
    return b ? PadName(b->pad) : std::string();
}

}  // namespace engine
