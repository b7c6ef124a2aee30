#pragma once
// Position, rotation and scale of a scene object, local to its parent; the world values are
// composed through the parents on request (hierarchies here are a few levels deep).
// y is up and +z runs along the track; Forward() is local +z.
#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return _owner; }
    Transform* Parent() const;

    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position) {
        _localPosition = position;
        Written();
    }
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation) {
        _localRotation = rotation;
        Written();
    }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale) {
        _localScale = scale;
        Written();
    }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(Euler(degrees)); }

    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // The product of the scales up the chain; exact unless a rotated parent scales unevenly.
    glm::vec3 LossyScale() const;
    // Moves by a world-space offset.
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
    glm::vec3 TransformDirection(const glm::vec3& localDirection) const {
        return Rotation() * localDirection;
    }
    glm::vec3 InverseTransformDirection(const glm::vec3& worldDirection) const {
        return glm::inverse(Rotation()) * worldDirection;
    }

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

    // Euler angles in degrees, applied about z, then x, then y (roll, pitch, yaw).
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::quat Identity() { return glm::quat(1.0f, 0.0f, 0.0f, 0.0f); }

    // Counts the writes to the local values and the changes of parent: watchers that see the
    // same count up the chain know nothing moved without comparing values.
    uint64_t Version() const { return _version; }
    void NoteParentChanged() { Written(); }
    // Writes to marked transforms (those scenery hangs from) are also counted all together:
    // the physics world sees that no scenery moved without looking at each piece.
    void MarkWatched() const { _watched = true; }
    static uint64_t WatchedWrites() { return s_watchedWrites; }

private:
    friend class MotionInterpolation;

    void Written() {
        ++_version;
        if (_watched) ++s_watchedWrites;
    }

    GameObject& _owner;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    uint64_t _version = 0;
    mutable bool _watched = false;
    int32_t _motionSlot = -1; // in MotionInterpolation, when drawn between steps
    static inline uint64_t s_watchedWrites = 0;
};

} // namespace eng
