#pragma once
// An asynchronous scene load in progress. The file is read on a later frame (progress 0.9);
// the scene then replaces the active one as soon as activation is allowed (progress 1).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Template;

class SceneLoadOperation {
public:
    using Callback = std::function<void(SceneLoadOperation&)>;

    explicit SceneLoadOperation(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    // 0 while waiting to be read, 0.9 when read and waiting for activation, 1 when done.
    float Progress() const { return _progress; }
    bool IsDone() const { return _done; }
    // Done without a scene: the file was missing or not valid, or everything was unloaded.
    bool Failed() const { return _failed; }

    bool AllowSceneActivation() const { return _allowSceneActivation; }
    void SetAllowSceneActivation(bool allow) { _allowSceneActivation = allow; }
    // Called when the load is done (at once if it already is).
    void OnCompleted(Callback callback);

private:
    friend class SceneManager;
    void Finish(bool failed);

    std::string _sceneName;
    std::shared_ptr<Template> _scene;
    uint64_t _epoch = 0;
    uint64_t _requestFrame = 0;
    float _progress = 0.0f;
    bool _done = false;
    bool _failed = false;
    bool _allowSceneActivation = true;
    std::vector<Callback> _callbacks;
};

} // namespace eng
