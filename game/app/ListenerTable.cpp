/*
 * Keeps a shared list of listeners per key and lets it change while it is being walked. Send takes
 * a share of the list, and the methods that change one go through Writable, which copies it when a
 * send holds it.
 */
#include "game/app/ListenerTable.h"

#include <algorithm>

ListenerTable::List& ListenerTable::Writable(std::shared_ptr<List>& list) {
    // More than one owner means a Send is walking this list; the table moves to the copy and the
    // walk keeps the original.
    if (list.use_count() > 1) list = std::make_shared<List>(*list);
    return *list;
}

bool ListenerTable::EraseLast(List& list, const Listener& listener) {
    auto found = std::find(list.rbegin(), list.rend(), listener);
    if (found == list.rend()) return false;
    // A reverse iterator's base is one past its element: for a match at index 2, found.base() is
    // index 3 and the next one's base is index 2.
    list.erase(std::next(found).base());
    return true;
}

void ListenerTable::Append(EventKey key, const Listener& listener) {
    auto it = _table.find(key);
    if (it == _table.end()) {
        _table.emplace(key, std::make_shared<List>(1, listener));
        return;
    }
    Writable(it->second).push_back(listener);
}

void ListenerTable::AddOnce(EventKey key, const Listener& listener) {
    auto it = _table.find(key);
    if (it == _table.end()) {
        _table.emplace(key, std::make_shared<List>(1, listener));
        return;
    }
    List& list = Writable(it->second);
    EraseLast(list, listener);
    list.push_back(listener);
}

void ListenerTable::Remove(EventKey key, const Listener& listener) {
    auto it = _table.find(key);
    if (it == _table.end()) return;
    const List& current = *it->second;
    // Searching first avoids copying a list that a send holds when there is nothing to remove.
    if (std::find(current.begin(), current.end(), listener) == current.end()) return;
    List& list = Writable(it->second);
    EraseLast(list, listener);
    if (list.empty()) _table.erase(it);
}

void ListenerTable::Send(EventKey key, const std::any& payload) const {
    auto it = _table.find(key);
    if (it == _table.end()) return;
    const std::shared_ptr<const List> snapshot = it->second;
    for (const Listener& listener : *snapshot) listener(payload);
}

int ListenerTable::Count(EventKey key) const {
    auto it = _table.find(key);
    return it == _table.end() ? 0 : static_cast<int>(it->second->size());
}
