#pragma once
// What the bound component classes use to pick up their named parts: a part the item
// lacks (or of another kind) is logged with the package, item and name, and stays empty.
#include <memory>
#include <string_view>

#include "uikit/GComponent.h"
#include "uikit/UIPackage.h"

namespace uikit {
class Controller;
class Transition;
}

class UIBind {
public:
    template <typename T>
    static T* Child(const uikit::GComponent& owner, std::string_view name) {
        uikit::GObject* child = owner.GetChild(name);
        T* typed = dynamic_cast<T*>(child);
        if (!typed) Missing(owner, child ? "child of another kind" : "child", name);
        return typed;
    }
    static uikit::Controller* Controller(const uikit::GComponent& owner, std::string_view name);
    static uikit::Transition* Transition(const uikit::GComponent& owner, std::string_view name);

    // The item as an instance of T; null (logged) when the package, the item or the
    // binding is missing.
    template <typename T>
    static std::unique_ptr<T> Create(std::string_view package, std::string_view item) {
        std::unique_ptr<uikit::GComponent> obj = uikit::UIPackage::CreateObject(package, item);
        if (!obj) return nullptr;
        if (auto* typed = dynamic_cast<T*>(obj.get())) {
            obj.release();
            return std::unique_ptr<T>(typed);
        }
        NotBound(package, item);
        return nullptr;
    }

private:
    static void Missing(const uikit::GComponent& owner, std::string_view what, std::string_view name);
    static void NotBound(std::string_view package, std::string_view item);
};
