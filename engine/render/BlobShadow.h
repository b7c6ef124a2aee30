#pragma once
// The soft disc under a body that moves under physics, sized by its template: without one the
// disc follows the footprint of all the body's meshes, which for a wide, high shape (a glider's
// sail) is far larger than what it stands on.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace eng {

class BlobShadow : public Component {
public:
    static void RegisterType();

    // Width across (x) and length along (z) in world units; y is unused. Zero or less in
    // either: no disc at all.
    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size) { _size = size; }

private:
    glm::vec3 _size{1.0f};
};

} // namespace eng
