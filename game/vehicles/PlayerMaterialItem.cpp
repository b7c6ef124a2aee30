/*
 * Puts one racer's material on the MeshRenderer beside it. ApplyMaterial turns the racer type into
 * a list index, and LoadMaterial returns the material kept for that index or loads it by path. A
 * racer without an entry, a missing renderer or a failed load ends in false with the renderer
 * untouched.
 */
#include "game/vehicles/PlayerMaterialItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentRegistry.h"

void PlayerMaterialItem::RegisterType() {
    eng::ComponentRegistry::Main()
        .Register<PlayerMaterialItem>("PlayerMaterialItem")
        .Field("lstMaterial", &PlayerMaterialItem::lstMaterial);
}

bool PlayerMaterialItem::ApplyMaterial(PlayerControlType ctrlType) {
    // None and Max are no racer; index ctrlType - 1 would fall outside the list.
    const int racer = static_cast<int>(ctrlType);
    if (racer < static_cast<int>(PlayerControlType::Normal) || racer >= static_cast<int>(PlayerControlType::Max))
        return false;
    // A racer of value 2 reads element 1; with a one-element list the next check refuses it
    // without a warning.
    const size_t index = static_cast<size_t>(racer - 1);
    if (index >= lstMaterial.size()) return false;
    auto* renderer = GetComponent<eng::MeshRenderer>();
    if (!renderer) {
        eng::Log::Warning("@PlayerMaterialItem->ApplyMaterial " + GetGameObject()->Path() + " has no MeshRenderer");
        return false;
    }
    auto material = LoadMaterial(index);
    if (!material) return false;
    renderer->SetSharedMaterial(std::move(material));
    return true;
}

std::shared_ptr<eng::Material> PlayerMaterialItem::LoadMaterial(size_t index) {
    // Gives every list entry a slot before the lookup below; ApplyMaterial has already checked
    // index against lstMaterial.
    if (_loaded.size() < lstMaterial.size()) _loaded.resize(lstMaterial.size());
    if (_loaded[index]) return _loaded[index];
    const std::string& path = lstMaterial[index].path;
    if (path.empty()) {
        eng::Log::Warning("@PlayerMaterialItem->ApplyMaterial " + GetGameObject()->Path() + " lstMaterial[" +
                          std::to_string(index) + "] is empty; keeping the template material");
        return nullptr;
    }
    // Shared with the racer's vehicle of the shape before: a shape change reads no file.
    _loaded[index] = eng::Material::Shared(path);
    // A failed load leaves the slot null, so the next call tries the path and warns again.
    if (!_loaded[index])
        eng::Log::Warning("@PlayerMaterialItem->ApplyMaterial " + GetGameObject()->Path() + " lstMaterial[" +
                          std::to_string(index) + "] " + path + " cannot be loaded; keeping the template material");
    return _loaded[index];
}
