#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/IInputSource.h"
#include "engine/input/InputFrame.h"
#include "engine/input/Pointer.h"

namespace engine {

class ScriptedInput;
class World;

// The frame's input, read from the source at the start of the frame so that every update of
// the frame sees the same values. Axes ("Horizontal", "Vertical") are in -1..1; buttons
// ("Jump", ...) are held, went down this frame or went up this frame. Without a source
// everything reads as idle.
class Input : public WorldSystem {
public:
    explicit Input(World& world);
    ~Input() override;

    void OnFrameBegin() override;

    // The system takes the source; null reads as idle.
    void SetSource(std::unique_ptr<IInputSource> source);
    // The installed source (owned here, valid until the next SetSource), or null.
    IInputSource* source() const { return source_.get(); }
    // Installs a fresh scripted source and returns it (owned here, valid until the next
    // SetSource or UseScriptedInput).
    ScriptedInput& UseScriptedInput();
    // Sees each frame's input right after the source has given it (a recorder); empty: none.
    void SetObserver(std::function<void(const InputFrame&)> observer) { observer_ = std::move(observer); }

    float AxisValue(std::string_view name) const;
    bool ButtonHeld(std::string_view name) const;
    bool ButtonWentDown(std::string_view name) const;
    bool ButtonWentUp(std::string_view name) const;

    // Pointer changes of this frame, in order. The vectors and the pointer FindPointer
    // returns are rebuilt at the start of the next frame: do not keep them across frames.
    const std::vector<PointerEvent>& pointerEvents() const { return frame_.pointerEvents; }
    // Every pointer known this frame: pressed ones, and the mouse once it has been seen.
    const std::vector<Pointer>& pointers() const { return pointers_; }
    // The pointer with this id this frame, or null.
    const Pointer* FindPointer(int pointerId) const;
    Vector2 mousePosition() const;
    int touchCount() const;

private:
    void UpdatePointers();

    World& world_;
    std::unique_ptr<IInputSource> source_;
    std::function<void(const InputFrame&)> observer_;
    InputFrame frame_;
    std::vector<Pointer> pointers_;
};

}  // namespace engine
