#pragma once
// Engine-internal: the one place that changes ownership in the object tree and calls the
// component hooks. GameObject, Instantiate, SceneManager and the frame loop go through it;
// game code does not include this header.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace eng {

class Scene;

class Lifecycle {
public:
    static Lifecycle& Main();

    // --- ownership (no hooks)
    // An object that is not yet part of any scene and whose components wait for Awaken.
    static std::unique_ptr<GameObject> NewDetached(std::string name);
    static Component* AddDetached(GameObject& object, std::unique_ptr<Component> component);
    static void SetActiveSelfQuiet(GameObject& object, bool active) { object._activeSelf = active; }
    static void SetEnabledQuiet(Component& component, bool enabled) { component._enabled = enabled; }
    void AttachChild(GameObject& parent, std::unique_ptr<GameObject> child);
    void AttachRoot(Scene& scene, std::unique_ptr<GameObject> root);
    std::unique_ptr<GameObject> Detach(GameObject& object);
    void MarkHierarchyChanged() { _orderDirty = _broadcastDirty = true; }

    // --- lifecycle
    // Awake for every component of the trees, then OnEnable for the running ones.
    void Awaken(std::span<GameObject* const> roots);
    void AwakeComponent(Component& component);
    // OnEnable or OnDisable when the component's running state has changed.
    void RefreshRunning(Component& component);
    // Recomputes active-in-hierarchy below `object` after SetActive or SetParent.
    void RefreshActive(GameObject& object);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // End of frame: OnDisable, OnDestroy, then the memory. Not while a hook walk runs.
    void ProcessDestroyed();
    size_t PendingDestroyCount() const { return _destroyQueue.size(); }

    // --- frame walks, in hierarchy order (kept scene first, then the active scene)
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    void BroadcastApplicationQuit();
    void SendContact(GameObject& object, ContactKind kind, Component* other);

    // A hook walk is running: nothing may be freed now.
    bool InWalk() const { return _walkDepth > 0; }
    // Forgets the queues; after everything has been unloaded.
    void Reset();

private:
    Lifecycle() = default;

    template <class Hook> void Walk(bool startedOnly, Hook&& hook);
    template <class Hook> void WalkFrameHook(std::vector<Component*>& order, unsigned char defaultBit, Hook&& hook);
    void RebuildOrder();
    void RebuildBroadcastOrder();
    void CollectOrder(GameObject& object);
    // Adds the subtree's components that have frame hooks; true when there are none.
    bool CollectHooks(GameObject& object);
    static void ClearHookless(GameObject* object);
    void AwakePass(GameObject& object);
    void EnablePass(GameObject& object);
    void MarkSubtreeDestroyed(GameObject& object);
    void NotifyDestroy(GameObject& object);
    void NotifyDestroy(Component& component);
    void Free(GameObject& object);
    void Free(Component& component);

    std::vector<Component*> _order; // every component in hierarchy order, for broadcasts
    // The same order without the components whose hook is the default one. Rebuilt when the
    // tree changed; subtrees known to have no hooks are skipped (a track has thousands of
    // objects, few with hooks).
    std::vector<Component*> _fixedUpdateOrder, _updateOrder, _lateUpdateOrder;
    bool _orderDirty = true;
    bool _broadcastDirty = true;
    int _walkDepth = 0;
    std::vector<Handle<Component>> _pendingStarts;
    std::vector<Handle<Component>> _startBatch;
    bool _runningStarts = false;
    std::vector<Object*> _destroyQueue; // a descendant always comes before its ancestor
    std::vector<GameObject*> _subtree;
    bool _processingDestroyed = false;
};

} // namespace eng
