#pragma once
// Component types by name, for templates and scenes. Each type registers once, at start-up,
// from its subsystem's registration function (explicit calls: static registration objects
// are dropped by the linker from a static library):
//
//   eng::ComponentRegistry::Main().Register<AutoDes>("AutoDes")
//       .Field("existTime", &AutoDes::existTime)
//       .Field("speed", [](AutoDes& c, float v) { c.SetSpeed(v); });
//
// A type that the game reaches as its scene's only instance adds .OncePerScene().
//
// The field's C++ type gives its kind (see FieldTraits.h).
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldTraits.h"

namespace eng {

template <class T> class ComponentTypeBuilder {
public:
    explicit ComponentTypeBuilder(std::shared_ptr<ComponentType> type) : _type(std::move(type)) {}

    // A data member of T (or of one of its bases).
    template <class M, class B>
    requires std::is_base_of_v<B, T> ComponentTypeBuilder& Field(std::string name, M B::*member) {
        static_assert(detail::kFieldSupported<M>, "this member type cannot be a template field");
        FieldInfo info = Describe<M>(std::move(name));
        info.apply = [member](Component& c, const FieldValue& v, std::span<GameObject* const> nodes) {
            static_cast<T&>(c).*member = detail::ReadField<M>(v, nodes);
        };
        _type->AddField(std::move(info));
        return *this;
    }

    // A setter: a lambda or function taking (T&, value).
    template <class F>
    requires(!std::is_member_object_pointer_v<F>) ComponentTypeBuilder& Field(std::string name, F setter) {
        using V = typename detail::SetterArg<F>::type;
        static_assert(detail::kFieldSupported<V>, "this setter's value type cannot be a template field");
        FieldInfo info = Describe<V>(std::move(name));
        info.apply = [setter](Component& c, const FieldValue& v, std::span<GameObject* const> nodes) {
            setter(static_cast<T&>(c), detail::ReadField<V>(v, nodes));
        };
        _type->AddField(std::move(info));
        return *this;
    }

    // See ComponentType::OncePerScene.
    ComponentTypeBuilder& OncePerScene() {
        _type->SetOncePerScene();
        return *this;
    }

    const ComponentType& Type() const { return *_type; }

private:
    template <class M> static FieldInfo Describe(std::string name) {
        FieldInfo info;
        info.name = std::move(name);
        detail::DescribeField<M>(info);
        return info;
    }

    std::shared_ptr<ComponentType> _type;
};

class ComponentRegistry {
public:
    static ComponentRegistry& Main();

    // Registering a name again for the same type starts that type afresh (templates loaded
    // before keep the old description); a name taken by another type is refused and logged.
    template <class T> ComponentTypeBuilder<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
        static_assert(std::is_default_constructible_v<T>,
                      "a registered component needs a default constructor");
        auto type = std::make_shared<ComponentType>(std::move(name), typeid(T),
                                                    [] { return std::unique_ptr<Component>(new T()); });
        Add(type);
        return ComponentTypeBuilder<T>(type);
    }

    const ComponentType* Find(std::string_view name) const;
    std::shared_ptr<const ComponentType> FindShared(std::string_view name) const;
    const ComponentType* Find(std::type_index type) const;
    // The registered name of a C++ type, or its readable C++ name when it has none.
    std::string NameOf(std::type_index type) const;
    std::vector<std::string> Names() const;
    void Unregister(std::string_view name);

private:
    ComponentRegistry() = default;
    void Add(const std::shared_ptr<ComponentType>& type);

    std::map<std::string, std::shared_ptr<ComponentType>, std::less<>> _byName;
    std::unordered_map<std::type_index, std::string> _nameOfType;
};

} // namespace eng
