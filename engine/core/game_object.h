// A scene object: name, tag, layer, active flag, a transform and its components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace sw {

class Scene;

class GameObject : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // A change of layer is told to the transform's listeners (colliders take their layer from here).
    void setLayer(int layer) {
        if (layer == layer_) return;
        layer_ = layer;
        transform_.tellListeners();
    }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Activating runs onCreate (first time) and onEnable of every component below that becomes
    // active; deactivating runs their onDisable.
    void setActive(bool active);

    // The scene this object's root belongs to (nullptr while being built).
    Scene* scene() const;

    // Adds a component of type T. If the object is active, its onCreate and onEnable run before
    // this returns.
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned), hookMaskOf<T>());
        return ref;
    }
    // Adds a component made elsewhere (the data loader's factories).
    Component& addComponent(std::unique_ptr<Component> component, std::uint8_t hookMask);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (T* t = as<T>(*c); t && !c->destroying_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = as<T>(*c); t && !c->destroying_) out.push_back(t);
        return out;
    }
    // Depth first, this object included. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = getComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (auto* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object first, then each parent up to the root.
    template <class T>
    T* getComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject().getComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    friend class Component;
    // The component as a T, or nullptr. A final type has no subclasses, so its exact type decides:
    // one pointer compare instead of a cast (the UI looks up rectangles on every frame). Type
    // records are unique in one program, which is how this game is linked.
    template <class T>
    static T* as(Component& c) {
        if constexpr (std::is_final_v<T>)
            return c.exactType_ == &typeid(T) ? static_cast<T*>(&c) : nullptr;
        else
            return dynamic_cast<T*>(&c);
    }
    void attach(std::unique_ptr<Component> component, std::uint8_t hookMask);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : getComponents<T>())
            out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject().collectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false; // becomes true once the World activates the new object
    bool destroying_ = false;
    bool built_ = false;     // false while a loader is still filling it in
    Scene* scene_ = nullptr; // set on roots
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace sw
