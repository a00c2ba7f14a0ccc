#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/app/StopSignals.h"
#include "platform/desktop/DesktopOptions.h"
#include "platform/desktop/DrawStats.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/GlWindow.h"
#include "platform/desktop/IDesktopPlatform.h"

namespace platform {

class FrameRenderer;
class SdlInputSource;

// The game in a window: SDL events, wall-clock frames (World::Step takes the frame's
// length and runs the fixed steps it covers), drawing, vsync and the target frame rate.
// Focus lost and regained raise the pause notifications; closing the window, SIGTERM or
// SIGINT end the loop, and the quit notification lets the game save before the window goes.
class DesktopPlatform : public IDesktopPlatform {
public:
    DesktopPlatform();
    ~DesktopPlatform() override;

    bool Open(engine::World& world, const DesktopOptions& options, std::string& error) override;
    int Run() override;

    // One frame: events, step, draw, present. False once the game should end.
    bool Frame();
    const DrawStats& lastStats() const;
    std::int64_t frames() const { return frames_; }
    bool SaveScreenshot(const std::string& path);

private:
    void HandleEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    bool LimitReached() const;
    void InstallAudio();

    engine::World* world_ = nullptr;
    DesktopOptions options_;
    GlWindow window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<engine::StopSignals> stopSignals_;
    SdlInputSource* input_ = nullptr;  // owned by the world's Input
    FramePacer pacer_;
    std::int64_t frames_ = 0;
    double elapsed_ = 0;
    int sceneHandle_ = -1;
    bool closeRequested_ = false;
    bool paused_ = false;
    int screenshot_ = -1;  // not taken, failed (0) or written (1)
};

}  // namespace platform
