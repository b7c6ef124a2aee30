#pragma once
// A hinge between the Rigidbody on this object and a connected body, or the world when there
// is none (rope-bridge planks). Anchor and axis are in this object's local space. The hinge
// keeps the relative placement the two had when it was first made.
#include <memory>
#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

class btHingeConstraint;

namespace eng {

class Rigidbody;

class HingeJoint : public Component {
public:
    HingeJoint();
    ~HingeJoint() override;

    Rigidbody* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(Rigidbody* body);
    glm::vec3 Anchor() const { return _anchor; }
    void SetAnchor(glm::vec3 anchor);
    glm::vec3 Axis() const { return _axis; }
    // A zero axis is logged and keeps the old one.
    void SetAxis(glm::vec3 axis);
    // The hinge is in the world (both bodies exist).
    bool IsActive() const { return _constraint != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The hinge frame in world space (z along the axis), fixed the first time it is made.
    struct Frame {
        glm::vec3 position;
        glm::quat rotation;
    };

    Handle<Rigidbody> _connectedBody;
    glm::vec3 _anchor{0.0f};
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    std::optional<Frame> _frameInConnected; // or in the world when there is no connected body
    std::unique_ptr<btHingeConstraint> _constraint;
    bool _registered = false;
    bool _stale = false; // to be built again before the next step
    bool _warned = false;
};

} // namespace eng
