// A type as a map key: the address of its type record. Every record is unique in one program,
// which is how this game is linked, so a lookup hashes and compares one pointer, where
// std::type_index hashes and compares the type's mangled name (the service and single-instance
// lookups run many times a frame).
#pragma once

#include <cstddef>
#include <functional>
#include <typeinfo>

namespace sw {

struct TypeKey {
    const std::type_info* type = nullptr;
    constexpr bool operator==(const TypeKey&) const = default;

    template <class T>
    static TypeKey of() {
        return TypeKey{&typeid(T)};
    }
};

struct TypeKeyHash {
    std::size_t operator()(TypeKey key) const noexcept { return std::hash<const void*>{}(key.type); }
};

} // namespace sw
