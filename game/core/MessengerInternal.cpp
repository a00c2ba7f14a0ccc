/*
 * Holds the table of listener chains and the checks that guard it, as non-template code shared by
 * every Messenger instantiation. An add asks OnListenerAdding for the chain to append to; a
 * removal asks OnListenerRemoving and finishes with OnListenerRemoved, which erases an emptied
 * entry. That erase lets OnBroadcasting take the presence of a name as the presence of a listener.
 */
#include "game/core/MessengerInternal.h"

namespace {

std::string Concat(std::initializer_list<std::string_view> parts) {
    std::string text;
    for (std::string_view part : parts) {
        text += part;
    }
    return text;
}

}  // namespace

MessengerInternal::EventTable& MessengerInternal::eventTable() {
    static EventTable table;
    return table;
}

MessengerInternal::ListenerChain& MessengerInternal::OnListenerAdding(std::string_view eventType,
                                                                      const CallbackType& listenerBeingAdded) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        it = table.emplace(std::string(eventType), ListenerChain{}).first;
    }
    // Map nodes do not move, so this reference stays valid while the caller appends to the chain.
    ListenerChain& chain = it->second;
    // An empty chain accepts any callback type, which AddListener then records. If the name
    // already holds a Callback<void()>, adding a Callback<bool()> throws before anything is
    // appended.
    if (!chain.empty() && chain.type->id != listenerBeingAdded.id) {
        throw ListenerException(Concat({"Attempting to add listener with inconsistent signature for event type ",
                                        eventType, ". Current listeners have type ", chain.type->name,
                                        " and listener being added has type ", listenerBeingAdded.name}));
    }
    return chain;
}

MessengerInternal::ListenerChain& MessengerInternal::OnListenerRemoving(std::string_view eventType,
                                                                        const CallbackType& listenerBeingRemoved) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    if (it == table.end()) {
        throw ListenerException(Concat({"Attempting to remove listener for type ", eventType,
                                        " but Messenger doesn't know about this event type."}));
    }
    ListenerChain& chain = it->second;
    // Checked before the type comparison, because chain.type describes the callbacks only while
    // there are some.
    if (chain.empty()) {
        throw ListenerException(Concat(
            {"Attempting to remove listener with for event type ", eventType, " but current listener is null."}));
    }
    if (chain.type->id != listenerBeingRemoved.id) {
        throw ListenerException(Concat({"Attempting to remove listener with inconsistent signature for event type ",
                                        eventType, ". Current listeners have type ", chain.type->name,
                                        " and listener being removed has type ", listenerBeingRemoved.name}));
    }
    return chain;
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    EventTable& table = eventTable();
    auto it = table.find(eventType);
    // With two listeners, removing one keeps the entry; removing the other erases it together with
    // its recorded type, so the name may next be used with a different callback type.
    if (it != table.end() && it->second.empty()) {
        table.erase(it);
    }
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    // Under DONT_REQUIRE_LISTENER an unknown name passes; GetInvocationList then returns no list
    // and Broadcast calls nobody.
    if (mode == MessengerMode::REQUIRE_LISTENER && !eventTable().contains(eventType)) {
        throw BroadcastException(Concat({"Broadcasting message ", eventType, " but no listener found."}));
    }
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(Concat(
        {"Broadcasting message ", eventType, " but listeners have a different signature than the broadcaster."}));
}

// After this, removing a listener added earlier throws, because its name is no longer known.
void MessengerInternal::Cleanup() { eventTable().clear(); }
