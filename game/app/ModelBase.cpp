/*
 * Gives a model its private listener table; adding goes through AddOnce, so a single removal
 * undoes repeated adds of the same listener.
 */
#include "game/app/ModelBase.h"

void ModelBase::AddListener(EventKey key, const Listener& listener) {
    _list.AddOnce(key, listener);
}

void ModelBase::RemoveListener(EventKey key, const Listener& listener) {
    _list.Remove(key, listener);
}

void ModelBase::SendEvent(EventKey key, const std::any& payload) {
    _list.Send(key, payload);
}

void ModelBase::ClearAllEventListener() {
    _list.Clear();
}

void ModelBase::Dispose() {
    ClearAllEventListener();
}
