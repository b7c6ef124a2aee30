// UI packages as the game loads them: every item is built, every page of its controllers
// and of its children's is selected, and every transition is posed and played a little.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "FuzzSetup.h"
#include "uikit/Controller.h"
#include "uikit/GComponent.h"
#include "uikit/GTween.h"
#include "uikit/Transition.h"
#include "uikit/UIPackage.h"

namespace {

using namespace uikit;

// The names an item gives its controllers or transitions.
template <typename Visit> void EachNamed(const nlohmann::json& desc, const char* key, Visit visit) {
    if (!desc.is_object()) return;
    auto it = desc.find(key);
    if (it == desc.end() || !it->is_array()) return;
    for (const auto& entry : *it)
        if (entry.is_object())
            if (auto name = entry.find("name"); name != entry.end() && name->is_string())
                visit(name->get_ref<const std::string&>());
}

void Exercise(GComponent& component) {
    if (const PackageItem* item = component.Item()) {
        EachNamed(item->desc, "controllers", [&](const std::string& name) {
            if (Controller* c = component.GetController(name))
                for (int page = 0; page < c->PageCount(); ++page) c->SetSelectedIndex(page);
        });
        EachNamed(item->desc, "transitions", [&](const std::string& name) {
            Transition* t = component.GetTransition(name);
            if (!t) return;
            t->Seek(t->Duration() * 0.5f);
            t->Play();
            for (int step = 0; step < 3; ++step) t->Advance(0.25f);
            t->Stop();
        });
    }
    for (int i = 0; i < component.NumChildren(); ++i)
        if (auto* child = dynamic_cast<GComponent*>(component.GetChildAt(i))) Exercise(*child);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSetup::Once();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (UIPackage* package = UIPackage::AddPackageFromText(text, "UI/Fuzz")) {
        for (const auto& item : package->Items())
            if (auto component = UIPackage::CreateObjectFromItem(*item)) Exercise(*component);
    }
    UIPackage::RemoveAllPackages();
    GTween::KillAll();
    return 0;
}
