#pragma once
// A text resource: tables, translations, configuration files.
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/ResourceLoader.h"

namespace eng {

struct TextAsset {
    std::string path; // the resource path it was loaded from
    std::string text;
};

template <>
struct ResourceLoader<TextAsset> {
    static std::shared_ptr<TextAsset> Load(std::string_view path);
};

} // namespace eng
