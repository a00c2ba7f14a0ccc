/*
 * Provides one world's application services. The data folder is settled on first use and the
 * preferences file is placed inside it, so asking for preferences also creates the folder. Pause
 * and quit notifications are passed to the world, and quitting then reaches the subscribers.
 */
#include "engine/app/Application.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/io/DurableFiles.h"
#include "engine/io/FileError.h"

namespace engine {

// Until SetUrlOpener is called, addresses are only recorded, not opened.
Application::Application(World& world)
    : world_(world), language_(ProcessLanguage()), opener_(std::make_unique<RecordingUrlOpener>()) {}

Application::~Application() = default;

std::string Application::version() { return HT_VERSION; }

std::string Application::DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    std::string base;
    // A relative XDG_DATA_HOME is ignored. With HOME=/home/me the result is
    // /home/me/.local/share/hollowtail/files; without HOME it starts at the current directory.
    if (xdg && *xdg == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.local/share";
    }
    return base + "/hollowtail/files";
}

const std::string& Application::dataFolder() {
    if (dataPath_.empty()) {
        // Set before the folder is created, so a failure is logged once and not retried.
        dataPath_ = world_.options().dataDir.empty() ? DefaultDataPath() : world_.options().dataDir;
        try {
            DurableFiles::Durable().CreateDirectories(dataPath_);
        } catch (const FileError& e) {
            Debug::Error(std::string("Data folder: ") + e.what());
        }
    }
    return dataPath_;
}

Preferences& Application::prefs() {
    if (!prefs_) prefs_ = std::make_unique<Preferences>(dataFolder() + "/prefs.json", &world_.clock());
    return *prefs_;
}

bool Application::OpenWebAddress(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::Warn("Refusing to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    return opener_->Open(url);
}

void Application::NotifyPause(bool paused) {
    if (pauseObserver_) pauseObserver_(paused);
    world_.BroadcastPause(paused);
}

void Application::NotifyQuit() {
    if (quitting_) return;
    // Set before anything is notified, so a handler that calls NotifyQuit again returns at once.
    quitting_ = true;
    world_.BroadcastQuit();
    // Iterates over a copy, so handlers may subscribe or unsubscribe; one removed during the loop
    // still runs.
    auto subscribers = quittingSubscribers_;
    for (auto& [id, handler] : subscribers) handler();
}

int Application::SubscribeQuitting(std::function<void()> handler) {
    int id = nextSubscription_++;
    quittingSubscribers_.emplace_back(id, std::move(handler));
    return id;
}

void Application::UnsubscribeQuitting(int subscription) {
    std::erase_if(quittingSubscribers_, [&](const auto& s) { return s.first == subscription; });
}

}  // namespace engine
