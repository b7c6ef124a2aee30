/*
 * Turns an event raised on any thread into a task on the main-thread queue, where the listener
 * table is read. SetMainThread has to be called before the first SendEvent, and the table is
 * reached through a weak pointer because a reset may come between queueing and delivery.
 */
#include "game/services/ThirdEvent.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"

std::shared_ptr<ThirdEvent> ThirdEvent::_inst;

ThirdEvent& ThirdEvent::inst() {
    if (!_inst) {
        eng::ProcessReset::Register(&ThirdEvent::ResetInstance);
        _inst.reset(new ThirdEvent());
    }
    return *_inst;
}

void ThirdEvent::ResetInstance() {
    _inst.reset();
}

void ThirdEvent::AddListener(THIRD_EVENT_TYPE eventType, const Listener& listener) {
    _list.AddOnce(eventType, listener);
}

void ThirdEvent::RemoveListener(THIRD_EVENT_TYPE eventType, const Listener& listener) {
    _list.Remove(eventType, listener);
}

void ThirdEvent::SendEvent(THIRD_EVENT_TYPE eventType, const std::any& param) {
    if (!_eventMainThread) {
        // The bootstrap hands the queue over before any service starts; without it there is
        // no safe way to the listeners.
        eng::Log::Error("@ThirdEvent->SendEvent there is no main-thread queue yet; event " +
                        std::to_string(static_cast<int>(eventType)) + " dropped");
        return;
    }
    // The payload is copied, as the caller's may be gone by delivery. Listeners are looked up then
    // too, so one added after the send still hears it.
    _eventMainThread([table = std::weak_ptr<ThirdEvent>(_inst), eventType, param] {
        if (auto self = table.lock()) self->_list.Send(eventType, param);
    });
}
