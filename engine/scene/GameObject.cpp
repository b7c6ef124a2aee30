/*
 * Checks requests on the object tree and passes the accepted ones to Lifecycle, which does the
 * attaching, detaching, waking and destroying. Ownership runs downwards through unique_ptr, while
 * parent pointers lead back up. The scene is found by climbing to the root, since that is the
 * object whose scene pointer is read. Changes keep one order: first the tree or the flag changes,
 * then RefreshActive or RefreshRunning brings the running state into line with it.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {

GameObject::GameObject(std::string name) : _name(std::move(name)), _transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    if (parent && parent->IsDestroyed()) {
        Log::Warning("@GameObject->Create \"" + name + "\": the parent \"" + parent->Path() +
                     "\" is destroyed");
        return nullptr;
    }
    auto& life = Lifecycle::Main();
    auto owned = Lifecycle::NewDetached(std::move(name));
    GameObject* object = owned.get();
    // Marks the wake and enable passes as already done, so components added to this object later
    // are woken and started at once by AddComponent.
    object->_awakePassed = object->_enablePassed = true;
    if (parent)
        life.AttachChild(*parent, std::move(owned));
    else
        life.AttachRoot(SceneManager::Main().ActiveScene(), std::move(owned));
    life.RefreshActive(*object);
    return object;
}

std::string GameObject::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active || IsDestroyed()) return;
    _activeSelf = active;
    Lifecycle::Main().RefreshActive(*this);
}

GameObject* GameObject::Root() {
    GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o;
}

Scene* GameObject::GetScene() const {
    const GameObject* o = this;
    while (o->_parent) o = o->_parent;
    return o->_scene;
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = _parent; o; o = o->_parent)
        if (o == &ancestor) return true;
    return false;
}

bool GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (IsDestroyed()) return false;
    // Already in place. A null parent counts only for an object that is a scene root; a detached
    // one also has no parent, and goes on to the scene check below.
    if (parent == _parent && (parent || _scene)) return true;
    if (parent && parent->IsDestroyed()) {
        Log::Warning("@GameObject->SetParent \"" + Path() + "\": the parent \"" + parent->Path() +
                     "\" is destroyed");
        return false;
    }
    // Moving an object below its own descendant would cut the pair off from the scene in a loop,
    // and the climbs to the root would never end.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("@GameObject->SetParent \"" + Path() + "\" cannot go below itself (\"" + parent->Path() +
                   "\")");
        return false;
    }
    // Must be read before Detach, because the scene is reached through the present ancestors.
    Scene* scene = GetScene();
    if (!scene) return false; // a template still being built stays as it is
    // The world pose depends on the old parents, so it is taken while the object is still attached
    // to them.
    const glm::vec3 position = _transform.Position();
    const glm::quat rotation = _transform.Rotation();
    const glm::vec3 scale = _transform.LossyScale();

    auto& life = Lifecycle::Main();
    // The tree's owning pointer is held here between the two steps, so the object survives leaving
    // its old parent.
    auto owned = life.Detach(*this);
    if (parent)
        life.AttachChild(*parent, std::move(owned));
    else
        life.AttachRoot(*scene, std::move(owned));

    if (worldPositionStays) {
        const glm::vec3 parentScale = parent ? parent->_transform.LossyScale() : glm::vec3(1.0f);
        // World scale becomes local scale by dividing by the new parent's: 2 under a parent of 4
        // gives 0.5. On an axis where the parent's scale is 0 there is no answer, so the world
        // value is kept.
        auto divide = [](float a, float b) { return b == 0.0f ? a : a / b; };
        _transform.SetPositionAndRotation(position, rotation);
        _transform.SetLocalScale(
            {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)});
    }
    // The new ancestors may differ in being active, so the whole move ends by settling what runs.
    life.RefreshActive(*this);
    return true;
}

size_t GameObject::SiblingIndex() const {
    if (_parent) {
        for (size_t i = 0; i < _parent->_children.size(); ++i)
            if (_parent->_children[i].get() == this) return i;
    } else if (_scene) {
        for (size_t i = 0; i < _scene->RootCount(); ++i)
            if (_scene->Root(i) == this) return i;
    }
    // Also the answer for an object that is in no list, so 0 does not prove that it is first.
    return 0;
}

GameObject* GameObject::FindChild(std::string_view name) const {
    // Destroyed children may still be in the list, so they are skipped; of several with the same
    // name the first wins.
    for (auto& child : _children)
        if (!child->IsDestroyed() && child->_name == name) return child.get();
    return nullptr;
}

GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* o = this;
    while (o && !path.empty()) {
        const size_t slash = path.find('/');
        // Takes one name per turn: "Body/Wheel" looks for "Body" here, then for "Wheel" below it.
        // Without a slash, substr(0, npos) is the whole remainder.
        o = o->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves the starting object and gives null, not the object itself.
    return o == this ? nullptr : const_cast<GameObject*>(o);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (IsDestroyed()) {
        Log::Warning("@GameObject->AddComponent \"" + Path() + "\" is destroyed");
        return nullptr;
    }
    auto& life = Lifecycle::Main();
    Component* raw = Lifecycle::AddDetached(*this, std::move(component));
    life.MarkHierarchyChanged();
    // On an object whose passes are still to come, the component is only attached and waits for
    // them. Awake comes before the refresh, so OnEnable does not run on a component that has not
    // been woken.
    if (_awakePassed) life.AwakeComponent(*raw);
    if (_enablePassed) life.RefreshRunning(*raw);
    return raw;
}

Component* GameObject::AddComponent(const ComponentType& type) {
    return AddComponent(type.Create());
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Main().Find(typeName);
    if (!type) {
        Log::Error("@GameObject->AddComponent \"" + Path() + "\": unknown component type \"" +
                   std::string(typeName) + "\"");
        return nullptr;
    }
    return AddComponent(*type);
}

void GameObject::SendContact(ContactKind kind, Component* other) {
    Lifecycle::Main().SendContact(*this, kind, other);
}

void Destroy(GameObject* object) {
    if (object) Lifecycle::Main().Destroy(*object);
}

void Destroy(Component* component) {
    if (component) Lifecycle::Main().Destroy(*component);
}

} // namespace eng
