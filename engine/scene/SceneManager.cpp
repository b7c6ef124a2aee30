/*
 * Swaps the active scene's objects for those of a loaded template, either at once or through an
 * operation that Step advances frame by frame. Both ways end in Activate, which destroys the old
 * roots, builds the new ones in the same Scene object and then tells the listeners. Roots moved to
 * the persistent scene are out of Activate's reach. An epoch counter, raised by UnloadAll, makes
 * loads requested earlier finish as failed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessReset.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Template.h"

namespace eng {

SceneManager& SceneManager::Main() {
    // Never destroyed: component destructors at exit would meet half-destroyed singletons.
    static SceneManager* manager = [] {
        ProcessReset::Register([] { Main().UnloadAll(); }, ProcessReset::Stage::Objects);
        return new SceneManager;
    }();
    return *manager;
}

SceneManager::SceneManager() : _active(""), _persistent("DontDestroyOnLoad") {}

bool SceneManager::LoadScene(std::string_view name) {
    const std::string path = ScenePath(name);
    // Checked apart from Load, which returns null both for a missing file and for an unreadable
    // one, so that the log can tell them apart. Both checks come before Activate, so a failed load
    // destroys nothing.
    if (!Resources::Resolve(path, Template::ResourceExtensions())) {
        Log::Error("@SceneManager->LoadScene no scene \"" + std::string(name) + "\" (" + path + ")");
        return false;
    }
    auto scene = Template::Load(path, Template::Format::Scene);
    if (!scene) {
        Log::Error("@SceneManager->LoadScene \"" + std::string(name) +
                   "\" is not a scene; the scene stays as it is");
        return false;
    }
    Activate(std::string(name), *scene);
    return true;
}

void SceneManager::Activate(const std::string& name, const Template& scene) {
    auto& life = Lifecycle::Main();
    // Destroy only marks the roots here; they stay in the list until the end of the frame, so the
    // new roots are added beside them and name lookups skip the old ones.
    for (size_t i = 0; i < _active._roots.size(); ++i) life.Destroy(*_active._roots[i]);
    const std::string previous = _active._name;
    _active._name = name;
    detail::InstantiateRoots(scene, _active);
    // A copy: a listener may remove itself.
    auto listeners = _listeners;
    // Since the copy is walked, a listener removed by an earlier one in this round is still
    // called, and one added now waits for the next change.
    for (auto& [id, listener] : listeners) listener(previous, name);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<SceneLoadOperation>(std::string(name));
    op->_epoch = _epoch;
    op->_requestFrame = Clock::Main().FrameCount();
    Resources::RunNextFrame([this, op] { Step(op); });
    return op;
}

// Runs one stage of an asynchronous load and queues itself again while it has to wait. Requested
// in frame 10, a load pumped at the end of that frame is put off, then read in frame 11 and, if
// activation is allowed, activated in the same call.
void SceneManager::Step(const std::shared_ptr<SceneLoadOperation>& op) {
    if (op->_done) return;
    // An operation made in epoch 0 fails here once UnloadAll has raised the epoch to 1.
    if (op->_epoch != _epoch) {
        op->Finish(true);
        return;
    }
    // Work queued during a frame may be pumped at that frame's end; the load waits a frame.
    if (Clock::Main().FrameCount() == op->_requestFrame) {
        Resources::RunNextFrame([this, op] { Step(op); });
        return;
    }
    // The parsed scene is kept in the operation, so later calls that only wait for activation do
    // not read the file again.
    if (!op->_scene) {
        const std::string path = ScenePath(op->_sceneName);
        if (!Resources::Resolve(path, Template::ResourceExtensions())) {
            Log::Error("@SceneManager->LoadSceneAsync no scene \"" + op->_sceneName + "\" (" + path + ")");
            op->Finish(true);
            return;
        }
        op->_scene = Template::Load(path, Template::Format::Scene);
        if (!op->_scene) {
            Log::Error("@SceneManager->LoadSceneAsync \"" + op->_sceneName + "\" is not a scene");
            op->Finish(true);
            return;
        }
        op->_progress = 0.9f;
    }
    if (!op->_allowSceneActivation) {
        Resources::RunNextFrame([this, op] { Step(op); });
        return;
    }
    Activate(op->_sceneName, *op->_scene);
    // Comes after Activate, so completion callbacks find the new scene in place and run after the
    // scene listeners.
    op->Finish(false);
}

std::vector<TemplateProblem> SceneManager::ValidateScene(std::string_view name) const {
    return Template::Validate(ScenePath(name), Template::Format::Scene);
}

void SceneManager::DontDestroyOnLoad(GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    GameObject* root = object->Root();
    if (root != object)
        Log::Warning("@SceneManager->DontDestroyOnLoad \"" + object->Path() +
                     "\" is not a root; its root \"" + root->Name() + "\" is kept with it");
    // A root that is already persistent stops here, so repeated calls change nothing.
    if (root->GetScene() != &_active) return;
    auto& life = Lifecycle::Main();
    life.AttachRoot(_persistent, life.Detach(*root));
}

GameObject* SceneManager::FindRoot(std::string_view name) const {
    if (GameObject* root = _active.FindRoot(name)) return root;
    return _persistent.FindRoot(name);
}

GameObject* SceneManager::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    // For "Root/Child/Leaf" the slash is at 4: "Root" is looked up here and "Child/Leaf" below it.
    // Without a slash, substr takes the whole path. If the active scene has the root but not the
    // child, the persistent scene is not tried.
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

int SceneManager::AddActiveSceneChangedListener(SceneChanged listener) {
    const int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void SceneManager::RemoveActiveSceneChangedListener(int id) {
    std::erase_if(_listeners, [id](auto& entry) { return entry.first == id; });
}

void SceneManager::UnloadAll() {
    auto& life = Lifecycle::Main();
    // Objects are freed below, which must not happen while a walk over components is still
    // running.
    if (life.InWalk()) {
        Log::Error("@SceneManager->UnloadAll cannot run inside a component hook");
        return;
    }
    // Objects already marked destroyed are dealt with first, before the remaining roots are
    // marked.
    life.ProcessDestroyed();
    for (Scene* scene : {&_active, &_persistent}) {
        // Destroy every root first, then free them together, as at the end of a frame.
        for (size_t i = 0; i < scene->_roots.size(); ++i) life.Destroy(*scene->_roots[i]);
    }
    life.ProcessDestroyed();
    life.Reset();
    _active._name.clear();
    // Pending operations are not finished here; each one notices the new epoch at its next Step.
    // Scene listeners are neither called nor cleared.
    ++_epoch;
}

void DontDestroyOnLoad(GameObject* object) {
    SceneManager::Main().DontDestroyOnLoad(object);
}

} // namespace eng
