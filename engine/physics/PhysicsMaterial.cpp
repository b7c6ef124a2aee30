/*
 * Turns JSON text into a surface material. Load() finds the text and hands it to Parse(), which
 * starts from the default values and lets ReadValue() overwrite those that are present and valid.
 * Only missing text or a document that is not an object gives null; a single bad value does not
 * fail the load.
 */
#include "engine/physics/PhysicsMaterial.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace eng {
namespace {

// `out` comes in holding the default and is written only on success, so each early return keeps
// it, and the warnings can print it as the value in use.
void ReadValue(const nlohmann::json& doc, const char* key, float low, float high, std::string_view where,
               float& out) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (!it->is_number()) {
        Log::Warning("@PhysicsMaterial->Load " + std::string(where) + ": \"" + key + "\" is not a number, using " +
                     std::to_string(out));
        return;
    }
    const float v = it->get<float>();
    // The limits are inclusive and NaN fails the test. A bounciness of 1.5 is outside [0, 1], so
    // it stays at 0.
    if (!(v >= low && v <= high)) {
        Log::Warning("@PhysicsMaterial->Load " + std::string(where) + ": \"" + key + "\" = " + std::to_string(v) +
                     " is outside [" + std::to_string(low) + ", " + std::to_string(high) + "], using " +
                     std::to_string(out));
        return;
    }
    out = v;
}

} // namespace

const std::vector<std::string>& PhysicsMaterial::ResourceExtensions() {
    static const std::vector<std::string> extensions{".json"};
    return extensions;
}

std::shared_ptr<PhysicsMaterial> ResourceLoader<PhysicsMaterial>::Load(std::string_view path) {
    auto text = Resources::LoadText(path, PhysicsMaterial::ResourceExtensions());
    if (!text) {
        Log::Warning("@PhysicsMaterial->Load no material at \"" + std::string(path) + "\"");
        return nullptr;
    }
    auto material = Parse(*text, path);
    if (material) material->path = std::string(path);
    return material;
}

std::shared_ptr<PhysicsMaterial> ResourceLoader<PhysicsMaterial>::Parse(std::string_view text,
                                                                       std::string_view where) {
    std::string why;
    auto doc = JsonText::Parse(text, &why);
    if (!doc || !doc->is_object()) {
        // `why` is added only when parsing failed; valid JSON of another kind, such as an array,
        // has no parse error to show.
        Log::Warning("@PhysicsMaterial->Load " + std::string(where) + " is not a JSON object" +
                     (doc ? "" : " (" + why + ")"));
        return nullptr;
    }
    auto material = std::make_shared<PhysicsMaterial>();
    material->path = std::string(where);
    ReadValue(*doc, "dynamicFriction", 0.0f, 100.0f, where, material->dynamicFriction);
    ReadValue(*doc, "staticFriction", 0.0f, 100.0f, where, material->staticFriction);
    ReadValue(*doc, "bounciness", 0.0f, 1.0f, where, material->bounciness);
    return material;
}

} // namespace eng
