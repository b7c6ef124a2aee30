/*
 * Copies a template's object tree in two steps. Build makes the objects detached from any scene
 * and then fills in their component fields; Place hands the roots to a parent or a scene, settles
 * position and active state, and only then lets Lifecycle run the hooks. Ownership travels inside
 * the Built value, while the plain pointers beside it serve for lookups.
 */
#include "engine/scene/Instantiate.h"

#include <exception>
#include <memory>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// The roots own the whole tree. nodes uses the same indexes as the template's nodes, so a parent
// index or an object reference finds its copy directly.
struct Built {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> nodes;
};

// The live object of `scene` that carries a component of exactly `type`, or null.
GameObject* FindCarrier(const Scene& scene, std::type_index type) {
    std::vector<GameObject*> open;
    for (size_t i = 0; i < scene.RootCount(); ++i) open.push_back(scene.Root(i));
    while (!open.empty()) {
        GameObject* object = open.back();
        open.pop_back();
        // Destroying an object marks its whole subtree, so the children need no look. Something
        // destroyed earlier in this frame does not block a new copy.
        if (object->IsDestroyed()) continue;
        for (size_t i = 0; i < object->ComponentCount(); ++i) {
            const Component* c = object->ComponentAt(i);
            if (!c->IsDestroyed() && std::type_index(typeid(*c)) == type) return object;
        }
        for (size_t i = 0; i < object->ChildCount(); ++i) open.push_back(object->Child(i));
    }
    return nullptr;
}

// Objects, components and field values, with no hook called and nothing in a scene yet.
// A component that may exist once per scene stays out when `scene` has one: a segment that
// carried the race controller would otherwise build a track in every segment, for ever.
Built Build(const Template& tpl, const Scene& scene) {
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
            if (def.type->OncePerScene())
                if (GameObject* carrier = FindCarrier(scene, def.type->Type())) {
                    Log::Error("@Instantiate " + tpl.Path() + ": object \"" + node.path +
                               "\": " + def.type->Name() + " may exist only once in a scene and \"" +
                               carrier->Path() + "\" has it; left out");
                    // The empty slot keeps index k in step with the node's component definitions;
                    // without it the field pass would pair values with the wrong component.
                    components[i].push_back(nullptr);
                    continue;
                }
            Component* c = Lifecycle::AddDetached(*object, def.type->Create());
            Lifecycle::SetEnabledQuiet(*c, def.enabled);
            components[i].push_back(c);
        }
        // Taken before the move below empties `object`. A parent must stand before its children in
        // the template: node 2 with parent 0 is attached to built.nodes[0], filled two rounds
        // earlier.
        built.nodes[i] = object.get();
        if (node.parent < 0)
            built.roots.push_back(std::move(object));
        else
            life.AttachChild(*built.nodes[node.parent], std::move(object));
    }
    // A second pass, because a field may refer to an object further down the list; by now
    // built.nodes is complete.
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (size_t k = 0; k < nodes[i].components.size(); ++k) {
            const auto& def = nodes[i].components[k];
            if (!components[i][k]) continue;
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

// position and rotation come as a pair: rotation is read whenever position is set.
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
        // After attaching, so that the world position is resolved against the new parent, and
        // before Awaken, so that Awake sees the final place.
        if (position) root->GetTransform().SetPositionAndRotation(*position, *rotation);
        // Runs no hook on the new tree: its components are not awoken yet, so this only settles
        // the active flags that EnablePass will use.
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
    Scene& scene = SceneManager::Main().ActiveScene();
    // The once-per-scene check must look at the scene the copy ends up in, which may not be the
    // active one. A parent without a scene falls back to the active scene.
    const Scene* target = parent ? parent->GetScene() : &scene;
    auto roots = Place(Build(tpl, target ? *target : scene), &scene, parent, position, rotation);
    // All roots of the template are placed, but the caller gets just the first; a template without
    // nodes gives null.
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
    return Place(Build(tpl, scene), &scene, nullptr, nullptr, nullptr);
}

} // namespace detail
} // namespace eng
