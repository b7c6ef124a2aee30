#pragma once
// A set of root objects: the active scene (replaced by each load) or the scene of the
// objects kept across loads. SceneManager owns both.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    // Destroyed roots keep their place until the end of the frame (IsDestroyed tells).
    size_t RootCount() const { return _roots.size(); }
    GameObject* Root(size_t index) const;
    // First live root of that name, or null.
    GameObject* FindRoot(std::string_view name) const;

private:
    friend class Lifecycle;
    friend class SceneManager;

    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

} // namespace eng
