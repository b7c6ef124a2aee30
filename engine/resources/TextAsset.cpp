/*
 * Wraps a whole file's text together with the path it was asked for; a failed load gives null.
 */
#include "engine/resources/TextAsset.h"

#include "engine/resources/Resources.h"

namespace eng {

std::shared_ptr<TextAsset> ResourceLoader<TextAsset>::Load(std::string_view path) {
    auto text = Resources::LoadText(path);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(TextAsset{std::string(path), std::move(*text)});
}

} // namespace eng
