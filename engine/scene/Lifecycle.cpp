/*
 * Moves objects in and out of the tree, drives component hooks from Awake to OnDestroy, and runs
 * the per-frame walks. Hooks follow from state flags: a change of active or enabled state ends in
 * RefreshRunning, which compares old and new running state and queues Start when needed. The walks
 * read cached flat lists that are rebuilt when the tree has been marked as changed. Destroying
 * only marks and queues; ProcessDestroyed later notifies and frees, and it refuses to run while a
 * walk is in progress because the lists hold raw pointers.
 */
#include "engine/scene/Lifecycle.h"

#include <algorithm>
#include <exception>
#include <typeinfo>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// A hook that throws is reported and the frame goes on: bad game code must not stop the loop.
template <class F> void Call(Component& component, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const GameObject* owner = component.GetGameObject();
        Log::Exception(fmt::format("@Lifecycle->{} {} on \"{}\": {}", hook,
                                   ComponentRegistry::Main().NameOf(typeid(component)),
                                   owner ? owner->Path() : "", e.what()));
    }
}

} // namespace

Lifecycle& Lifecycle::Main() {
    // Never destroyed, like the scenes it walks.
    static Lifecycle* lifecycle = new Lifecycle;
    return *lifecycle;
}

std::unique_ptr<GameObject> Lifecycle::NewDetached(std::string name) {
    // The constructor is private and open to this class as a friend, so std::make_unique could not
    // call it.
    return std::unique_ptr<GameObject>(new GameObject(std::move(name)));
}

Component* Lifecycle::AddDetached(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = &object;
    object._components.push_back(std::move(component));
    // Without this, CollectHooks would skip the subtree on its cached flag and the new component
    // would get no frame hooks.
    ClearHookless(&object);
    return raw;
}

void Lifecycle::AttachChild(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->_parent = &parent;
    child->_scene = nullptr;
    child->GetTransform().NoteParentChanged();
    parent._children.push_back(std::move(child));
    ClearHookless(&parent);
    MarkHierarchyChanged();
}

void Lifecycle::AttachRoot(Scene& scene, std::unique_ptr<GameObject> root) {
    root->_parent = nullptr;
    root->_scene = &scene;
    root->GetTransform().NoteParentChanged();
    scene._roots.push_back(std::move(root));
    MarkHierarchyChanged();
}

// The object must have a parent or a scene, since one of them supplies the list to search. The
// caller receives ownership; dropping the result deletes the object with everything below it.
std::unique_ptr<GameObject> Lifecycle::Detach(GameObject& object) {
    auto& siblings = object._parent ? object._parent->_children : object._scene->_roots;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    // Moved out before the erase, which would otherwise delete the object along with its slot.
    std::unique_ptr<GameObject> owned = std::move(*it);
    siblings.erase(it);
    object._parent = nullptr;
    object._scene = nullptr;
    object.GetTransform().NoteParentChanged();
    MarkHierarchyChanged();
    return owned;
}

// ---------------------------------------------------------------- lifecycle

void Lifecycle::Awaken(std::span<GameObject* const> roots) {
    // Two full passes, so no OnEnable runs before the Awake pass has gone through all the roots.
    for (GameObject* root : roots) AwakePass(*root);
    for (GameObject* root : roots) EnablePass(*root);
}

// Neither the active nor the enabled flag is checked: inactive objects and disabled components get
// Awake too.
void Lifecycle::AwakePass(GameObject& object) {
    if (object.IsDestroyed()) return;
    object._awakePassed = true;
    // Indexes, not iterators: an Awake may add components or children.
    for (size_t i = 0; i < object._components.size(); ++i) AwakeComponent(*object._components[i]);
    for (size_t i = 0; i < object._children.size(); ++i) AwakePass(*object._children[i]);
}

void Lifecycle::EnablePass(GameObject& object) {
    if (object.IsDestroyed()) return;
    object._enablePassed = true;
    for (size_t i = 0; i < object._components.size(); ++i) RefreshRunning(*object._components[i]);
    for (size_t i = 0; i < object._children.size(); ++i) EnablePass(*object._children[i]);
}

void Lifecycle::AwakeComponent(Component& component) {
    if (component._awoken || component.IsDestroyed()) return;
    // Set before the call, so an Awake that throws or leads back here is not run a second time.
    component._awoken = true;
    Call(component, "Awake", [&] { component.Awake(); });
}

void Lifecycle::RefreshRunning(Component& component) {
    // A destroyed component keeps its state until the end of the frame, where it gets
    // OnDisable and OnDestroy together.
    if (component.IsDestroyed()) return;
    const GameObject& object = *component._gameObject;
    // All four must hold. An enabled, awoken component under an inactive parent is not running;
    // when the parent is activated, RefreshActive comes here again and OnEnable is called once.
    const bool running =
        component._awoken && object._enablePassed && component._enabled && object._activeInHierarchy;
    if (running == component._running) return;
    // Stored before the hook: if OnEnable disables its own component, the nested call sees it as
    // running and sends the matching OnDisable.
    component._running = running;
    if (running) {
        // The flag prevents double entries: enabling, disabling and enabling again before
        // RunStarts leaves one entry in the queue.
        if (!component._started && !component._startQueued) {
            component._startQueued = true;
            _pendingStarts.push_back(&component);
        }
        Call(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Lifecycle::RefreshActive(GameObject& object) {
    if (object.IsDestroyed()) return;
    // The parent's flag must already be up to date, which is why the recursion goes from the top
    // down. A root counts as active only while it belongs to a scene.
    const bool parentActive = object._parent ? object._parent->_activeInHierarchy : object._scene != nullptr;
    const bool active = parentActive && object._activeSelf;
    // Children depend on this object only through this flag, so if it has not changed, nothing
    // below can have changed either.
    if (active == object._activeInHierarchy) return;
    object._activeInHierarchy = active;
    // Each step reads the live flags again, so a hook that flips them meanwhile is honoured.
    for (size_t i = 0; i < object._components.size(); ++i) RefreshRunning(*object._components[i]);
    for (size_t i = 0; i < object._children.size(); ++i) RefreshActive(*object._children[i]);
}

// ---------------------------------------------------------------- destruction

void Lifecycle::MarkSubtreeDestroyed(GameObject& object) {
    object.MarkDestroyed();
    for (auto& c : object._components) c->MarkDestroyed();
    for (auto& child : object._children) MarkSubtreeDestroyed(*child);
}

void Lifecycle::Destroy(GameObject& object) {
    if (object.IsDestroyed()) return;
    MarkSubtreeDestroyed(object);
    // Only the top of the subtree is queued. Its descendants are marked by now, so a later Destroy
    // on one of them returns early and cannot queue it behind an ancestor that frees it.
    _destroyQueue.push_back(&object);
}

void Lifecycle::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    _destroyQueue.push_back(&component);
}

void Lifecycle::NotifyDestroy(Component& component) {
    if (component._running) {
        component._running = false;
        Call(component, "OnDisable", [&] { component.OnDisable(); });
    }
    // A component that never had Awake gets no OnDestroy either.
    if (component._awoken && !component._destroyNotified) {
        component._destroyNotified = true;
        Call(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
}

void Lifecycle::NotifyDestroy(GameObject& object) {
    // The tree cannot change under us: destroyed objects take no children, components or
    // new parents.
    _subtree.clear();
    _subtree.push_back(&object);
    // Indexed because the list grows while it is read. For R with children A and B, and A1 under
    // A, it becomes R, A, B, A1.
    for (size_t i = 0; i < _subtree.size(); ++i)
        for (auto& child : _subtree[i]->_children) _subtree.push_back(child.get());
    // The whole subtree gets OnDisable before the first OnDestroy. With _running cleared here, the
    // component overload below only has its OnDestroy part left to do.
    for (GameObject* o : _subtree)
        for (auto& c : o->_components)
            if (c->_running) {
                c->_running = false;
                Call(*c, "OnDisable", [&] { c->OnDisable(); });
            }
    for (GameObject* o : _subtree)
        for (auto& c : o->_components) NotifyDestroy(*c);
}

void Lifecycle::Free(GameObject& object) {
    if (object._parent || object._scene) Detach(object); // the returned owner frees it
}

void Lifecycle::Free(Component& component) {
    // The owner is still alive here: had it been destroyed first, this component would have been
    // marked with it and never queued on its own.
    auto& list = component._gameObject->_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Lifecycle::ProcessDestroyed() {
    // A walk still holds raw pointers to what would be freed, and a nested call would handle the
    // same queue twice. In both cases the entries stay queued.
    if (_walkDepth > 0 || _processingDestroyed || _destroyQueue.empty()) return;
    _processingDestroyed = true;
    // OnDestroy may destroy more; those are appended and handled in this same pass.
    for (size_t i = 0; i < _destroyQueue.size(); ++i) {
        Object* target = _destroyQueue[i];
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            NotifyDestroy(*object);
            Free(*object);
        } else {
            // Only the two Destroy overloads fill the queue, so what is not a GameObject is a
            // Component.
            auto* component = static_cast<Component*>(target);
            NotifyDestroy(*component);
            Free(*component);
        }
    }
    _destroyQueue.clear();
    // The cached lists may still point at freed components; marking them makes the next walk
    // rebuild them before reading. Free for a single component does not do this itself.
    MarkHierarchyChanged();
    _processingDestroyed = false;
}

// Only drops pointers and frees nothing, so objects still waiting in the destroy queue would never
// be released by it.
void Lifecycle::Reset() {
    _destroyQueue.clear();
    _pendingStarts.clear();
    _startBatch.clear();
    _order.clear();
    _fixedUpdateOrder.clear();
    _updateOrder.clear();
    _lateUpdateOrder.clear();
    MarkHierarchyChanged();
}

// ---------------------------------------------------------------- frame walks

void Lifecycle::ClearHookless(GameObject* object) {
    // A subtree without hooks has only such subtrees below it, so the first parent that
    // has hooks ends the climb.
    for (; object && object->_hookless; object = object->_parent) object->_hookless = false;
}

void Lifecycle::CollectOrder(GameObject& object) {
    // An object's own components come before those of its children, and siblings keep their order.
    // This is the order in which broadcasts arrive.
    for (auto& c : object._components) _order.push_back(c.get());
    for (auto& child : object._children) CollectOrder(*child);
}

bool Lifecycle::CollectHooks(GameObject& object) {
    // Hooks only ever become known as the default ones, so a subtree found without any
    // stays so until something is added to it.
    if (object._hookless) return true;
    constexpr unsigned char all =
        Component::kDefaultFixedUpdate | Component::kDefaultUpdate | Component::kDefaultLateUpdate;
    bool hookless = true;
    for (auto& component : object._components) {
        Component* c = component.get();
        const unsigned char defaults = c->_defaultHooks;
        // A set bit means the hook is known to be the default. A clear bit only means it is not
        // known yet, so the component is listed and WalkFrameHook may drop it later.
        if (!(defaults & Component::kDefaultFixedUpdate)) _fixedUpdateOrder.push_back(c);
        if (!(defaults & Component::kDefaultUpdate)) _updateOrder.push_back(c);
        if (!(defaults & Component::kDefaultLateUpdate)) _lateUpdateOrder.push_back(c);
        // One possible hook is enough: a component with only the Update bit clear goes into the
        // update list alone, yet keeps this object and its parents from being skipped.
        hookless = hookless && (defaults & all) == all;
    }
    // The recursive call must stand left of &&. The other way round, the first subtree with hooks
    // would stop the remaining children from being collected.
    for (auto& child : object._children) hookless = CollectHooks(*child) && hookless;
    object._hookless = hookless;
    return hookless;
}

void Lifecycle::RebuildOrder() {
    _fixedUpdateOrder.clear();
    _updateOrder.clear();
    _lateUpdateOrder.clear();
    auto& scenes = SceneManager::Main();
    // Inactive and disabled components are collected too, because the walks test _running
    // themselves. Switching objects on and off therefore needs no rebuild.
    for (Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()})
        for (auto& root : scene->_roots) CollectHooks(*root);
    _orderDirty = false;
}

void Lifecycle::RebuildBroadcastOrder() {
    _order.clear();
    auto& scenes = SceneManager::Main();
    for (Scene* scene : {&scenes.PersistentScene(), &scenes.ActiveScene()})
        for (auto& root : scene->_roots) CollectOrder(*root);
    _broadcastDirty = false;
}

template <class Hook> void Lifecycle::Walk(bool startedOnly, Hook&& hook) {
    // The list is a snapshot: nothing in it is freed before ProcessDestroyed, which does not
    // run during a walk; objects made during the walk join the next one.
    if (_broadcastDirty && _walkDepth == 0) RebuildBroadcastOrder();
    ++_walkDepth;
    const size_t count = _order.size();
    for (size_t i = 0; i < count; ++i) {
        Component& c = *_order[i];
        // Checked at the moment of the call, so a component that an earlier hook in this walk
        // disabled or destroyed is passed over.
        if (c._running && !c.IsDestroyed() && (c._started || !startedOnly)) hook(c);
    }
    --_walkDepth;
}

template <class Hook>
void Lifecycle::WalkFrameHook(std::vector<Component*>& order, unsigned char defaultBit, Hook&& hook) {
    if (_orderDirty && _walkDepth == 0) RebuildOrder();
    ++_walkDepth;
    const size_t count = order.size();
    bool anyDefault = false;
    for (size_t i = 0; i < count; ++i) {
        Component& c = *order[i];
        if (c._running && !c.IsDestroyed() && c._started) {
            hook(c);
            // Read after the hook, because running it is what can reveal it as the default one.
            anyDefault = anyDefault || (c._defaultHooks & defaultBit);
        }
    }
    --_walkDepth;
    // Drop the ones just found to do nothing; a rebuild meanwhile has left them out already.
    if (anyDefault && _walkDepth == 0 && !_orderDirty)
        std::erase_if(order, [defaultBit](const Component* c) { return (c->_defaultHooks & defaultBit) != 0; });
}

void Lifecycle::RunStarts() {
    if (_runningStarts || _pendingStarts.empty()) return;
    _runningStarts = true;
    // A Start queued by one of these hooks lands in _pendingStarts and waits for the next call, so
    // components that keep enabling others cannot hold up the frame here.
    _startBatch.swap(_pendingStarts);
    for (auto& handle : _startBatch) {
        // The queue keeps handles, so a component destroyed since it was queued reads null and is
        // skipped.
        Component* c = handle.Get();
        if (!c) continue;
        c->_startQueued = false; // queued again by its next OnEnable if it is not running now
        if (c->_running && !c->_started) {
            // Set before the call: a Start that throws is not repeated, and the frame hooks begin
            // all the same.
            c->_started = true;
            Call(*c, "Start", [c] { c->Start(); });
        }
    }
    _startBatch.clear();
    _runningStarts = false;
}

void Lifecycle::RunFixedUpdate() {
    // List, bit and hook must belong together. With another hook's bit, the walk would drop
    // components that still need this call.
    WalkFrameHook(_fixedUpdateOrder, Component::kDefaultFixedUpdate,
                  [](Component& c) { Call(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
}

void Lifecycle::RunUpdate() {
    WalkFrameHook(_updateOrder, Component::kDefaultUpdate,
                  [](Component& c) { Call(c, "Update", [&] { c.Update(); }); });
}

void Lifecycle::RunLateUpdate() {
    WalkFrameHook(_lateUpdateOrder, Component::kDefaultLateUpdate,
                  [](Component& c) { Call(c, "LateUpdate", [&] { c.LateUpdate(); }); });
}

void Lifecycle::BroadcastApplicationPause(bool paused) {
    // false also reaches components that are running but have not had their Start yet, unlike the
    // frame hooks.
    Walk(false,
         [paused](Component& c) { Call(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Lifecycle::BroadcastApplicationFocus(bool focused) {
    Walk(false,
         [focused](Component& c) { Call(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Lifecycle::BroadcastApplicationQuit() {
    Walk(false, [](Component& c) { Call(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
}

void Lifecycle::SendContact(GameObject& object, ContactKind kind, Component* other) {
    if (object.IsDestroyed()) return;
    // Counts as a walk, so a hook may destroy this object or its components without their memory
    // going away under the loop.
    ++_walkDepth;
    // The size is read again each round, so a component added by a contact hook gets the same
    // contact if it is already running.
    for (size_t i = 0; i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!c._running || c.IsDestroyed()) continue;
        switch (kind) {
        case ContactKind::TriggerEnter:
            Call(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
            break;
        case ContactKind::TriggerExit:
            Call(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
            break;
        case ContactKind::CollisionEnter:
            Call(c, "OnCollisionEnter", [&] { c.OnCollisionEnter(other); });
            break;
        }
    }
    --_walkDepth;
}

} // namespace eng
