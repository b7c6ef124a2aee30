/*
 * Reads through to the owning object and leaves it to Lifecycle to start or stop the component.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Lifecycle.h"

namespace eng {

Transform& Component::GetTransform() const {
    // The owner is null until the component is attached, so constructors must not call this.
    return _gameObject->GetTransform();
}

const std::string& Component::Name() const {
    return _gameObject->Name();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    Lifecycle::Main().RefreshRunning(*this);
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !IsDestroyed() && _gameObject && _gameObject->ActiveInHierarchy();
}

} // namespace eng
