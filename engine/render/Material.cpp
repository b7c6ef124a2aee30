/*
 * Turns material JSON into typed properties and shares the result at two levels. Shared hands out
 * one live material per path through weak references; on a miss it calls ResourceLoader::Load,
 * which keeps problem-free parses by path and text and returns an independent copy each time.
 * FromJson fills the variant map, and the typed getters read it back through Find. Both caches are
 * plain static maps, so loads must not run on several threads at once.
 */
#include "engine/render/Material.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/JsonText.h"
#include "engine/resources/Resources.h"

namespace eng {

namespace {

// Numbers are taken as they are, neither clamped nor scaled: [1, 0.5, 0] gives (1, 0.5, 0, 1). On
// false `out` is left untouched.
bool ReadColor(const nlohmann::json& j, glm::vec4& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& c : j)
        if (!c.is_number()) return false;
    out = glm::vec4(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
    return true;
}

} // namespace

const std::vector<std::string>& Material::ResourceExtensions() {
    static const std::vector<std::string> extensions{".json"};
    return extensions;
}

std::shared_ptr<Material> Material::FromJson(const nlohmann::json& doc, std::string_view path) {
    if (!doc.is_object()) {
        Log::Warning(fmt::format("Material {}: expected a JSON object", path));
        return nullptr;
    }
    // Starting from "Standard" means a missing or mistyped shader needs no further handling.
    auto material = std::make_shared<Material>(std::string(path), "Standard");
    if (auto it = doc.find("shader"); it != doc.end()) {
        if (it->is_string())
            material->_shader = it->get<std::string>();
        else
            Log::Warning(fmt::format("Material {}: \"shader\" is not a string; using Standard", path));
    }
    // No "properties" at all is allowed and not logged, so Load can still keep such a parse.
    auto props = doc.find("properties");
    if (props == doc.end()) return material;
    if (!props->is_object()) {
        Log::Warning(fmt::format("Material {}: \"properties\" is not an object; it has none", path));
        return material;
    }
    for (auto& [name, value] : props->items()) {
        // Left unset here; it is read only after ReadColor has returned true and filled it.
        glm::vec4 color;
        if (value.is_number())
            material->_properties[name] = value.get<float>();
        else if (value.is_string())
            material->_properties[name] = value.get<std::string>();
        else if (ReadColor(value, color))
            material->_properties[name] = color;
        else
            Log::Warning(fmt::format("Material {}: property \"{}\" is neither a number, a texture path nor "
                                     "an [r, g, b(, a)] colour; it is left out",
                                     path, name));
    }
    return material;
}

std::shared_ptr<Material> ResourceLoader<Material>::Load(std::string_view path) {
    auto text = Resources::LoadText(path, Material::ResourceExtensions());
    if (!text) {
        Log::Warning(fmt::format("Material {}: no such file", path));
        return nullptr;
    }
    // Each race loads the racers' materials again: a material file's parse is kept per path and
    // copied while its text is unchanged. A file with problems is parsed (and logged) anew.
    struct Parsed {
        std::string text;
        std::shared_ptr<const Material> material;
    };
    static std::map<std::string, Parsed, std::less<>> parsed;
    // The caller gets a copy, so changing its material cannot alter the kept parse.
    if (auto it = parsed.find(path); it != parsed.end() && it->second.text == *text)
        return std::make_shared<Material>(*it->second.material);
    int warnings = 0;
    // FromJson returns a material even when it left a property out, so a non-null result does not
    // prove a clean parse. Counting the warnings logged meanwhile does.
    const int counter = Log::AddReceiver([&](LogLevel level, const std::string&) {
        if (level >= LogLevel::Warning) ++warnings;
    });
    std::shared_ptr<Material> material;
    std::string why;
    auto doc = JsonText::Parse(*text, &why);
    if (!doc)
        Log::Warning(fmt::format("Material {}: not valid JSON at {}", path, why));
    else
        material = Material::FromJson(*doc, path);
    // The receiver refers to the local `warnings`, so it must be gone before this function
    // returns.
    Log::RemoveReceiver(counter);
    // A second copy is kept, because `material` itself goes to the caller, who may change it.
    if (material && warnings == 0)
        parsed[std::string(path)] = {std::move(*text), std::make_shared<const Material>(*material)};
    else
        parsed.erase(std::string(path));
    return material;
}

std::shared_ptr<Material> Material::Shared(std::string_view path) {
    // Weak entries: a theme's materials go away with the last renderer using them.
    static std::map<std::string, std::weak_ptr<Material>, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end())
        if (auto alive = it->second.lock()) return alive;
    auto loaded = ResourceLoader<Material>::Load(path);
    // A failed load is not remembered, so the next call tries, and logs, again. An expired entry
    // is overwritten in place.
    if (loaded) cache[std::string(path)] = loaded;
    return loaded;
}

// A missing name and a value of another type both give null, which the getters turn into their
// defaults. For a property stored as a float, HasProperty is true while GetColor returns zeros.
template <class T> const T* Material::Find(std::string_view name) const {
    auto it = _properties.find(name);
    return it == _properties.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Material::HasProperty(std::string_view name) const { return _properties.find(name) != _properties.end(); }

glm::vec4 Material::GetColor(std::string_view name) const {
    const auto* v = Find<glm::vec4>(name);
    return v ? *v : glm::vec4(0.0f);
}

// Assigning replaces the stored type too: after SetColor on a float property, GetFloat returns 0.
void Material::SetColor(std::string_view name, glm::vec4 color) { _properties[std::string(name)] = color; }

float Material::GetFloat(std::string_view name) const {
    const auto* v = Find<float>(name);
    return v ? *v : 0.0f;
}

void Material::SetFloat(std::string_view name, float value) { _properties[std::string(name)] = value; }

std::string Material::GetTexture(std::string_view name) const {
    const auto* v = Find<std::string>(name);
    return v ? *v : std::string();
}

void Material::SetTexture(std::string_view name, std::string texture) {
    _properties[std::string(name)] = std::move(texture);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    if (&other == this) return;
    for (auto& [name, value] : other._properties) _properties[name] = value;
}

// The copy keeps the path but is not entered in Shared's cache, so changes to it reach no other
// holder.
std::shared_ptr<Material> Material::Clone() const { return std::make_shared<Material>(*this); }

} // namespace eng
