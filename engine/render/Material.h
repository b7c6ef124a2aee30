#pragma once
// A material: a shader name and named properties (colours, floats, texture paths), read from
// "Material/<colour>/<name>.json". Renderers share the loaded one; a renderer that changes
// its material works on its own copy (MeshRenderer::GetMaterial).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/resources/ResourceLoader.h"

namespace eng {

class Material {
public:
    using Value = std::variant<glm::vec4, float, std::string>;

    Material() = default;
    Material(std::string path, std::string shader) : _path(std::move(path)), _shader(std::move(shader)) {}

    static const std::vector<std::string>& ResourceExtensions();
    // Reads the JSON form; a bad property is logged (naming `path`) and left out, a bad
    // document gives null.
    static std::shared_ptr<Material> FromJson(const nlohmann::json& doc, std::string_view path);
    // The loaded material of `path`, shared while anyone holds it, so renderers of one
    // template draw with one material; null (logged) when it cannot be loaded.
    static std::shared_ptr<Material> Shared(std::string_view path);

    const std::string& Path() const { return _path; }
    const std::string& Shader() const { return _shader; }
    void SetShader(std::string shader) { _shader = std::move(shader); }

    bool HasProperty(std::string_view name) const;
    // Missing (or of another type): transparent black, 0, and "".
    glm::vec4 GetColor(std::string_view name) const;
    void SetColor(std::string_view name, glm::vec4 color);
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    std::string GetTexture(std::string_view name) const;
    void SetTexture(std::string_view name, std::string texture);
    const std::map<std::string, Value, std::less<>>& Properties() const { return _properties; }

    // Every property value of `other` (added or overwritten); the shader stays ours.
    void CopyPropertiesFromMaterial(const Material& other);
    std::shared_ptr<Material> Clone() const;

private:
    template <class T> const T* Find(std::string_view name) const;

    std::string _path;
    std::string _shader;
    std::map<std::string, Value, std::less<>> _properties;
};

template <>
struct ResourceLoader<Material> {
    // A fresh material every call; null (logged) when missing or not a material.
    static std::shared_ptr<Material> Load(std::string_view path);
};

} // namespace eng
