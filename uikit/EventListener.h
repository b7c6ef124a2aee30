#pragma once
// Listeners of one kind of event on one object. Events bubble from the object that was
// hit up to the root; a handler may stop that.
#include <functional>
#include <vector>

#include "uikit/Geometry.h"

namespace uikit {

class GObject;

struct EventContext {
    GObject* sender = nullptr;    // whose listener runs
    GObject* initiator = nullptr; // the object the event started on
    Vec2 position;                // in root (design) coordinates
    Vec2 delta;                   // touch moves: since the last move
    int touchId = 0;
    int key = 0;
    bool stopped = false;
    void StopPropagation() { stopped = true; }
};

class EventListener {
public:
    using Handler = std::function<void(EventContext&)>;

    // Returns an id for Remove.
    int Add(Handler handler);
    // Replaces every handler with this one.
    void Set(Handler handler);
    void Remove(int id);
    void Clear();
    bool IsEmpty() const;
    // Handlers added or removed during the call take effect on the next one.
    void Call(EventContext& context);
    void Call(GObject* sender);

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::vector<Entry> _entries;
    int _nextId = 1;
};

} // namespace uikit
