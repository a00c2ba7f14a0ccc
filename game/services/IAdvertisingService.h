/*
 * Defines the calls an advertising service must answer and the bundles of callbacks it answers
 * through. The expected order is Initialize, Load, then Show, with placement ids passed back so
 * that one listener can serve several placements.
 */
#pragma once

#include <functional>
#include <string>

// What the game asks of an advertising service. Answers come on the main loop, each once.
class IAdvertisingService {
public:
    enum class ShowState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

    // An answer may come before the call returns, as LocalAdPlayer's does, so callers should have
    // their state ready first.
    struct InitializationListener {
        std::function<void()> complete;
        std::function<void(int error, const std::string& message)> failed;
    };
    struct LoadListener {
        std::function<void(const std::string& placementId)> loaded;
        std::function<void(const std::string& placementId, int error, const std::string& message)> failed;
    };
    // In LocalAdPlayer a show either fails at once, or starts and later completes as SKIPPED or
    // COMPLETED.
    struct ShowListener {
        std::function<void(const std::string& placementId, int error, const std::string& message)> failed;
        std::function<void(const std::string& placementId)> started;
        std::function<void(const std::string& placementId)> clicked;
        std::function<void(const std::string& placementId, ShowState state)> complete;
    };

    virtual ~IAdvertisingService() = default;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, InitializationListener listener) = 0;
    virtual void Load(const std::string& placementId, LoadListener listener) = 0;
    virtual void Show(const std::string& placementId, ShowListener listener) = 0;
};
