// A typed locator for the platform services (audio, haptics, ads, preferences, ...). The app owns
// the services and provides them to the World; components look them up by interface type.
#pragma once

#include <typeindex>
#include <unordered_map>

namespace sw {

class Services {
public:
    template <class T>
    void provide(T& service) {
        map_[std::type_index(typeid(T))] = &service;
    }
    template <class T>
    void withdraw() {
        map_.erase(std::type_index(typeid(T)));
    }
    // nullptr when nobody provided T.
    template <class T>
    T* get() const {
        auto it = map_.find(std::type_index(typeid(T)));
        return it == map_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> map_;
};

} // namespace sw
