#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

void MeshRenderer::RegisterType() {
    ComponentRegistry::Main().Register<MeshRenderer>("MeshRenderer").Field("materials", &MeshRenderer::_paths);
}

void MeshRenderer::Awake() {
    if (!_shared.empty()) return;
    // A slot whose material is missing stays (null, drawn with the renderer's fallback), so
    // the other slots keep their places; the loader has logged why.
    for (auto& path : _paths) _shared.push_back(path.Empty() ? nullptr : Material::Shared(path.path));
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    _shared = std::move(materials);
    _own.reset();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (_shared.empty())
        _shared.push_back(std::move(material));
    else
        _shared.front() = std::move(material);
    _own.reset();
}

Material* MeshRenderer::GetMaterial() {
    if (!_own) {
        auto first = SharedMaterial();
        if (!first) return nullptr;
        _own = first->Clone();
    }
    return _own.get();
}

std::shared_ptr<Material> MeshRenderer::DrawMaterial(size_t index) const {
    if (index >= _shared.size()) return nullptr;
    return index == 0 && _own ? _own : _shared[index];
}

} // namespace eng
