// A typed locator for the platform services (audio, haptics, ads, preferences, ...). The app owns
// the services and provides them to the World; components look them up by interface type.
#pragma once

#include <unordered_map>

#include "engine/core/type_key.h"

namespace sw {

class Services {
public:
    template <class T>
    void provide(T& service) {
        map_[TypeKey::of<T>()] = &service;
    }
    template <class T>
    void withdraw() {
        map_.erase(TypeKey::of<T>());
    }
    // nullptr when nobody provided T.
    template <class T>
    T* get() const {
        auto it = map_.find(TypeKey::of<T>());
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<TypeKey, void*, TypeKeyHash> map_;
};

} // namespace sw
