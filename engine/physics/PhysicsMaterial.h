#pragma once
// A surface material ("PhysicMaterial/Ice" -> PhysicMaterial/Ice.json):
//   {"dynamicFriction": 0, "staticFriction": 0, "bounciness": 0}
// Missing keys keep their defaults; bad values are logged and keep them too.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/ResourceLoader.h"

namespace eng {

struct PhysicsMaterial {
    std::string path;
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;

    static const std::vector<std::string>& ResourceExtensions();
};

template <>
struct ResourceLoader<PhysicsMaterial> {
    // Null when the file is missing or not a JSON object (logged).
    static std::shared_ptr<PhysicsMaterial> Load(std::string_view path);
    // The same from text; `where` names the source in log lines.
    static std::shared_ptr<PhysicsMaterial> Parse(std::string_view text, std::string_view where);
};

} // namespace eng
