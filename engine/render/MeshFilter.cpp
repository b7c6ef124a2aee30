#include "engine/render/MeshFilter.h"

#include <deque>
#include <map>
#include <tuple>

#include "engine/scene/ComponentRegistry.h"

namespace eng {
namespace {

using PrimitiveKey = std::tuple<std::string, float, float, float, int>;

std::map<PrimitiveKey, std::weak_ptr<Mesh>>& Primitives() {
    static std::map<PrimitiveKey, std::weak_ptr<Mesh>> primitives;
    return primitives;
}

// The last primitives made stay alive a while after their last filter: a racer that changes
// shape, or a race that follows another, builds the same meshes again.
constexpr size_t kKeptPrimitives = 512;
std::deque<std::shared_ptr<Mesh>>& RecentPrimitives() {
    static std::deque<std::shared_ptr<Mesh>> recent;
    return recent;
}

} // namespace

size_t MeshFilter::SharedPrimitiveCount() {
    size_t alive = 0;
    for (const auto& [key, mesh] : Primitives()) alive += mesh.expired() ? 0 : 1;
    return alive;
}

void MeshFilter::RegisterType() {
    ComponentRegistry::Main()
        .Register<MeshFilter>("MeshFilter")
        .Field("mesh", &MeshFilter::_primitive)
        .Field("size", &MeshFilter::_size)
        .Field("segments", &MeshFilter::_segments);
}

void MeshFilter::Awake() {
    if (!_mesh && !_unitMesh && !_build && !_primitive.empty()) SetPrimitive(_primitive, _size, _segments);
}

namespace {

std::shared_ptr<Mesh> SharedPrimitive(const std::string& kind, glm::vec3 size, int segments, const GameObject* owner) {
    const PrimitiveKey key{kind, size.x, size.y, size.z, segments};
    auto& primitives = Primitives();
    if (auto it = primitives.find(key); it != primitives.end())
        if (auto mesh = it->second.lock()) return mesh;
    const std::string where = "MeshFilter on " + (owner ? owner->Path() : std::string("?"));
    auto mesh = Mesh::Primitive(kind, size, segments, where);
    // An unknown kind is logged each time it is asked for, so it is not kept.
    if (Mesh::IsPrimitiveKind(kind)) {
        if (primitives.size() > 4096) std::erase_if(primitives, [](const auto& e) { return e.second.expired(); });
        primitives[key] = mesh;
        auto& recent = RecentPrimitives();
        recent.push_back(mesh);
        if (recent.size() > kKeptPrimitives) recent.pop_front();
    }
    return mesh;
}

} // namespace

void MeshFilter::BuildPending() const {
    // Taken out first: the builder may read this filter again.
    auto build = std::move(_build);
    _build = nullptr;
    _mesh = build();
}

void MeshFilter::SetPrimitive(const std::string& kind, glm::vec3 size, int segments) {
    _primitive = kind;
    _size = size;
    _segments = segments;
    _build = nullptr;
    _mesh.reset();
    _unitMesh.reset();
    // A plane ignores its height; every other kind needs all three for the scale.
    glm::vec3 scale = size;
    if (kind == "plane") scale.y = 1.0f;
    if (Mesh::IsPrimitiveKind(kind) && scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f) {
        _unitMesh = SharedPrimitive(kind, glm::vec3(1.0f), segments, GetGameObject());
        _unitScale = scale;
    } else {
        _mesh = SharedPrimitive(kind, size, segments, GetGameObject());
    }
}

void MeshFilter::BuildSized() const {
    // A track has a tree or kerb of nearly every size; only the unit ones are drawn.
    _mesh = SharedPrimitive(_primitive, _size, _segments, GetGameObject());
}

} // namespace eng
