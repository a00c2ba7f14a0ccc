#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

// Listeners of an interface event (a click, a value change). A listener added or removed
// while the event runs takes effect from the next Invoke.
template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == id) {
                listeners_.erase(it);
                return true;
            }
        }
        return false;
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto snapshot = listeners_;
        for (auto& [id, listener] : snapshot) {
            if (Contains(id)) listener(args...);
        }
    }

private:
    bool Contains(ListenerId id) const {
        for (const auto& entry : listeners_) {
            if (entry.first == id) return true;
        }
        return false;
    }

    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace engine
