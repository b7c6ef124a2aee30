/*
 * Holds a box collider's settings and works out its world-space size, bounds and owning body from
 * the transform. Enabling registers it with PhysicsWorld; after that each setter marks it stale,
 * and the world rebuilds it at the next step.
 */
#include "engine/physics/BoxCollider.h"

#include <map>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// Dozens of track pieces name the same few materials.
std::shared_ptr<PhysicsMaterial> LoadMaterial(const std::string& path) {
    static std::map<std::string, std::shared_ptr<PhysicsMaterial>, std::less<>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    // A failed load is not cached, so the next request for that path tries again and logs again.
    auto material = ResourceLoader<PhysicsMaterial>::Load(path);
    if (material) cache.emplace(path, material);
    return material;
}

} // namespace

BoxCollider::BoxCollider() = default;

// Remove() returns early for a collider that is not registered, so running it after OnDisable()
// does no harm.
BoxCollider::~BoxCollider() {
    PhysicsWorld::Main().Remove(*this);
}

void BoxCollider::OnEnable() {
    PhysicsWorld::Main().Add(*this);
}

void BoxCollider::OnDisable() {
    PhysicsWorld::Main().Remove(*this);
}

void BoxCollider::SetCenter(glm::vec3 center) {
    _center = center;
    // Before registration storing the value is enough, since Add() marks the collider dirty
    // itself.
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void BoxCollider::SetSize(glm::vec3 size) {
    _size = glm::abs(size);
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void BoxCollider::SetTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void BoxCollider::SetMaterial(std::shared_ptr<PhysicsMaterial> material) {
    _material = std::move(material);
    if (_registered) PhysicsWorld::Main().MarkDirty(*this);
}

void BoxCollider::SetMaterialPath(const ResourcePath<PhysicsMaterial>& path) {
    if (path.Empty()) {
        SetMaterial(nullptr);
        return;
    }
    auto material = LoadMaterial(path.path);
    if (!material)
        Log::Warning("@BoxCollider->SetMaterial " + Name() + ": material \"" + path.path +
                     "\" did not load, using the default surface");
    SetMaterial(std::move(material));
}

glm::vec3 BoxCollider::HalfExtents() const {
    // A mirrored (negative) scale must not give negative extents: size 2 at scale -3 gives 3.
    return glm::abs(_size * GetTransform().LossyScale()) * 0.5f;
}

Bounds BoxCollider::GetBounds() const {
    const Transform& t = GetTransform();
    const glm::mat3 rotation = glm::mat3_cast(t.Rotation());
    const glm::vec3 half = HalfExtents();
    glm::vec3 extents(0.0f);
    // Each rotated axis adds its absolute share to the world extents. Half extents (2, 1, 1)
    // turned 45 degrees about y give about (2.12, 1, 2.12).
    for (int column = 0; column < 3; ++column) extents += glm::abs(rotation[column]) * half[column];
    return Bounds{t.TransformPoint(_center), extents * 2.0f};
}

Rigidbody* BoxCollider::AttachedRigidbody() const {
    // Starts at the collider's own object, so a body there wins over one on a parent.
    for (GameObject* o = GetGameObject(); o; o = o->Parent())
        if (auto* body = o->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

} // namespace eng
