#pragma once
// The process-wide event bus for notifications that cross subsystems, keyed by MsgType.
// Delivery is synchronous: Send calls every listener before it returns. Nothing is
// queued, so an event sent while nobody listens is lost. Main thread only.
#include <any>
#include <cstddef>
#include <string_view>
#include <typeinfo>

#include "game/app/EventKey.h"
#include "game/app/ListenerTable.h"

class Message {
public:
    // No duplicate check: a listener added twice is called twice and must be removed twice.
    static void AddListener(EventKey key, const Listener& listener);
    // Removes the last equal listener; unknown keys and listeners are ignored.
    static void RemoveListener(EventKey key, const Listener& listener);
    static void Send(EventKey key, const std::any& payload = {});

    // The payload as T, or null with an error line naming the listener and the event when
    // it is of another type (an empty payload is of no type).
    template <typename T>
    static const T* Payload(const std::any& payload, std::string_view listener, std::string_view event) {
        const T* value = std::any_cast<T>(&payload);
        if (!value) WrongPayload(listener, event, payload.type(), typeid(T));
        return value;
    }

    static int ListenerCount(EventKey key);
    static std::size_t KeyCount();
    // Empties the table; part of the process reset.
    static void ResetInstance();

private:
    static void WrongPayload(std::string_view listener, std::string_view event, const std::type_info& got,
                             const std::type_info& wanted);
    static ListenerTable& Table();
};
