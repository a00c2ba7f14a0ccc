#pragma once

#include <functional>
#include <vector>

namespace engine {

// Progress of a background scene load: 0 to 0.9 while the scene is read and built, 1 once
// it is active and the scene-loaded notification has gone out. SceneLoader hands it out
// shared: the caller may keep or drop its share at any time.
class LoadProgress {
public:
    float progress() const { return progress_; }
    bool done() const { return done_; }
    bool failed() const { return failed_; }
    // Called once when the load ends, failed or not; a callback added after that never runs.
    // The callback is kept by value: whatever it captures must outlive the load.
    void OnCompleted(std::function<void()> callback) { completed_.push_back(std::move(callback)); }

private:
    friend class SceneLoader;
    void Finish(bool failed) {
        progress_ = 1.0f;
        done_ = true;
        failed_ = failed;
        auto callbacks = std::move(completed_);
        for (auto& c : callbacks) c();
    }
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::vector<std::function<void()>> completed_;
};

}  // namespace engine
