#pragma once
// A short list of shapes in order, repeats allowed, kept inline: the shape choice asks for
// its candidates several times a step, and a heap list each time is most of its cost.
#include <array>
#include <cstddef>
#include <cstdint>

#include "game/progress/GameTypes.h"

class ShapeList {
public:
    // Two shape sets back to back (the hulls, then the waders) and the three shapes put first.
    static constexpr size_t kCapacity = 2 * static_cast<size_t>(PlayerType::Max) + 3;

    ShapeList() = default;
    template <class It> ShapeList(It first, It last) { Append(first, last); }

    const PlayerType* begin() const { return _items.data(); }
    const PlayerType* end() const { return _items.data() + _count; }
    size_t size() const { return _count; }
    bool empty() const { return _count == 0; }
    PlayerType operator[](size_t i) const { return _items[i]; }
    bool Has(PlayerType shape) const {
        for (PlayerType s : *this)
            if (s == shape) return true;
        return false;
    }

    // Past the capacity a shape is dropped: the sources above cannot get there.
    void PushBack(PlayerType shape) {
        if (_count < kCapacity) _items[_count++] = shape;
    }
    template <class It> void Append(It first, It last) {
        for (; first != last; ++first) PushBack(*first);
    }
    void PushFront(PlayerType shape) {
        if (_count == kCapacity) --_count;
        for (size_t i = _count; i > 0; --i) _items[i] = _items[i - 1];
        _items[0] = shape;
        ++_count;
    }
    void PopFront() {
        if (_count == 0) return;
        for (size_t i = 1; i < _count; ++i) _items[i - 1] = _items[i];
        --_count;
    }

private:
    std::array<PlayerType, kCapacity> _items{};
    uint8_t _count = 0;
};
