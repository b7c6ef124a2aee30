#pragma once
// One listener table of the event bus: per key, the listeners in the order they were
// added. A send walks the list as it was when the send began, so listeners that add or
// remove listeners change later sends only. A listener that throws ends the send and the
// exception reaches the sender.
#include <any>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/app/Delegate.h"
#include "game/app/EventKey.h"

// Takes the payload; an empty std::any is a null payload.
using Listener = Delegate<void(const std::any&)>;

class ListenerTable {
public:
    // Appends without looking for duplicates: a listener added twice is called twice.
    void Append(EventKey key, const Listener& listener);
    // Registers once per key: an equal listener already there is taken out first, so
    // adding again moves it to the end.
    void AddOnce(EventKey key, const Listener& listener);
    // Removes the last equal listener; the key goes once its list is empty.
    void Remove(EventKey key, const Listener& listener);
    void Send(EventKey key, const std::any& payload) const;
    void Clear() { _table.clear(); }

    int Count(EventKey key) const;
    std::size_t KeyCount() const { return _table.size(); }

private:
    using List = std::vector<Listener>;
    using Table = std::unordered_map<EventKey, std::shared_ptr<List>, EventKey::Hash>;

    // Copy on write: a send in progress holds the list it walks, and keeps it unchanged.
    static List& Writable(std::shared_ptr<List>& list);
    static bool EraseLast(List& list, const Listener& listener);

    Table _table;
};
