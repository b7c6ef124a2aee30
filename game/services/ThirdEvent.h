#pragma once
// The services' event table. Vendor clients answer on threads of their own; what they
// raise reaches its listeners only on the main thread, from the main-thread queue, a frame
// after it was raised, even when it was raised there. An event with no listener by then is
// lost. A listener is registered at most once per event, as on a model.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "game/app/ListenerTable.h"
#include "game/services/ThirdEventType.h"

// The payload of events that carry a table (attribution, install referrer).
using ThirdEventTable = std::map<std::string, std::string>;

class ThirdEvent {
public:
    // Queues a task for the main thread; safe from any thread.
    using MainThread = std::function<void(std::function<void()>)>;

    static ThirdEvent& inst();
    // The table when there is one, for listeners taking themselves out as they go.
    static ThirdEvent* Existing() { return _inst.get(); }
    static void ResetInstance();

    // `_eventMainThread`: the bootstrap hands over the dispatcher's enqueue.
    void SetMainThread(MainThread mainThread) { _eventMainThread = std::move(mainThread); }
    bool HasMainThread() const { return static_cast<bool>(_eventMainThread); }

    void AddListener(THIRD_EVENT_TYPE eventType, const Listener& listener);
    void RemoveListener(THIRD_EVENT_TYPE eventType, const Listener& listener);
    void SendEvent(THIRD_EVENT_TYPE eventType, const std::any& param = {});
    int ListenerCount(THIRD_EVENT_TYPE eventType) const { return _list.Count(eventType); }

private:
    ThirdEvent() = default;
    // Shared, so that deliveries still queued when the table goes find it gone.
    static std::shared_ptr<ThirdEvent> _inst;

    ListenerTable _list;
    MainThread _eventMainThread;
};
