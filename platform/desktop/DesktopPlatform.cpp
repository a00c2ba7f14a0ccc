/*
 * Hosts the game in an SDL window and drives its main loop. Open must succeed before Run or Frame:
 * it creates the window, the renderer, the input source, the audio and the stop signals in that
 * order. Each Frame then handles events, steps the world, draws it and presents the picture, until
 * a close request, a quit from the game or a configured limit ends Run. Run finishes with any
 * screenshot still owed and the quit notification, and its return value reports whether a
 * screenshot failed.
 */
#include "platform/desktop/DesktopPlatform.h"

#include <cstdio>
#include <stdexcept>

#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "platform/desktop/FrameRenderer.h"
#include "platform/desktop/MixerAudioBackend.h"
#include "platform/desktop/SceneEnvironment.h"
#include "engine/input/KeyBindings.h"
#include "platform/desktop/SdlInputSource.h"

namespace platform {
namespace {}  // namespace

DesktopPlatform::DesktopPlatform() = default;

DesktopPlatform::~DesktopPlatform() {
    renderer_.reset();  // while the context lives
}

bool DesktopPlatform::Open(engine::World& world, const DesktopOptions& options, std::string& error) {
    world_ = &world;
    options_ = options;
    GlWindow::Settings settings;
    settings.width = options.width;
    settings.height = options.height;
    settings.fullscreen = options.fullscreen;
    settings.vsync = options.vsync;
    // The window comes first because the renderer needs its graphics context. Either one failing
    // makes Open return false with the reason in error.
    if (!window_.Open(settings, error)) return false;
    try {
        renderer_ = std::make_unique<FrameRenderer>();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    auto input = std::make_unique<SdlInputSource>(&world.GetSystem<engine::KeyBindings>());
    // The raw pointer is taken before the move, since the world's Input owns the source from then
    // on.
    input_ = input.get();
    world.GetSystem<engine::Input>().SetSource(std::move(input));
    InstallAudio();
    world.application().SetUrlOpener(std::make_unique<engine::SystemUrlOpener>());
    stopSignals_ = std::make_unique<engine::StopSignals>();
    return true;
}

void DesktopPlatform::InstallAudio() {
    std::string error;
    auto& audio = world_->GetSystem<engine::AudioSystem>();
    auto backend = MixerAudioBackend::Open(world_->scenes().content().directory(), error);
    // A missing sound device is not a failure of Open; the game goes on without a backend.
    if (!backend) {
        engine::Debug::Warn("Audio: no sound device (" + error + "); playing silently");
        return;
    }
    // The volume may have been set before this backend existed, so it is copied over before the
    // backend is handed in.
    backend->SetMasterVolume(audio.masterVolume());
    audio.SetBackend(std::move(backend));
}

void DesktopPlatform::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // paused_ lets only real changes through, so repeated focus events do not send the
            // same pause notification twice.
            if (paused_) break;
            paused_ = true;
            if (input_) input_->ReleaseAll();
            world_->application().NotifyPause(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            if (!paused_) break;
            paused_ = false;
            world_->application().NotifyPause(false);
            break;
        case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
        default: break;
    }
}

void DesktopPlatform::HandleEvents() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    // The game may have replaced the source (scripted input); then devices are not its input.
    const bool ours = world_->GetSystem<engine::Input>().source() == input_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closeRequested_ = true;
        if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(e.window);
        // Both sizes are passed because window units and drawable pixels can differ on
        // high-density displays.
        if (ours) input_->HandleEvent(e, ww, wh, dw, dh);
    }
    if (engine::StopSignals::requested()) closeRequested_ = true;
}

bool DesktopPlatform::LimitReached() const {
    // With frames set to 3, calls made at counts 0, 1 and 2 run a frame, and the next one stops.
    if (options_.frames && frames_ >= *options_.frames) return true;
    // elapsed_ sums the stepped lengths, so fixed steps count as game time here: steps of 0.5
    // against a limit of 2 give four frames.
    return options_.seconds && elapsed_ >= *options_.seconds;
}

bool DesktopPlatform::Frame() {
    HandleEvents();
    // The test comes before the step, so a quit requested during a step still gets that frame
    // drawn and ends the loop on the next call.
    if (closeRequested_ || world_->application().quitRequested() || LimitReached()) return false;
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    world_->GetSystem<engine::Screen>().SetResolution(width, height);
    const double paced = pacer_.NextFrameSeconds();
    const double seconds = options_.fixedFrameSeconds.value_or(paced);
    world_->Step(seconds);
    elapsed_ += seconds;
    ++frames_;
    // Checked after the step, because the step may change the scene and the new scene's fog has to
    // be in place before it is drawn.
    if (world_->activeSceneHandle() != sceneHandle_) {
        sceneHandle_ = world_->activeSceneHandle();
        SceneEnvironment::ApplySceneFog(*world_);
    }
    renderer_->Render(*world_, width, height);
    // The picture is taken between drawing and swapping, since the back buffer's contents are not
    // guaranteed after a swap.
    if (!options_.screenshotPath.empty() && options_.frames && frames_ == *options_.frames)
        screenshot_ = SaveScreenshot(options_.screenshotPath) ? 1 : 0;
    window_.Swap();
    pacer_.WaitForTarget(world_->application().frameRateCap());
    return true;
}

// The renderer exists only after a successful Open, so this must not be called earlier.
const DrawStats& DesktopPlatform::lastStats() const { return renderer_->stats(); }

bool DesktopPlatform::SaveScreenshot(const std::string& path) {
    int width = 0, height = 0;
    window_.DrawableSize(width, height);
    if (FrameRenderer::SaveScreenshot(path, width, height)) {
        engine::Debug::Log("Screenshot written to " + path);
        return true;
    }
    std::fprintf(stderr, "hollowtail: cannot write the screenshot %s\n", path.c_str());
    return false;
}

int DesktopPlatform::Run() {
    while (Frame()) {
    }
    // A negative value means no attempt was made yet; a picture taken or failed on the last
    // counted frame is not tried again.
    if (!options_.screenshotPath.empty() && screenshot_ < 0) {
        // Ended by time or by the game: the picture of the world as it is now.
        int width = 0, height = 0;
        window_.DrawableSize(width, height);
        renderer_->Render(*world_, width, height);
        screenshot_ = SaveScreenshot(options_.screenshotPath) ? 1 : 0;
    }
    // Only a failed screenshot gives exit code 1; one that was written or never asked for gives 0.
    const int code = screenshot_ == 0 ? 1 : 0;
    // The quit notification goes out while the window and the stop signals are still in place, so
    // the game's own quit work runs before either is torn down.
    world_->application().NotifyQuit();
    stopSignals_.reset();
    return code;
}

}  // namespace platform
