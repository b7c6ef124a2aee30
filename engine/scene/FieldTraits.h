/*
 * Connects C++ types to template values at compile time. Each supported FieldTraits specialisation
 * pairs Describe, which fills a FieldInfo at registration, with Read, which turns one stored
 * scalar into the member's type. DescribeField and ReadField sit on top and take care of
 * std::vector, so the specialisations handle single values only. Reading does not report errors: a
 * scalar of the wrong alternative becomes a default value, so a mismatch has to be noticed before
 * ReadField runs.
 */
#pragma once
// How a C++ field type maps to a template field kind, and how a template value becomes one.
// Supported: bool, integers, float/double, std::string, glm::vec3, glm::quat, enums (as
// int), Handle<GameObject>, Handle<SomeComponent>, ResourcePath<R>, and std::vector of any
// of these. Raw pointers are refused on purpose: a field outlives the frame.
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/FieldInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ResourcePath.h"

namespace eng::detail {

// Matches the variant's alternative exactly and converts nothing: an int 3 read as float gives
// 0.0f, not 3.0f, so whoever fills a FieldValue must store the alternative that the field's kind
// calls for. The fallback is static because the function returns a reference, which must outlive
// the call.
template <class T> const T& ScalarAs(const FieldScalar& s) {
    static const T fallback{};
    const T* p = std::get_if<T>(&s);
    return p ? *p : fallback;
}

inline GameObject* NodeAt(const FieldScalar& s, std::span<GameObject* const> nodes) {
    const int node = ScalarAs<TemplateRef>(s).node;
    // The sign is tested before the cast, since -1 as size_t would be a huge index. With three
    // nodes, 2 gives the last object, while 3 and -1 give null.
    return node >= 0 && static_cast<size_t>(node) < nodes.size() ? nodes[node] : nullptr;
}

// Types without a specialisation, raw pointers among them, land here, so the static_assert in
// ComponentTypeBuilder::Field can stop them with a readable message.
template <class M> struct FieldTraits { static constexpr bool supported = false; };

template <> struct FieldTraits<bool> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Bool; }
    static bool Read(const FieldScalar& s, std::span<GameObject* const>) { return ScalarAs<bool>(s); }
};

template <class M>
requires(std::is_integral_v<M> && !std::is_same_v<M, bool>) struct FieldTraits<M> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Int; }
    static M Read(const FieldScalar& s, std::span<GameObject* const>) {
        // Values travel as int whatever the width of M, so a narrower member keeps only the low
        // bits: 300 read into an 8-bit unsigned type gives 44.
        return static_cast<M>(ScalarAs<int>(s));
    }
};

template <class M>
requires std::is_floating_point_v<M>
struct FieldTraits<M> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Float; }
    static M Read(const FieldScalar& s, std::span<GameObject* const>) {
        return static_cast<M>(ScalarAs<float>(s));
    }
};

template <class M>
requires std::is_enum_v<M>
struct FieldTraits<M> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Enum; }
    static M Read(const FieldScalar& s, std::span<GameObject* const>) {
        // A mismatched item is read as 0, so the enumerator with that value, if there is one, acts
        // as the default.
        return static_cast<M>(ScalarAs<int>(s));
    }
};

template <> struct FieldTraits<std::string> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::String; }
    static std::string Read(const FieldScalar& s, std::span<GameObject* const>) {
        return ScalarAs<std::string>(s);
    }
};

template <> struct FieldTraits<glm::vec3> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Vec3; }
    static glm::vec3 Read(const FieldScalar& s, std::span<GameObject* const>) {
        return ScalarAs<glm::vec3>(s);
    }
};

template <> struct FieldTraits<glm::quat> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::Quat; }
    static glm::quat Read(const FieldScalar& s, std::span<GameObject* const>) {
        // Does not use ScalarAs, whose fallback would be an all-zero quaternion and no rotation at
        // all; glm takes w first, so this is the identity.
        const glm::quat* q = std::get_if<glm::quat>(&s);
        return q ? *q : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
};

template <> struct FieldTraits<Handle<GameObject>> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) { f.kind = FieldKind::ObjectRef; }
    static Handle<GameObject> Read(const FieldScalar& s, std::span<GameObject* const> nodes) {
        return NodeAt(s, nodes);
    }
};

template <class T>
requires std::is_base_of_v<Component, T>
struct FieldTraits<Handle<T>> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) {
        f.kind = FieldKind::ComponentRef;
        f.target = typeid(T);
        // The cast also accepts classes derived from T, so a handle to a base class can refer to
        // any of them.
        f.isTarget = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    }
    static Handle<T> Read(const FieldScalar& s, std::span<GameObject* const> nodes) {
        GameObject* object = NodeAt(s, nodes);
        // The component is looked up at the moment the field is applied, so the instance's objects
        // must already carry their components by then.
        return object ? object->GetComponent<T>() : nullptr;
    }
};

template <class R> struct FieldTraits<ResourcePath<R>> {
    static constexpr bool supported = true;
    static void Describe(FieldInfo& f) {
        f.kind = FieldKind::Resource;
        // Checked at compile time: a resource type without ResourceExtensions() still works as a
        // field and leaves the list empty.
        if constexpr (requires { R::ResourceExtensions(); }) f.resourceExtensions = R::ResourceExtensions();
    }
    static ResourcePath<R> Read(const FieldScalar& s, std::span<GameObject* const>) {
        return ResourcePath<R>{ScalarAs<std::string>(s)};
    }
};

template <class M> struct IsFieldList : std::false_type {};
template <class E> struct IsFieldList<std::vector<E>> : std::true_type {};

template <class M> constexpr bool kFieldSupported = FieldTraits<M>::supported;
// One level of list only: FieldValue is a flat row of scalars and has no way to hold a list of
// lists.
template <class E>
constexpr bool kFieldSupported<std::vector<E>> = FieldTraits<E>::supported && !IsFieldList<E>::value;

template <class M> void DescribeField(FieldInfo& f) {
    if constexpr (IsFieldList<M>::value) {
        FieldTraits<typename M::value_type>::Describe(f);
        f.isList = true;
    } else {
        FieldTraits<M>::Describe(f);
    }
}

template <class M> M ReadField(const FieldValue& value, std::span<GameObject* const> nodes) {
    if constexpr (IsFieldList<M>::value) {
        M out;
        out.reserve(value.items.size());
        // An unreadable item becomes a default instead of being dropped, so the list keeps its
        // length and positions: three references with a bad second one give a null handle in the
        // middle.
        for (auto& item : value.items) out.push_back(FieldTraits<typename M::value_type>::Read(item, nodes));
        return out;
    } else {
        // A scalar field takes the first item and ignores the rest; with no items it gets a
        // value-initialised M.
        return value.items.empty() ? M{} : FieldTraits<M>::Read(value.items.front(), nodes);
    }
}

// The value type a setter takes: (T&, V) for lambdas and plain functions.
template <class F> struct SetterArg : SetterArg<decltype(&F::operator())> {};
// Matches ordinary lambdas, whose call operator is const. References and const are stripped
// because FieldTraits is specialised on plain types: a setter taking const std::string& is
// described and read as std::string.
template <class C, class R, class Self, class V> struct SetterArg<R (C::*)(Self, V) const> {
    using type = std::remove_cvref_t<V>;
};
// Matches lambdas marked mutable, whose call operator is not const.
template <class C, class R, class Self, class V> struct SetterArg<R (C::*)(Self, V)> {
    using type = std::remove_cvref_t<V>;
};
template <class R, class Self, class V> struct SetterArg<R (*)(Self, V)> {
    using type = std::remove_cvref_t<V>;
};

} // namespace eng::detail
