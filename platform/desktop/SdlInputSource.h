#pragma once

#include <SDL.h>

#include <map>
#include <vector>

#include "engine/input/IInputSource.h"
#include "platform/desktop/InputMapper.h"

namespace platform {

// The desktop's devices as the engine's input source. The window's event loop hands it
// every SDL event; the frame's poll then reports axes, buttons and pointer changes: the
// mouse (left button) as pointer -1 and fingers as pointers 0, 1, ... in drawable pixels
// with (0, 0) at the bottom left.
class SdlInputSource : public engine::IInputSource {
public:
    // `bindings`: the world's key bindings (null: the defaults), not owned; they must outlive
    // this source.
    explicit SdlInputSource(engine::KeyBindings* bindings = nullptr);
    ~SdlInputSource() override;

    // `window` and `drawable` sizes turn window coordinates into drawable pixels.
    void HandleEvent(const SDL_Event& event, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    void Poll(std::int64_t frameCount, engine::InputFrame& frame) override;
    void ReleaseAll() { mapper_.ReleaseAll(); }

private:
    void AddPointer(int id, engine::PointerPhase phase, float x, float y);
    void OpenPad(int deviceIndex);
    void ClosePad(SDL_JoystickID id);

    InputMapper mapper_;
    std::vector<engine::PointerEvent> pointerEvents_;
    std::map<SDL_FingerID, int> fingers_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool mouseDown_ = false;
    float scaleX_ = 1, scaleY_ = 1, height_ = 0;
};

}  // namespace platform
