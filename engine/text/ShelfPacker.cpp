/*
 * Fills the page from the top: Insert reserves padded space on an existing shelf or opens one at
 * _nextY, which only moves down until Clear.
 */
#include "engine/text/ShelfPacker.h"

namespace eng {

ShelfPacker::ShelfPacker(int width, int height, int padding)
    : _width(width), _height(height), _padding(padding), _nextY(padding) {}

std::optional<ShelfPacker::Position> ShelfPacker::Insert(int width, int height) {
    const int w = width + _padding, h = height + _padding;
    // _nextY and used start at _padding, so the last gap must be added here: on a 64 wide page
    // with padding 1, width 62 fits and 63 does not.
    if (width <= 0 || height <= 0 || w + _padding > _width) return std::nullopt;
    Shelf* best = nullptr;
    for (Shelf& shelf : _shelves) {
        if (shelf.height < h || shelf.used + w > _width) continue;
        // A shelf much taller than the glyph wastes the difference on every glyph put there.
        if (shelf.height > h * 2 && _nextY + h <= _height) continue;
        if (!best || shelf.height < best->height) best = &shelf;
    }
    if (!best) {
        if (_nextY + h > _height) return std::nullopt;
        _shelves.push_back({_nextY, h, _padding});
        _nextY += h;
        best = &_shelves.back();
    }
    const Position at{best->used, best->y};
    best->used += w;
    return at;
}

void ShelfPacker::Clear() {
    _shelves.clear();
    _nextY = _padding;
}

} // namespace eng
