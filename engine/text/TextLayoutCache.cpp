/*
 * Finds a layout by a byte key made from the text and the whole style, building it on a miss.
 * _entries owns keys and layouts in order of use, while _index holds views into those keys, so an
 * index entry must go before its list node. An evicted layout lives on while a caller still holds
 * it.
 */
#include "engine/text/TextLayoutCache.h"

#include <cstring>

#include "engine/text/TextShaper.h"

namespace eng {

namespace {

template <typename T>
void AppendBytes(std::string& key, const T& value) {
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    key.append(bytes, sizeof(T));
}

} // namespace

// At least one entry must fit, or the eviction loop in Get would drop the layout it is about to
// return.
TextLayoutCache::TextLayoutCache(TextShaper& shaper, std::size_t capacity)
    : _shaper(shaper), _capacity(capacity > 0 ? capacity : 1) {}

void TextLayoutCache::Key(std::string& key, std::string_view text, const TextStyle& style) {
    key.clear(); // reuses the scratch buffer: no allocation per frame once it has grown
    key.reserve(text.size() + style.language.size() + style.family.size() + 32);
    // Lengths first, so no two different tuples join into the same bytes.
    AppendBytes(key, text.size());
    AppendBytes(key, style.language.size());
    AppendBytes(key, style.family.size());
    key.append(text).append(style.language).append(style.family);
    AppendBytes(key, style.pixelSize);
    AppendBytes(key, style.wrapWidth);
    AppendBytes(key, style.lineSpacing);
    AppendBytes(key, style.direction);
    AppendBytes(key, style.align);
}

std::shared_ptr<const TextLayout> TextLayoutCache::Get(std::string_view text, const TextStyle& style) {
    Key(_scratchKey, text, style);
    if (auto it = _index.find(_scratchKey); it != _index.end()) {
        ++_hits;
        // splice relinks the node without moving it, so the iterator and the key view in _index
        // stay valid.
        _entries.splice(_entries.begin(), _entries, it->second);
        return it->second->layout;
    }
    ++_misses;
    _entries.push_front({_scratchKey, TextLayout::Build(_shaper, text, style)});
    _index.emplace(_entries.front().key, _entries.begin());
    while (_entries.size() > _capacity) {
        _index.erase(_entries.back().key);
        _entries.pop_back();
    }
    return _entries.front().layout;
}

void TextLayoutCache::Clear() {
    _index.clear();
    _entries.clear();
}

} // namespace eng
