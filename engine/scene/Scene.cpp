/*
 * Looks up a scene's root objects by position or by name, giving null when nothing fits.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/GameObject.h"

namespace eng {

Scene::Scene(std::string name) : _name(std::move(name)) {}

// Defined here because freeing the roots needs the complete GameObject type, which the header only
// declares.
Scene::~Scene() = default;

GameObject* Scene::Root(size_t index) const {
    return index < _roots.size() ? _roots[index].get() : nullptr;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto& root : _roots)
        if (!root->IsDestroyed() && root->Name() == name) return root.get();
    return nullptr;
}

} // namespace eng
