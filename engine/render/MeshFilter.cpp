#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

void MeshFilter::RegisterType() {
    ComponentRegistry::Main()
        .Register<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::_primitive)
        .Field("size", &MeshFilter::_size)
        .Field("segments", &MeshFilter::_segments);
}

void MeshFilter::Awake() {
    if (!_mesh && !_primitive.empty()) SetPrimitive(_primitive, _size, _segments);
}

void MeshFilter::SetPrimitive(const std::string& kind, glm::vec3 size, int segments) {
    _primitive = kind;
    _size = size;
    _segments = segments;
    const std::string where = "MeshFilter on " + (GetGameObject() ? GetGameObject()->Path() : std::string("?"));
    _mesh = Mesh::Primitive(kind, size, segments, where);
}

} // namespace eng
