#pragma once
// Holds the mesh a renderer on the same object draws. From a template it builds a
// primitive (fields "mesh", "size", "segments"); code sets a built mesh with SetMesh.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshFilter : public Component {
public:
    static void RegisterType();

    // Null until a primitive is named or a mesh is set.
    const std::shared_ptr<Mesh>& GetMesh() const { return _mesh; }
    void SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = std::move(mesh); }
    // Builds the primitive now (an unknown kind is logged and gives a unit box).
    void SetPrimitive(const std::string& kind, glm::vec3 size, int segments = Mesh::kDefaultSegments);

protected:
    void Awake() override;

private:
    std::shared_ptr<Mesh> _mesh;
    std::string _primitive;
    glm::vec3 _size{1.0f};
    int _segments = Mesh::kDefaultSegments;
};

} // namespace eng
