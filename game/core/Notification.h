#pragma once

#include <algorithm>
#include <vector>

#include "game/core/Callback.h"

// A notification: listeners are added and removed by equal callbacks and called in the
// order they were added. Raising it while a listener removes itself is safe.
template <typename... Args>
class Notification {
public:
    using Listener = Callback<void(Args...)>;

    void Add(const Listener& listener) { listeners_.push_back(listener); }
    void Remove(const Listener& listener) {
        auto it = std::find(listeners_.begin(), listeners_.end(), listener);
        if (it != listeners_.end()) listeners_.erase(it);
    }
    void Raise(Args... args) const {
        const std::vector<Listener> now = listeners_;
        for (const Listener& l : now) l(args...);
    }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Clear() { listeners_.clear(); }

private:
    std::vector<Listener> listeners_;
};
