#pragma once
// Draws the mesh of the object's MeshFilter with its materials. The materials are shared
// with every renderer of the same template until GetMaterial asks for this renderer's own
// copy of the first one (a theme recolours that copy, never the shared material).
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/scene/ResourcePath.h"

namespace eng {

class MeshRenderer : public Component {
public:
    static void RegisterType();

    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _shared; }
    // Drops the own copy: it was a copy of the old first material.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    std::shared_ptr<Material> SharedMaterial() const { return _shared.empty() ? nullptr : _shared.front(); }
    // Replaces the first material (adds one when there is none) and drops the own copy.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of its first material, made at the first call; null when it
    // has no material.
    Material* GetMaterial();
    bool HasOwnMaterial() const { return _own != nullptr; }

    // What the renderer draws with in slot `index`: the own copy in slot 0 once made.
    size_t MaterialCount() const { return _shared.size(); }
    std::shared_ptr<Material> DrawMaterial(size_t index) const;

protected:
    void Awake() override;

private:
    std::vector<ResourcePath<Material>> _paths;
    std::vector<std::shared_ptr<Material>> _shared;
    std::shared_ptr<Material> _own;
};

} // namespace eng
