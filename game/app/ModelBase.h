#pragma once
// The base of the data models: each model has a listener table of its own for change
// notifications about that one model. Unlike Message, a listener is registered at most
// once per key.
#include <any>
#include <cstddef>

#include "game/app/EventKey.h"
#include "game/app/ListenerTable.h"

class ModelBase {
public:
    ModelBase() = default;
    virtual ~ModelBase() = default;
    // Listeners are bound to this instance's table; a copy would silently split them.
    ModelBase(const ModelBase&) = delete;
    ModelBase& operator=(const ModelBase&) = delete;

    // Adding a listener that is already there moves it to the end.
    void AddListener(EventKey key, const Listener& listener);
    void RemoveListener(EventKey key, const Listener& listener);
    void SendEvent(EventKey key, const std::any& payload = {});
    void ClearAllEventListener();
    virtual void Dispose();

    int ListenerCount(EventKey key) const { return _list.Count(key); }
    std::size_t KeyCount() const { return _list.KeyCount(); }

private:
    ListenerTable _list;
};
