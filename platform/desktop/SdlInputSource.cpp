/*
 * Turns SDL events into the engine's per-frame input. HandleEvent passes key and game controller
 * changes to the mapper, and queues mouse and touch contacts as pointer events in drawable pixels.
 * Poll then has the mapper fill the frame and moves the queue into it, so events handled before a
 * Poll arrive in that frame, in order. Controllers are held open from the constructor or a
 * device-added event until removal or destruction.
 */
#include "platform/desktop/SdlInputSource.h"

#include <algorithm>

namespace platform {

SdlInputSource::SdlInputSource(engine::KeyBindings* bindings) : mapper_(bindings) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

SdlInputSource::~SdlInputSource() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

void SdlInputSource::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    // Keyed by instance id, not device index, because the removal event carries the instance id.
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex))
        pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
}

void SdlInputSource::ClosePad(SDL_JoystickID id) {
    auto it = pads_.find(id);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    mapper_.ReleasePad();
}

// Takes window coordinates with y down and flips y after scaling. With an 800x600 window and a
// 1600x1200 drawable, (100, 100) becomes (200, 1000).
void SdlInputSource::AddPointer(int id, engine::PointerPhase phase, float x, float y) {
    pointerEvents_.push_back({id, phase, engine::Vector2(x * scaleX_, height_ - y * scaleY_)});
}

void SdlInputSource::HandleEvent(const SDL_Event& e, int windowWidth, int windowHeight, int drawableWidth,
                                 int drawableHeight) {
    // Refreshed before the switch because AddPointer reads these; a zero window size falls back to
    // a scale of 1 instead of dividing by zero.
    scaleX_ = windowWidth > 0 ? static_cast<float>(drawableWidth) / windowWidth : 1;
    scaleY_ = windowHeight > 0 ? static_cast<float>(drawableHeight) / windowHeight : 1;
    height_ = static_cast<float>(drawableHeight);
    using Phase = engine::PointerPhase;
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat) mapper_.KeyDown(e.key.keysym.scancode);
            break;
        case SDL_KEYUP: mapper_.KeyUp(e.key.keysym.scancode); break;
        case SDL_CONTROLLERAXISMOTION:
            mapper_.StickAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value / 32767.0f);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            mapper_.PadButton(static_cast<SDL_GameControllerButton>(e.cbutton.button),
                              e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also synthesizes mouse events from touches; skipping them keeps a finger from
            // being reported twice.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                AddPointer(engine::PointerEvent::kMouse, Phase::Began, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release counts only after a press seen here, so every mouse Ended follows a Began.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                AddPointer(engine::PointerEvent::kMouse, Phase::Ended, e.button.x, e.button.y);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID && mouseDown_)
                AddPointer(engine::PointerEvent::kMouse, Phase::Moved, e.motion.x, e.motion.y);
            break;
        case SDL_FINGERDOWN: {
            // Picks the lowest id no finger holds: with 0 and 1 down, lifting 0 gives the next
            // finger 0 again.
            int id = 0;
            while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
            fingers_[e.tfinger.fingerId] = id;
            // Finger positions are normalized to the window, so they are multiplied up to window
            // units, which AddPointer expects.
            AddPointer(id, Phase::Began, e.tfinger.x * windowWidth, e.tfinger.y * windowHeight);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(e.tfinger.fingerId);
            if (it == fingers_.end()) break;
            bool up = e.type == SDL_FINGERUP;
            AddPointer(it->second, up ? Phase::Ended : Phase::Moved, e.tfinger.x * windowWidth,
                       e.tfinger.y * windowHeight);
            if (up) fingers_.erase(it);
            break;
        }
        default: break;
    }
}

void SdlInputSource::Poll(std::int64_t, engine::InputFrame& frame) {
    mapper_.Fill(frame);
    frame.pointerEvents = std::move(pointerEvents_);
    // A moved-from vector has unspecified contents, so it is cleared before reuse.
    pointerEvents_.clear();
}

}  // namespace platform
