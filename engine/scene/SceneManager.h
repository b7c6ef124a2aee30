#pragma once
// The scenes: the active one, loaded by name from "Scenes/<name>" (a scene file in the
// template format), and the scene of the objects kept across loads. Loading replaces the
// active scene's objects (they are destroyed as by Destroy) and keeps the others.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/scene/TemplateProblem.h"

namespace eng {

class GameObject;

class SceneManager {
public:
    using SceneChanged = std::function<void(const std::string& previous, const std::string& next)>;

    static SceneManager& Main();

    Scene& ActiveScene() { return _active; }
    Scene& PersistentScene() { return _persistent; }
    static std::string ScenePath(std::string_view name) { return "Scenes/" + std::string(name); }

    // Replaces the active scene now: its objects are destroyed (gone for the game at once,
    // freed at the end of the frame) and the new ones are created and awoken. A scene file
    // that is missing or not valid JSON is logged and leaves the active scene as it is.
    bool LoadScene(std::string_view name);
    // The same, read on a later frame and activated when the operation allows it.
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
    std::vector<TemplateProblem> ValidateScene(std::string_view name) const;

    // Keeps the object's whole tree (from its root) across scene loads.
    void DontDestroyOnLoad(GameObject* object);

    // A live root of that name, active scene first; or the object at "Root/Child/...".
    GameObject* FindRoot(std::string_view name) const;
    GameObject* Find(std::string_view path) const;

    int AddActiveSceneChangedListener(SceneChanged listener);
    void RemoveActiveSceneChangedListener(int id);

    // Destroys every object of both scenes now (OnDisable, OnDestroy) and forgets pending
    // loads: process shutdown, and a clean start for each test.
    void UnloadAll();

private:
    SceneManager();
    void Activate(const std::string& name, const class Template& scene);
    void Step(const std::shared_ptr<SceneLoadOperation>& op);

    Scene _active;
    Scene _persistent;
    uint64_t _epoch = 0;
    int _nextListenerId = 1;
    std::vector<std::pair<int, SceneChanged>> _listeners;
};

void DontDestroyOnLoad(GameObject* object);

} // namespace eng
