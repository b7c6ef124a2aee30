#pragma once
// Packs rectangles into rows ("shelves") of one page: each goes on the lowest shelf tall
// enough with room left, or on a new shelf below. Glyphs of one size share shelves well.
#include <optional>
#include <vector>

namespace eng {

class ShelfPacker {
public:
    struct Position {
        int x = 0, y = 0;
    };

    ShelfPacker(int width, int height, int padding);

    // Space for width x height plus padding; nullopt when the page is full.
    std::optional<Position> Insert(int width, int height);
    void Clear();

    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    struct Shelf {
        int y = 0, height = 0, used = 0;
    };

    int _width, _height, _padding;
    int _nextY;
    std::vector<Shelf> _shelves;
};

} // namespace eng
