#pragma once
// A callable with an identity, so that whoever added one can remove it later by building
// it again: every Bind(window, &Window::OnCoinChange) equals every other bind of that
// method to that object. A free function equals itself. A lambda has no identity of its
// own: given an owner and an id it equals any lambda bound to the same owner and id,
// given neither it equals only its own copies.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "game/app/TypeTag.h"

template <typename Signature> class Delegate;

template <typename R, typename... Args> class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {} // NOLINT: a null delegate reads like a null callback

    // Any other callable. A plain function keeps its identity; anything else is anonymous.
    template <typename F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
        Delegate(F&& fn) { // NOLINT: implicit, so a lambda can be passed where a delegate is taken
        using Fn = std::decay_t<F>;
        if constexpr (std::is_same_v<Fn, R (*)(Args...)>) {
            *this = Bind(fn);
        } else {
            static std::atomic<uint64_t> nextSerial{1};
            const uint64_t serial = nextSerial.fetch_add(1, std::memory_order_relaxed);
            SetStored<Fn>(TypeTag<AnonymousKind>(), nullptr, serial, std::forward<F>(fn));
        }
    }

    // A method bound to its object; `target` may be of a class derived from the method's.
    template <typename T, typename C, typename M>
    requires(std::is_function_v<M>&& std::is_base_of_v<C, std::remove_const_t<T>>&&
                 std::is_invocable_r_v<R, M C::*, T*, Args...>) static Delegate
        Bind(T* target, M C::*method) {
        using Method = M C::*;
        using Object = std::conditional_t<std::is_const_v<T>, const C, C>;
        static_assert(sizeof(Method) <= kBytes, "member function pointer larger than expected");
        Delegate d;
        d._kind = TypeTag<Method>();
        // The method's own class, so binds through a derived pointer match binds through the base.
        d._target = const_cast<C*>(static_cast<const C*>(target));
        std::memcpy(d._bytes, &method, sizeof(Method));
        d._invoke = [](const Delegate& self, Args... args) -> R {
            Method m;
            std::memcpy(&m, self._bytes, sizeof(Method));
            return std::invoke(m, static_cast<Object*>(self._target), std::forward<Args>(args)...);
        };
        return d;
    }

    // A free function or a static method.
    static Delegate Bind(R (*function)(Args...)) {
        using Function = R (*)(Args...);
        Delegate d;
        if (!function) return d;
        d._kind = TypeTag<Function>();
        std::memcpy(d._bytes, &function, sizeof(Function));
        d._invoke = [](const Delegate& self, Args... args) -> R {
            Function f;
            std::memcpy(&f, self._bytes, sizeof(Function));
            return f(std::forward<Args>(args)...);
        };
        return d;
    }

    // A lambda that `owner` can remove later by binding any lambda to the same owner and id.
    template <typename F>
    requires std::is_invocable_r_v < R, std::decay_t<F>
    &, Args... > static Delegate Bind(const void* owner, uint64_t id, F&& fn) {
        Delegate d;
        d.template SetStored<std::decay_t<F>>(TypeTag<OwnedKind>(), owner, id, std::forward<F>(fn));
        return d;
    }

    // A null delegate does nothing when called.
    R operator()(Args... args) const {
        if (!_invoke) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        return _invoke(*this, std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _invoke != nullptr; }

    // Identity only: what a delegate would do is never compared.
    bool operator==(const Delegate& other) const {
        return _kind == other._kind && _target == other._target &&
               std::memcmp(_bytes, other._bytes, kBytes) == 0;
    }

private:
    struct AnonymousKind {};
    struct OwnedKind {};
    static constexpr std::size_t kBytes = 2 * sizeof(void*);
    using Thunk = R (*)(const Delegate&, Args...);

    template <typename Fn, typename F>
    void SetStored(const void* kind, const void* target, uint64_t id, F&& fn) {
        _kind = kind;
        _target = const_cast<void*>(target);
        std::memcpy(_bytes, &id, sizeof id);
        // Shared, so copying a delegate (a snapshot of a listener list) allocates nothing.
        _callable = std::make_shared<Fn>(std::forward<F>(fn));
        _invoke = [](const Delegate& self, Args... args) -> R {
            return (*static_cast<Fn*>(self._callable.get()))(std::forward<Args>(args)...);
        };
    }

    Thunk _invoke = nullptr;
    const void* _kind = nullptr; // the method's type, the function's type, or the kind of lambda
    void* _target = nullptr;
    alignas(void*) unsigned char _bytes[kBytes] = {};
    std::shared_ptr<void> _callable;
};
