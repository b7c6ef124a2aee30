#pragma once
// A scene object: a name, an active flag, a Transform, its components and its children, all
// owned by it. Roots belong to a scene (SceneManager). Raw pointers are good for the current
// frame only; keep Handle<GameObject> across frames.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

namespace eng {

class ComponentType;
class Scene;

enum class ContactKind { TriggerEnter, TriggerExit, CollisionEnter };

class GameObject final : public Object {
public:
    // A new empty object: the last child of `parent`, or a root of the active scene.
    // Null (with a warning) when `parent` is destroyed.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Names from the root down, "Root/Child/Leaf"; for log lines.
    std::string Path() const;

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    GameObject* Parent() const { return _parent; }
    GameObject* Root();
    // The scene its root belongs to; null while a template is still being built.
    Scene* GetScene() const;
    // Appends this object to `parent`'s children (or makes it a root of its scene when
    // null). With worldPositionStays the world position, rotation and scale are kept,
    // otherwise the local ones. False (logged) for a destroyed parent or a cycle.
    bool SetParent(GameObject* parent, bool worldPositionStays = true);
    bool IsChildOf(const GameObject& ancestor) const;

    // Destroyed children keep their place until the end of the frame (IsDestroyed tells),
    // so a loop that destroys Child(i) visits every child; the Find and GetComponent
    // lookups skip them.
    size_t ChildCount() const { return _children.size(); }
    GameObject* Child(size_t index) const {
        return index < _children.size() ? _children[index].get() : nullptr;
    }
    size_t SiblingIndex() const;
    // First direct child of that name, or null.
    GameObject* FindChild(std::string_view name) const;
    // The object at "A/B/C" below this one (first match at each level), or null.
    GameObject* Find(std::string_view path) const;

    template <class T> T* AddComponent();
    // By registered type name; null (logged) when the name is unknown.
    Component* AddComponent(std::string_view typeName);
    Component* AddComponent(const ComponentType& type);

    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    // This object and its descendants, depth first in child order. Inactive objects are
    // skipped unless includeInactive; disabled components are included either way.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;

    // Destroyed components keep their place until the end of the frame, like children.
    size_t ComponentCount() const { return _components.size(); }
    Component* ComponentAt(size_t index) const {
        return index < _components.size() ? _components[index].get() : nullptr;
    }

    // Contact callbacks to every running component of this object; for the physics layer.
    void SendContact(ContactKind kind, Component* other);

private:
    friend class Lifecycle;

    explicit GameObject(std::string name);
    Component* AddComponent(std::unique_ptr<Component> component);
    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const;

    std::string _name;
    Transform _transform;
    GameObject* _parent = nullptr;
    Scene* _scene = nullptr; // roots only
    std::vector<std::unique_ptr<Component>> _components;
    std::vector<std::unique_ptr<GameObject>> _children;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    // Set when its components have had their Awake pass and their OnEnable pass; objects of
    // a template being instantiated have neither until the whole tree is built.
    bool _awakePassed = false;
    bool _enablePassed = false;
    // Lifecycle's note that no component in this subtree has a frame hook of its own; cleared
    // up the parents when a component or child is added below.
    bool _hookless = false;
};

// Destroys at the end of the frame, children and components with it (OnDisable, then
// OnDestroy). From now on handles to it read null and it gets no more frame hooks.
void Destroy(GameObject* object);
void Destroy(Component* component);

template <class T> T* GameObject::AddComponent() {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
}

template <class T> T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T> void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !_activeInHierarchy)) return;
    for (auto& c : _components)
        if (!c->IsDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& child : _children) child->CollectInChildren(out, includeInactive);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (IsDestroyed() || (!includeInactive && !_activeInHierarchy)) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    out.clear();
    CollectInChildren(out, includeInactive);
}

template <class T> T* Component::GetComponent() const {
    return _gameObject->GetComponent<T>();
}

template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace eng
