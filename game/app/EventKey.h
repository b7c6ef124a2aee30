#pragma once
// An event key: any enumeration value, type-erased. Two keys are equal only when both the
// enumeration type and the number match, so MsgType 0 and SoundEvent 0 never meet.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "game/app/TypeTag.h"

class EventKey {
public:
    template <typename E>
    requires std::is_enum_v<E> EventKey(E value) // NOLINT: implicit, so callers pass the enum value itself
        : _type(TypeTag<E>()), _value(static_cast<int64_t>(static_cast<std::underlying_type_t<E>>(value))) {}

    bool operator==(const EventKey&) const = default;

    struct Hash {
        std::size_t operator()(const EventKey& key) const {
            return std::hash<const void*>()(key._type) ^
                   (static_cast<std::size_t>(key._value) * 0x9E3779B97F4A7C15ull);
        }
    };

private:
    const void* _type;
    int64_t _value;
};
