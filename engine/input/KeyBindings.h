#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/KeyBinding.h"

namespace engine {

class World;

// Which key and gamepad button work each action. The defaults are the game's keys; a change
// is kept in the stored preferences ("binding.key.ACTION", "binding.pad.ACTION") and read
// back at the next start. Binding a key or button another action has swaps the two, so no
// control is ever lost. A capture waits for the next key or button and binds it (Esc on the
// keyboard ends it without a change).
class KeyBindings : public WorldSystem {
public:
    enum class Device { Keyboard, Pad };
    static constexpr int kEscapeKey = 41;
    static constexpr int kMaxKey = 511;

    explicit KeyBindings(World& world);

    // Lives as long as the process.
    static const std::vector<KeyBinding>& Defaults();
    // The bindings in force, read from the preferences on first use. The reference and the
    // pointer Find returns are owned here: Bind and captures change the bindings in place,
    // ResetAll replaces them (a pointer from Find is then stale).
    const std::vector<KeyBinding>& all();
    // Null for an unknown action.
    const KeyBinding* Find(std::string_view action);

    // False for an unknown action or a code out of range.
    bool Bind(std::string_view action, Device device, int code);
    // Back to the defaults, forgetting the stored changes.
    void ResetAll();

    void BeginCapture(std::string_view action, Device device);
    void CancelCapture();
    const std::string& capturing() const { return capturing_; }
    Device captureDevice() const { return captureDevice_; }
    // A key (button) pressed: true when a capture took it, so it works nothing else.
    bool OfferKey(int key);
    bool OfferPad(int button);

    // The actions a key works: those bound to it, else those that have it as their second key.
    std::vector<std::string_view> ActionsOfKey(int key);
    std::vector<std::string_view> ActionsOfPad(int button);

    // Counts the changes of bindings and captures, so that labels know when to refresh.
    int changes() const { return changes_; }

    // The key's label as the interface shows it ("F", "Space", "Esc"); the action's key's.
    static std::string KeyName(int key);
    static std::string PadName(int button);
    std::string KeyLabel(std::string_view action);
    std::string PadLabel(std::string_view action);

private:
    void Load();
    KeyBinding* FindMutable(std::string_view action);
    void Store(const KeyBinding& binding);

    World& world_;
    bool loaded_ = false;
    std::vector<KeyBinding> bindings_;
    std::string capturing_;
    Device captureDevice_ = Device::Keyboard;
    int changes_ = 0;
};

}  // namespace engine
