#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Preferences.h"
#include "engine/app/DeviceLanguage.h"
#include "engine/app/UrlOpener.h"

namespace engine {

class World;

// Application services for one world: version, language, the persistent data folder,
// stored preferences, frame rate, quitting, web addresses, and the pause, resume and quit
// notifications that the backend raises.
class Application {
public:
    explicit Application(World& world);
    ~Application();

    static std::string version();
    DeviceLanguage deviceLanguage() const { return language_; }
    void SetDeviceLanguage(DeviceLanguage language) { language_ = language; }

    // $XDG_DATA_HOME (or ~/.local/share) + "/hollowtail/files", unless the world was given a
    // data folder. Created on first use; if it cannot be, that is logged and the path is still
    // returned (the saves then report their own errors). The reference lives as long as this.
    const std::string& dataFolder();
    static std::string DefaultDataPath();
    // The stored preferences, loaded on first use; owned here.
    Preferences& prefs();

    int frameRateCap() const { return frameRateCap_; }
    void SetFrameRateCap(int fps) { frameRateCap_ = fps; }

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool isQuitting() const { return quitting_; }

    // Only http and https addresses are opened; anything else is refused with a log line.
    bool OpenWebAddress(const std::string& url);
    void SetUrlOpener(std::unique_ptr<UrlOpener> opener) { opener_ = std::move(opener); }
    // The opener in use (owned here, valid until the next SetUrlOpener).
    UrlOpener& urlOpener() { return *opener_; }

    // Raised by the backend: focus lost (true) or regained (false).
    void NotifyPause(bool paused);
    // Sees every pause notification before it is delivered (a recorder); empty: none.
    void SetPauseObserver(std::function<void(bool)> observer) { pauseObserver_ = std::move(observer); }
    // Raised once by the backend when the application ends: every active component's
    // OnAppQuit, then the quitting subscribers.
    void NotifyQuit();
    int SubscribeQuitting(std::function<void()> handler);
    void UnsubscribeQuitting(int subscription);

private:
    World& world_;
    DeviceLanguage language_;
    std::string dataPath_;
    std::unique_ptr<Preferences> prefs_;
    std::unique_ptr<UrlOpener> opener_;
    int frameRateCap_ = -1;
    bool quitRequested_ = false;
    bool quitting_ = false;
    std::vector<std::pair<int, std::function<void()>>> quittingSubscribers_;
    std::function<void(bool)> pauseObserver_;
    int nextSubscription_ = 1;
};

}  // namespace engine
