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
    // Calls the listeners present when the raise began, without allocating: removals during
    // the raise only mark their slots, which leave the list once the outermost raise ends.
    void Raise(Args... args) const {
        const std::shared_ptr<Slots> held = slots_;  // a listener may destroy this notification
        RaiseScope scope(*held);
        const std::size_t count = held->slots.size();
        for (std::size_t i = 0; i < count; ++i) {
            Slot& slot = *held->slots[i];
            if (slot.connected) slot.listener(args...);
        }
    }
    std::size_t listenerCount() const { return slots_->slots.size() - slots_->marked; }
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
        int raising = 0;         // raises under way
        std::size_t marked = 0;  // slots disconnected during a raise, still in the list

        std::uint64_t Append(const Listener& listener) {
            slots.push_back(std::make_shared<Slot>(++lastId, listener));
            return lastId;
        }
        void RemoveEqual(const Listener& listener) {
            Erase(std::find_if(slots.begin(), slots.end(),
                               [&](const auto& s) { return s->connected && s->listener == listener; }));
        }
        void Disconnect(std::uint64_t id) override {
            Erase(std::find_if(slots.begin(), slots.end(), [&](const auto& s) { return s->connected && s->id == id; }));
        }
        void Erase(typename std::vector<std::shared_ptr<Slot>>::iterator it) {
            if (it == slots.end()) return;
            (*it)->connected = false;
            if (raising > 0) {
                ++marked;
                return;
            }
            slots.erase(it);
        }
        void Clear() {
            for (const auto& s : slots) {
                if (s->connected && raising > 0) ++marked;
                s->connected = false;
            }
            if (raising == 0) slots.clear();
        }
        // Drops the slots marked during the raises that just ended.
        void Sweep() {
            if (marked == 0) return;
            std::erase_if(slots, [](const auto& s) { return !s->connected; });
            marked = 0;
        }
    };

    class RaiseScope {
    public:
        explicit RaiseScope(Slots& slots) : slots_(slots) { ++slots_.raising; }
        ~RaiseScope() {
            if (--slots_.raising == 0) slots_.Sweep();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;

    private:
        Slots& slots_;
    };

    std::shared_ptr<Slots> slots_ = std::make_shared<Slots>();
};
