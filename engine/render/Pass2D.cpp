/*
 * Gives resource paths small texture ids, each also the index of its size in _sizes.
 */
#include "engine/render/Pass2D.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace eng {

uint32_t Pass2D::Texture(const std::string& path) {
    if (auto it = _ids.find(path); it != _ids.end()) return it->second;
    // Slot 0 is taken from the start, so the first texture that loads gets id 1.
    const auto id = static_cast<uint32_t>(_sizes.size());
    const auto file = Resources::Resolve(path, {".png"});
    const glm::ivec2 size = file ? Load(id, *file) : glm::ivec2(0);
    if (size.x <= 0 || size.y <= 0) {
        Log::Warning(fmt::format("@Pass2D texture \"{}\" is missing or not a PNG; not drawn", path));
        // Storing the failure keeps later asks from trying the file again.
        return _ids[path] = 0;
    }
    _sizes.push_back(size);
    return _ids[path] = id;
}

glm::ivec2 Pass2D::TextureSize(uint32_t texture) const {
    return texture < _sizes.size() ? _sizes[texture] : glm::ivec2(0);
}

} // namespace eng
