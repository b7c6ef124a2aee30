/*
 * Completes a scene load and runs its callbacks, each with the operation itself.
 */
#include "engine/scene/SceneLoadOperation.h"

#include "engine/scene/Template.h"

namespace eng {

void SceneLoadOperation::OnCompleted(Callback callback) {
    if (!callback) return;
    if (_done)
        callback(*this);
    else
        _callbacks.push_back(std::move(callback));
}

void SceneLoadOperation::Finish(bool failed) {
    _done = true;
    _failed = failed;
    _progress = 1.0f;
    _scene.reset();
    // Moved out before the calls; as _done is already set, a callback added by another runs at
    // once.
    auto callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (auto& callback : callbacks) callback(*this);
}

} // namespace eng
