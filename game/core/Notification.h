#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/Callback.h"
#include "game/core/Connection.h"

// A typed notification, owned by the part that has the news. Listeners are called in the
// order they were added. A listener is added either for good (Add, removed by an equal
// callback with Remove) or through Connect, whose Connection removes it when the listener
// goes; a notification that goes first leaves its connections empty. A listener removed
// while the notification is being raised is not called after its removal.
template <typename... Args>
class Notification {
public:
    using Listener = Callback<void(Args...)>;

    Notification() = default;
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Add(const Listener& listener) { slots_->Append(listener); }
    void Remove(const Listener& listener) { slots_->RemoveEqual(listener); }
    // Adds a listener for as long as the returned connection is held.
    [[nodiscard]] Connection Connect(const Listener& listener) {
        return Connection(std::weak_ptr<ConnectionSource>(slots_), slots_->Append(listener));
    }
    void Raise(Args... args) const {
        const std::vector<std::shared_ptr<Slot>> now = slots_->slots;
        for (const std::shared_ptr<Slot>& slot : now) {
            if (slot->connected) slot->listener(args...);
        }
    }
    std::size_t listenerCount() const { return slots_->slots.size(); }
    void Clear() { slots_->Clear(); }

private:
    struct Slot {
        Slot(std::uint64_t i, const Listener& l) : id(i), listener(l) {}
        std::uint64_t id;
        Listener listener;
        bool connected = true;
    };

    struct Slots final : ConnectionSource {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t lastId = 0;

        std::uint64_t Append(const Listener& listener) {
            slots.push_back(std::make_shared<Slot>(++lastId, listener));
            return lastId;
        }
        void RemoveEqual(const Listener& listener) {
            Erase(std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s->listener == listener; }));
        }
        void Disconnect(std::uint64_t id) override {
            Erase(std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s->id == id; }));
        }
        void Erase(typename std::vector<std::shared_ptr<Slot>>::iterator it) {
            if (it == slots.end()) return;
            (*it)->connected = false;
            slots.erase(it);
        }
        void Clear() {
            for (const auto& s : slots) s->connected = false;
            slots.clear();
        }
    };

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};
