#pragma once
// Layouts by (text, language, family, size, wrap width, direction, alignment, spacing):
// an unchanged label gets the same layout object back and costs one hash lookup per
// frame. Least recently used layouts are dropped past the capacity.
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextLayout.h"
#include "engine/text/TextStyle.h"

namespace eng {

class TextShaper;

class TextLayoutCache {
public:
    explicit TextLayoutCache(TextShaper& shaper, std::size_t capacity = 512);

    std::shared_ptr<const TextLayout> Get(std::string_view text, const TextStyle& style);
    void Clear();

    std::size_t Size() const { return _entries.size(); }
    std::size_t Hits() const { return _hits; }
    std::size_t Misses() const { return _misses; }

private:
    static void Key(std::string& key, std::string_view text, const TextStyle& style);

    struct Entry {
        std::string key;
        std::shared_ptr<const TextLayout> layout;
    };

    TextShaper& _shaper;
    std::size_t _capacity;
    std::list<Entry> _entries; // most recent first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> _index; // views into Entry::key
    std::string _scratchKey;
    std::size_t _hits = 0;
    std::size_t _misses = 0;
};

} // namespace eng
