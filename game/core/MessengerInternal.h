#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/Callback.h"
#include "game/core/MessengerMode.h"

template <typename T>
inline constexpr bool IsCallback = false;
template <typename Signature>
inline constexpr bool IsCallback<Callback<Signature>> = true;

// The messenger's shared machinery: the table of listener chains keyed by event
// name and the checks of adding, removing and broadcasting. Main thread only.
class MessengerInternal {
public:
    MessengerInternal() = delete;

    // Bad add or remove.
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // Bad broadcast.
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The callbacks registered under one name, in registration order, all of one callback
    // type. `type` describes them while the chain is not empty.
    struct ListenerChain {
        const CallbackType* type = nullptr;
        std::vector<std::any> callbacks;  // each holds a Callback<...> of `type`

        bool empty() const { return callbacks.empty(); }
        std::size_t size() const { return callbacks.size(); }
    };

    using EventTable = std::map<std::string, ListenerChain, std::less<>>;

    // One entry per event name that has listeners. Created empty on first use and kept for
    // the whole run (a function-local static, so it is usable during static initialisation).
    static EventTable& eventTable();

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    // Appends `callback` to the chain of `eventType`; throws ListenerException if the chain
    // holds callbacks of another type. A failing call leaves the table unchanged.
    template <typename C>
    requires IsCallback<C>
    static void AddListener(std::string_view eventType, const C& callback) {
        ListenerChain& chain = OnListenerAdding(eventType, C::Type());
        chain.type = &C::Type();
        chain.callbacks.emplace_back(callback);
    }

    // Removes the last occurrence of a callback equal to `handler` (same target object and
    // same method); removing a callback that is not in the chain changes nothing. Throws
    // ListenerException for an unknown name, an empty chain or a different callback type.
    template <typename C>
    requires IsCallback<C>
    static void RemoveListener(std::string_view eventType, const C& handler) {
        ListenerChain& chain = OnListenerRemoving(eventType, C::Type());
        for (auto it = chain.callbacks.rbegin(); it != chain.callbacks.rend(); ++it) {
            if (std::any_cast<const C&>(*it) == handler) {
                chain.callbacks.erase(std::next(it).base());
                break;
            }
        }
        OnListenerRemoved(eventType);
    }

    // A snapshot of the listeners of `eventType` as callbacks of type C, or none when the
    // table has no entry. Throws BroadcastException when the listeners are of another type.
    template <typename C>
    requires IsCallback<C>
    static std::optional<std::vector<C>> GetInvocationList(std::string_view eventType) {
        auto it = eventTable().find(eventType);
        if (it == eventTable().end()) {
            return std::nullopt;
        }
        const ListenerChain& chain = it->second;
        std::vector<C> list;
        if (chain.empty()) {
            return list;
        }
        if (chain.type == nullptr || chain.type->id != C::Type().id) {
            throw CreateBroadcastSignatureException(eventType);
        }
        list.reserve(chain.size());
        for (const std::any& callback : chain.callbacks) {
            list.push_back(std::any_cast<const C&>(callback));
        }
        return list;
    }

    // The check steps. OnListenerAdding returns the chain to append to (creating an empty
    // entry if there is none); OnListenerRemoving returns the chain to remove from;
    // OnListenerRemoved drops the entry once its chain is empty.
    static ListenerChain& OnListenerAdding(std::string_view eventType, const CallbackType& listenerBeingAdded);
    static ListenerChain& OnListenerRemoving(std::string_view eventType, const CallbackType& listenerBeingRemoved);
    static void OnListenerRemoved(std::string_view eventType);
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);

    // Empties the table (tests, and a full restart of the game).
    static void Cleanup();
};
