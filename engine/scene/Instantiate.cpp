#include "engine/scene/Instantiate.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

struct Built {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> nodes;
};

// Objects, components and field values, with no hook called and nothing in a scene yet.
Built Build(const Template& tpl) {
    auto& life = Lifecycle::Main();
    const auto& nodes = tpl.Nodes();
    Built built;
    built.nodes.resize(nodes.size());
    std::vector<std::vector<Component*>> components(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const Template::Node& node = nodes[i];
        auto object = Lifecycle::NewDetached(node.name);
        Lifecycle::SetActiveSelfQuiet(*object, node.active);
        Transform& t = object->GetTransform();
        t.SetLocalPosition(node.position);
        t.SetLocalRotation(node.rotation);
        t.SetLocalScale(node.scale);
        for (auto& def : node.components) {
            Component* c = Lifecycle::AddDetached(*object, def.type->Create());
            Lifecycle::SetEnabledQuiet(*c, def.enabled);
            components[i].push_back(c);
        }
        built.nodes[i] = object.get();
        if (node.parent < 0)
            built.roots.push_back(std::move(object));
        else
            life.AttachChild(*built.nodes[node.parent], std::move(object));
    }
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t k = 0; k < nodes[i].components.size(); ++k) {
            const auto& def = nodes[i].components[k];
            for (auto& field : def.fields) {
                const FieldInfo& info = def.type->Fields()[field.index];
                try {
                    info.apply(*components[i][k], field.value, built.nodes);
                } catch (const std::exception& e) {
                    Log::Exception("@Instantiate " + tpl.Path() + ": object \"" + nodes[i].path +
                                   "\", field \"" + def.type->Name() + "." + info.name + "\": " + e.what());
                }
            }
        }
    }
    return built;
}

std::vector<GameObject*> Place(Built built, Scene* scene, GameObject* parent, const glm::vec3* position,
                               const glm::quat* rotation) {
    auto& life = Lifecycle::Main();
    std::vector<GameObject*> roots;
    for (auto& owned : built.roots) {
        GameObject* root = owned.get();
        if (parent)
            life.AttachChild(*parent, std::move(owned));
        else
            life.AttachRoot(*scene, std::move(owned));
        if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
        life.RefreshActive(*root);
        roots.push_back(root);
    }
    life.Awaken(roots);
    return roots;
}

GameObject* InstantiateUnder(const Template& tpl, GameObject* parent, const glm::vec3* position,
                             const glm::quat* rotation) {
    if (parent && parent->IsDestroyed()) {
        Log::Warning("@Instantiate " + tpl.Path() + ": the parent \"" + parent->Path() + "\" is destroyed");
        return nullptr;
    }
    auto roots = Place(Build(tpl), &SceneManager::Main().ActiveScene(), parent, position, rotation);
    return roots.empty() ? nullptr : roots.front();
}

} // namespace

GameObject* Instantiate(const Template& tpl, GameObject* parent) {
    return InstantiateUnder(tpl, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent) {
    return InstantiateUnder(tpl, parent, &position, &rotation);
}

namespace detail {

std::vector<GameObject*> InstantiateRoots(const Template& tpl, Scene& scene) {
    return Place(Build(tpl), &scene, nullptr, nullptr, nullptr);
}

} // namespace detail
} // namespace eng
