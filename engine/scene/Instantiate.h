#pragma once
// Creating objects from a template. The whole tree is built and every field is set (with
// references inside the template pointing at the new copy's own objects) before any hook
// runs; then Awake for every component, then OnEnable for those that run.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"

namespace eng {

class Scene;

// The copy's root, as the last child of `parent` (or a root of the active scene) with the
// template's own local transform. Null (with a warning) when `parent` is destroyed.
GameObject* Instantiate(const Template& tpl, GameObject* parent = nullptr);
// As above, with the root placed at a world position and rotation.
GameObject* Instantiate(const Template& tpl, const glm::vec3& position, const glm::quat& rotation,
                        GameObject* parent = nullptr);

namespace detail {
// Every root of `tpl` into `scene` (scene loading); returns the roots.
std::vector<GameObject*> InstantiateRoots(const Template& tpl, Scene& scene);
} // namespace detail

} // namespace eng
