#include "game/app/Message.h"

#include "engine/core/ProcessReset.h"

ListenerTable& Message::Table() {
    static ListenerTable table;
    static const bool registered = (eng::ProcessReset::Register(&Message::ResetInstance), true);
    (void)registered;
    return table;
}

void Message::AddListener(EventKey key, const Listener& listener) {
    Table().Append(key, listener);
}

void Message::RemoveListener(EventKey key, const Listener& listener) {
    Table().Remove(key, listener);
}

void Message::Send(EventKey key, const std::any& payload) {
    Table().Send(key, payload);
}

int Message::ListenerCount(EventKey key) {
    return Table().Count(key);
}

std::size_t Message::KeyCount() {
    return Table().KeyCount();
}

void Message::ResetInstance() {
    Table().Clear();
}
