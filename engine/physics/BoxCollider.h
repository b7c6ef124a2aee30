#pragma once
// A box-shaped collider: centre and size in the object's local space, scaled by the
// object's world scale. It belongs to the nearest Rigidbody on its object or above it
// (several colliders make one compound body); with none it is static and follows its
// transform when moved. A trigger reports overlaps instead of blocking.
#include <memory>

#include <glm/glm.hpp>

#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/TransformWatch.h"
#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"

class btBoxShape;
class btCollisionObject;

namespace eng {

class Rigidbody;

class BoxCollider : public Component {
public:
    BoxCollider();
    ~BoxCollider() override;

    glm::vec3 Center() const { return _center; }
    void SetCenter(glm::vec3 center);
    glm::vec3 Size() const { return _size; }
    // Negative components are taken as positive.
    void SetSize(glm::vec3 size);
    bool IsTrigger() const { return _isTrigger; }
    void SetTrigger(bool trigger);
    // Null: the default surface (friction 0.6, no bounce).
    void SetMaterial(std::shared_ptr<PhysicsMaterial> material);
    const std::shared_ptr<PhysicsMaterial>& Material() const { return _material; }
    // Loads the material by path; a path that does not load is logged and gives the default.
    void SetMaterialPath(const ResourcePath<PhysicsMaterial>& path);

    // World-space axis-aligned bounds from the current transform, valid at any time.
    Bounds GetBounds() const;
    Rigidbody* AttachedRigidbody() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // Half extents in world units.
    glm::vec3 HalfExtents() const;

    glm::vec3 _center{0.0f};
    glm::vec3 _size{1.0f};
    bool _isTrigger = false;
    std::shared_ptr<PhysicsMaterial> _material;

    std::unique_ptr<btBoxShape> _shape;
    std::unique_ptr<btCollisionObject> _object; // when not merged into a body
    Rigidbody* _body = nullptr;                 // the body it was merged into or rides on
    glm::vec3 _builtHalfExtents{0.0f};
    TransformWatch _watch;
    bool _registered = false;
    bool _stale = false; // to be built again before the next step
    bool _inWorld = false;
};

} // namespace eng
