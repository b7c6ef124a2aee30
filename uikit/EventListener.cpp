#include "uikit/EventListener.h"

#include <algorithm>

namespace uikit {

int EventListener::Add(Handler handler) {
    int id = _nextId++;
    _entries.push_back({id, std::move(handler)});
    return id;
}

void EventListener::Set(Handler handler) {
    _entries.clear();
    Add(std::move(handler));
}

void EventListener::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void EventListener::Clear() { _entries.clear(); }

bool EventListener::IsEmpty() const { return _entries.empty(); }

void EventListener::Call(EventContext& context) {
    if (_entries.empty()) return;
    // A copy: a handler may remove itself, or dispose the object that owns this listener.
    auto entries = _entries;
    for (auto& e : entries) e.handler(context);
}

void EventListener::Call(GObject* sender) {
    EventContext context;
    context.sender = sender;
    context.initiator = sender;
    Call(context);
}

} // namespace uikit
