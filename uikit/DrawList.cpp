/*
 * Collects the items of a frame and groups neighbours into batches when asked. Material names
 * become small ids through one table shared by the lists, so batching compares numbers instead of
 * strings.
 */
#include "uikit/DrawList.h"

#include <unordered_map>

namespace uikit {

namespace {
struct Materials {
    std::unordered_map<std::string, uint32_t> ids;
    // The empty name holds slot 0, the default id of an item, so interned names start at 1.
    // MaterialName also falls back to it for an unknown id.
    std::vector<std::string> names{""};
};
Materials& Table() {
    static Materials table;
    return table;
}
} // namespace

uint32_t DrawList::Material(std::string_view name) {
    auto& t = Table();
    auto it = t.ids.find(std::string(name));
    if (it != t.ids.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

const std::string& DrawList::MaterialName(uint32_t id) {
    auto& t = Table();
    return id < t.names.size() ? t.names[id] : t.names[0];
}

uint32_t DrawList::ShapeMaterial() {
    static const uint32_t id = Material("shape");
    return id;
}

void DrawList::Clear() {
    _items.clear();
    _batchesDirty = true;
}

// The reference holds only until the next Add, which may move the items. Fill in the clip before
// Batches is called, as later edits don't mark the batches dirty.
DrawItem& DrawList::Add(DrawKind kind, uint32_t material) {
    _batchesDirty = true;
    DrawItem& item = _items.emplace_back();
    item.kind = kind;
    item.material = material;
    return item;
}

const std::vector<DrawBatch>& DrawList::Batches() const {
    if (!_batchesDirty) return _batches;
    _batches.clear();
    for (size_t i = 0; i < _items.size(); ++i) {
        const DrawItem& item = _items[i];
        if (!_batches.empty()) {
            DrawBatch& last = _batches.back();
            const DrawItem& prev = _items[last.first];
            // Only neighbours merge, which keeps the drawing order: materials 1, 1, 2, 1 make
            // three batches. Clip rectangles count only when both items are clipped.
            if (last.material == item.material && prev.clipped == item.clipped &&
                (!item.clipped || prev.clip == item.clip)) {
                ++last.count;
                continue;
            }
        }
        _batches.push_back({item.material, i, 1});
    }
    _batchesDirty = false;
    return _batches;
}

DrawItem& DrawContext::Add(DrawKind kind, uint32_t material, Vec2 size, const Color& color) {
    DrawItem& item = list.Add(kind, material);
    item.world = world;
    item.size = size;
    item.color = color;
    // Multiplied in here, so a half-transparent color under a parent at 0.5 is stored as 0.25.
    item.color.a *= alpha;
    item.grayed = grayed;
    item.clipped = clipped;
    item.clip = clip;
    return item;
}

} // namespace uikit
