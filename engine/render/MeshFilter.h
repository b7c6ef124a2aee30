#pragma once
// Holds the mesh a renderer on the same object draws. From a template it builds a
// primitive (fields "mesh", "size", "segments"); code sets a built mesh with SetMesh.
// Primitives of the same kind, size and segments are one shared mesh (a track repeats its
// trees and kerbs thousands of times): treat them as read-only and set a mesh of your own
// to change one.
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace eng {

class MeshFilter : public Component {
public:
    static void RegisterType();

    // Null until a primitive is named or a mesh is set. A primitive that a renderer draws
    // from its unit mesh builds its own sized mesh only when it is asked for here.
    const std::shared_ptr<Mesh>& GetMesh() const {
        if (_build) BuildPending();
        else if (!_mesh && _unitMesh) BuildSized();
        return _mesh;
    }
    void SetMesh(std::shared_ptr<Mesh> mesh) {
        _build = nullptr;
        _mesh = std::move(mesh);
        _unitMesh.reset();
    }
    // The mesh is made by `build` when it is next read: a mesh that changes every frame
    // (mown grass) costs nothing while nobody draws it. A later SetMesh or builder replaces it.
    void SetMeshBuilder(std::function<std::shared_ptr<Mesh>()> build) {
        _build = std::move(build);
        _unitMesh.reset();
    }
    // Builds the primitive now (an unknown kind is logged and gives a unit box).
    void SetPrimitive(const std::string& kind, glm::vec3 size, int segments = Mesh::kDefaultSegments);
    // How many distinct primitive meshes are alive.
    static size_t SharedPrimitiveCount();

    // For a primitive of a positive size: the same kind at size 1 and the scale that makes it
    // this one, so that a renderer can draw every tree crown of a track as one mesh. Null
    // for a mesh that was set, or a primitive that cannot be scaled from a unit one.
    const std::shared_ptr<Mesh>& UnitMesh() const { return _unitMesh; }
    glm::vec3 UnitScale() const { return _unitScale; }

protected:
    void Awake() override;

private:
    void BuildPending() const;
    void BuildSized() const;

    mutable std::function<std::shared_ptr<Mesh>()> _build;
    mutable std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Mesh> _unitMesh;
    glm::vec3 _unitScale{1.0f};
    std::string _primitive;
    glm::vec3 _size{1.0f};
    int _segments = Mesh::kDefaultSegments;
};

} // namespace eng
