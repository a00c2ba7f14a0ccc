#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// An SDL window with an OpenGL 3.3 core context made current on this thread.
class GlWindow {
public:
    struct Settings {
        std::string title = "Hollowtail";
        int width = 1280;
        int height = 720;
        bool fullscreen = false;
        bool vsync = true;
    };

    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False with the reason in [out] `error` when there is no display or no suitable OpenGL.
    bool Open(const Settings& settings, std::string& error);
    void Swap() { SDL_GL_SwapWindow(window_); }
    // [out] width, height: in pixels of the drawable (DrawableSize) or in window units.
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    // Owned by this object and destroyed with it; null before a successful Open.
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool videoStarted_ = false;
};

}  // namespace platform
