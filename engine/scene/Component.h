#pragma once
// The base of every behaviour attached to a scene object. The engine calls the hooks below
// at fixed moments (docs/frame-order.md); a component overrides the ones it needs.
//
// Keep constructors trivial (the template loader may build one to check a reference's type):
// do the work in Awake, which runs once the whole object tree exists and fields are set.
#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

namespace eng {

class GameObject;
class Transform;

class Component : public Object {
public:
    GameObject* GetGameObject() const { return _gameObject; }
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    // Calls OnEnable or OnDisable when the component starts or stops running.
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

protected:
    Component() = default;

    // Once, when the component is created (after its tree and fields are in place).
    virtual void Awake() {}
    // Each time it starts running (enabled on an active object), and when it stops.
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    // Once, before its first FixedUpdate or Update.
    virtual void Start() {}
    // The frame hooks below mark the component when the do-nothing default runs, so the
    // frame walks skip it from then on (a scene has thousands of components, few of which
    // take part in a frame).
    virtual void Update() { _defaultHooks |= kDefaultUpdate; }
    // Every fixed step of Clock::kFixedDeltaTime, before the physics step.
    virtual void FixedUpdate() { _defaultHooks |= kDefaultFixedUpdate; }
    virtual void LateUpdate() { _defaultHooks |= kDefaultLateUpdate; }
    // Contacts, called after the physics step with the other collider component.
    virtual void OnTriggerEnter(Component* /*other*/) {}
    virtual void OnTriggerExit(Component* /*other*/) {}
    virtual void OnCollisionEnter(Component* /*other*/) {}
    // At the end of the frame in which it (or its object) was destroyed.
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Lifecycle;

    static constexpr unsigned char kDefaultFixedUpdate = 1, kDefaultUpdate = 2, kDefaultLateUpdate = 4;

    GameObject* _gameObject = nullptr;
    unsigned char _defaultHooks = 0; // frame hooks known to be the do-nothing default
    bool _enabled = true;
    bool _awoken = false;
    bool _running = false; // OnEnable was the last of OnEnable/OnDisable it received
    bool _started = false;
    bool _startQueued = false;
    bool _destroyNotified = false;
};

} // namespace eng

// The templates above need the whole GameObject.
#include "engine/scene/GameObject.h"
