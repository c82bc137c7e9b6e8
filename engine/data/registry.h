// The component registry and field reflection: each component, data asset and nested struct type
// registers its fields once (name, member, default = the member's initial value); the same table
// reads scenes, templates and data assets and writes snapshots.
//
// A type declares describe() in its header and defines it in its own .cpp; its folder's list
// (engine/X/X_types.cpp or game/X/game_X_types.cpp) names it once:
//
//   // spinner.h
//   class Spinner : public Component {
//   public:
//       static void describe(TypeBuilder<Spinner>& t);
//       float speed = 90;
//   };
//   // spinner.cpp
//   void Spinner::describe(TypeBuilder<Spinner>& t) { t.field("speed", &Spinner::speed); }
//   // the folder's list
//   registry.component<Spinner>("Spinner");
#pragma once

#include <any>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/callable.h"
#include "engine/core/curve.h"
#include "engine/core/layer_set.h"
#include "engine/core/template_ref.h"
#include "engine/core/world.h"
#include "engine/data/describe.h"
#include "engine/data/value.h"

namespace sw {

class Registry;
struct TypeInfo;

// State of one read: where we are (for error lines) and what must be resolved at the end.
class ReadContext {
public:
    ReadContext(World& w, Registry& r, std::string fileName)
        : world(w), registry(r), file(std::move(fileName)) {}
    World& world;
    Registry& registry;
    std::string file;
    std::string object; // path of the object being read
    std::string field;  // field being read

    // Records an error naming the file, the object and the field. Always returns false.
    bool fail(std::string_view message);
    bool failed() const { return !errors.empty(); }
    const std::string& firstError() const { return errors.front(); }

    // Work that needs the whole tree built (references); run by resolveDeferred().
    void defer(std::function<void(ReadContext&)> fn);
    void resolveDeferred();

    // Finds the object a reference names: "#id", a path from the roots being built, "$index:gen"
    // (an exact live object), else a path among live objects.
    GameObject* resolveObject(std::string_view path) const;

    std::vector<GameObject*> roots;                   // roots of this build
    std::unordered_map<std::string, GameObject*> ids; // "id" members of this build
    std::vector<std::string> errors;

private:
    struct Deferred {
        std::string object, field;
        std::function<void(ReadContext&)> fn;
    };
    std::vector<Deferred> deferred_;
};

class WriteContext {
public:
    WriteContext(World& w, Registry& r) : world(w), registry(r) {}
    World& world;
    Registry& registry;
    // When copying a live tree, references inside it are written relative to this root and
    // references outside it as exact ids; snapshots leave it null and write paths.
    const GameObject* copyRoot = nullptr;
    std::string referenceTo(const GameObject& target) const;
};

// How a value of type T is read from and written to data. Specialised below for each field type.
template <class T, class Enable = void>
struct Codec;

struct FieldInfo {
    std::string name;
    Callable<bool(const DataValue&, void* self, ReadContext&)> read;
    Callable<DataValue(const void* self, WriteContext&)> write;
};

struct OperationInfo {
    std::string name;
    bool takesArgument = false;
    // Reads a constant argument from data into an any of the parameter type.
    Callable<bool(const DataValue&, std::any&, ReadContext&)> readArgument;
    // Calls the operation; arg is null for operations without a parameter.
    Callable<void(void* self, const std::any* arg)> call;
};

struct TypeInfo {
    enum class Kind { Component, Asset, Struct };
    std::string name;
    Kind kind = Kind::Struct;
    std::type_index type = typeid(void);
    std::unique_ptr<Object> (*make)() = nullptr; // components and assets
    // Plain function pointers, not std::function: one per registered type, cheap to instantiate.
    void* (*cast)(Object&) = nullptr; // Object -> the concrete type
    std::uint8_t hookMask = 0;
    std::vector<FieldInfo> fields;
    std::vector<OperationInfo> operations;
    // Checks the values once they are read and fixed up; a problem fails the load with an error
    // naming the file, the object and the field.
    Callable<std::optional<FieldProblem>(const void* self)> validate;
    const FieldInfo* field(std::string_view n) const;
    const OperationInfo* operation(std::string_view n) const;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

    template <class M, class C>
    TypeBuilder& field(std::string name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the type or one of its bases");
        info_->fields.push_back(FieldInfo{name,
                                          [member](const DataValue& v, void* self, ReadContext& ctx) {
                                              return Codec<M>::read(v, static_cast<T*>(self)->*member, ctx);
                                          },
                                          [member](const void* self, WriteContext& ctx) {
                                              return Codec<M>::write(static_cast<const T*>(self)->*member,
                                                                     ctx);
                                          }});
        return *this;
    }
    // An operation designers can wire an event to.
    template <class C>
    TypeBuilder& operation(std::string name, void (C::*method)()) {
        info_->operations.push_back(
            OperationInfo{name, false, nullptr,
                          [method](void* self, const std::any*) { (static_cast<T*>(self)->*method)(); }});
        return *this;
    }
    template <class C, class A>
    TypeBuilder& operation(std::string name, void (C::*method)(A)) {
        using Arg = std::remove_cvref_t<A>;
        info_->operations.push_back(OperationInfo{name, true,
                                                  [](const DataValue& v, std::any& out, ReadContext& ctx) {
                                                      Arg value{};
                                                      if (!Codec<Arg>::read(v, value, ctx)) return false;
                                                      out = value;
                                                      return true;
                                                  },
                                                  [method](void* self, const std::any* arg) {
                                                      if (!arg) {
                                                          (static_cast<T*>(self)->*method)(Arg{});
                                                          return;
                                                      }
                                                      if (const Arg* a = std::any_cast<Arg>(arg))
                                                          (static_cast<T*>(self)->*method)(*a);
                                                  }});
        return *this;
    }
    // A value that snapshots show but data files may not set (a run-time counter), read through
    // a getter.
    template <class V, class C>
    TypeBuilder& readOnly(std::string name, V (C::*getter)() const) {
        info_->fields.push_back(
            FieldInfo{name,
                      [](const DataValue&, void*, ReadContext& ctx) {
                          return ctx.fail("is shown at run time and cannot be set in a data file");
                      },
                      [getter](const void* self, WriteContext& ctx) {
                          return Codec<V>::write((static_cast<const T*>(self)->*getter)(), ctx);
                      }});
        return *this;
    }

    // A check of the loaded values (ranges, non-empty curves) that the data loader runs after the
    // fix-ups; it also sees fields the data left at their defaults.
    template <class C>
    TypeBuilder& validate(std::optional<FieldProblem> (C::*method)() const) {
        info_->validate = [method](const void* self) { return (static_cast<const T*>(self)->*method)(); };
        return *this;
    }

private:
    TypeInfo* info_;
};

template <class T>
concept Describable = requires(TypeBuilder<T>& b) {
    T::describe(b);
};

// Reading a scene-level settings block (e.g. the physics layer matrix).
using SceneSettingsReader = std::function<bool(const DataValue&, World&, ReadContext&)>;

class Registry {
public:
    template <class T>
    TypeBuilder<T> component(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
        TypeInfo& info = add(name, TypeInfo::Kind::Component, typeid(T));
        info.make = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        info.cast = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
        info.hookMask = hookMaskOf<T>();
        TypeBuilder<T> builder(info);
        if constexpr (Describable<T>) T::describe(builder);
        return builder;
    }
    template <class T>
    TypeBuilder<T> asset(std::string name) {
        static_assert(std::is_base_of_v<DataAsset, T>, "data assets derive from DataAsset");
        TypeInfo& info = add(name, TypeInfo::Kind::Asset, typeid(T));
        info.make = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        info.cast = [](Object& o) -> void* { return dynamic_cast<T*>(&o); };
        TypeBuilder<T> builder(info);
        if constexpr (Describable<T>) T::describe(builder);
        return builder;
    }
    // Nested structs register themselves on first use through their describe().
    template <class T>
    const TypeInfo& structure() {
        if (const TypeInfo* found = find(typeid(T))) return *found;
        TypeInfo& info = add(typeid(T).name(), TypeInfo::Kind::Struct, typeid(T));
        TypeBuilder<T> builder(info);
        T::describe(builder);
        return info;
    }
    template <class E>
    void enumeration(std::string name, std::vector<std::pair<std::string, E>> values) {
        EnumInfo& e = enums_[std::type_index(typeid(E))];
        e.name = std::move(name);
        e.values.clear();
        for (auto& [n, v] : values)
            e.values.emplace_back(std::move(n), std::int64_t(v));
    }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    // The registered type of a live object (by its most derived registered type).
    const TypeInfo* typeOf(const Object& object) const;
    std::vector<const TypeInfo*> types() const;

    struct EnumInfo {
        std::string name;
        std::vector<std::pair<std::string, std::int64_t>> values;
    };
    const EnumInfo* enumInfo(std::type_index type) const;
    // Every registered enumeration (checks and tests walk them).
    std::vector<std::type_index> enumerations() const;

    void addSceneSettings(std::string key, SceneSettingsReader reader) {
        sceneSettings_[key] = std::move(reader);
    }
    const SceneSettingsReader* sceneSettings(std::string_view key) const;

    // Reads an object's fields from a "fields" member; unknown fields are errors.
    bool readFields(const TypeInfo& type, void* self, const DataValue& fields, ReadContext& ctx);
    DataValue writeFields(const TypeInfo& type, const void* self, WriteContext& ctx);

private:
    TypeInfo& add(std::string name, TypeInfo::Kind kind, std::type_index type);
    std::vector<std::unique_ptr<TypeInfo>> types_;
    std::unordered_map<std::string, TypeInfo*> byName_;
    std::unordered_map<std::type_index, TypeInfo*> byType_;
    std::unordered_map<std::type_index, EnumInfo> enums_;
    std::unordered_map<std::string, SceneSettingsReader> sceneSettings_;
};

// ---------------------------------------------------------------------------------------------
// Codecs

bool wrongType(ReadContext& ctx, const DataValue& v, std::string_view expected);

// Whether a number read from a file stays finite as a T (1e39 would become an infinite float).
template <class T>
bool isFiniteAs(double n) {
    return std::isfinite(n) && std::fabs(n) <= double(std::numeric_limits<T>::max());
}

template <>
struct Codec<bool> {
    static bool read(const DataValue& v, bool& out, ReadContext& ctx) {
        if (!v.isBool()) return wrongType(ctx, v, "true or false");
        out = v.asBool();
        return true;
    }
    static DataValue write(bool b, WriteContext&) { return b; }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static bool read(const DataValue& v, T& out, ReadContext& ctx) {
        if (!v.isNumber() || v.asNumber() != std::floor(v.asNumber()))
            return wrongType(ctx, v, "a whole number");
        // Checked before the cast: converting a number outside the type's range is undefined.
        if (!(v.asNumber() >= double(std::numeric_limits<T>::lowest()) &&
              v.asNumber() < double(std::numeric_limits<T>::max()) + 1.0))
            return wrongType(ctx, v,
                             "a whole number from " + std::to_string(std::numeric_limits<T>::lowest()) +
                                 " to " + std::to_string(std::numeric_limits<T>::max()));
        out = T(v.asNumber());
        return true;
    }
    static DataValue write(T n, WriteContext&) { return DataValue(std::int64_t(n)); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static bool read(const DataValue& v, T& out, ReadContext& ctx) {
        if (!v.isNumber()) return wrongType(ctx, v, "a number");
        if (!isFiniteAs<T>(v.asNumber())) return ctx.fail("expected a finite number, found " + v.write(0));
        out = T(v.asNumber());
        return true;
    }
    static DataValue write(T n, WriteContext&) { return DataValue(double(n)); }
};

template <>
struct Codec<std::string> {
    static bool read(const DataValue& v, std::string& out, ReadContext& ctx) {
        if (!v.isString()) return wrongType(ctx, v, "a string");
        out = v.asString();
        return true;
    }
    static DataValue write(const std::string& s, WriteContext&) { return s; }
};

bool readFloats(const DataValue& v, float* out, std::size_t n, ReadContext& ctx, std::string_view what);
DataValue writeFloats(const float* in, std::size_t n);

template <>
struct Codec<Vec2> {
    static bool read(const DataValue& v, Vec2& o, ReadContext& c) {
        return readFloats(v, &o.x, 2, c, "[x, y]");
    }
    static DataValue write(const Vec2& v, WriteContext&) { return writeFloats(&v.x, 2); }
};
template <>
struct Codec<Vec3> {
    static bool read(const DataValue& v, Vec3& o, ReadContext& c) {
        return readFloats(v, &o.x, 3, c, "[x, y, z]");
    }
    static DataValue write(const Vec3& v, WriteContext&) { return writeFloats(&v.x, 3); }
};
template <>
struct Codec<Vec4> {
    static bool read(const DataValue& v, Vec4& o, ReadContext& c) {
        return readFloats(v, &o.x, 4, c, "[x, y, z, w]");
    }
    static DataValue write(const Vec4& v, WriteContext&) { return writeFloats(&v.x, 4); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct Codec<Quat> {
    static bool read(const DataValue& v, Quat& o, ReadContext& c);
    static DataValue write(const Quat& q, WriteContext&);
};
// [r, g, b] / [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
    static bool read(const DataValue& v, Color& o, ReadContext& c);
    static DataValue write(const Color& col, WriteContext&);
};
// [[time, value, inTangent, outTangent], ...]
template <>
struct Codec<Curve> {
    static bool read(const DataValue& v, Curve& o, ReadContext& c);
    static DataValue write(const Curve& curve, WriteContext&);
};
// A list of layer names, e.g. ["Island", "Enemy"]; written the same way.
template <>
struct Codec<LayerSet> {
    static bool read(const DataValue& v, LayerSet& o, ReadContext& c);
    static DataValue write(const LayerSet& set, WriteContext&);
};
template <>
struct Codec<TemplateRef> {
    static bool read(const DataValue& v, TemplateRef& o, ReadContext& c);
    static DataValue write(const TemplateRef& t, WriteContext&);
};

bool readEnum(const DataValue& v, std::int64_t& out, std::type_index type, ReadContext& ctx);
DataValue writeEnum(std::int64_t value, std::type_index type, WriteContext& ctx);

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool read(const DataValue& v, E& out, ReadContext& ctx) {
        std::int64_t n = 0;
        if (!readEnum(v, n, typeid(E), ctx)) return false;
        out = E(n);
        return true;
    }
    static DataValue write(E e, WriteContext& ctx) { return writeEnum(std::int64_t(e), typeid(E), ctx); }
};

template <class T>
struct Codec<std::vector<T>> {
    static bool read(const DataValue& v, std::vector<T>& out, ReadContext& ctx) {
        if (!v.isArray()) return wrongType(ctx, v, "a list");
        // Sized first: deferred references keep the addresses of the elements.
        out.clear();
        out.resize(v.size());
        for (std::size_t i = 0; i < v.size(); ++i)
            if (!Codec<T>::read(v[i], out[i], ctx)) return false;
        return true;
    }
    static DataValue write(const std::vector<T>& list, WriteContext& ctx) {
        DataValue a = DataValue::array();
        for (const auto& item : list)
            a.push(Codec<T>::write(item, ctx));
        return a;
    }
};

// References to scene objects: {"object": "Path/To/It"} or null.
bool readObjectReference(const DataValue& v, std::string& path, std::string& componentType, ReadContext& ctx);

template <>
struct Codec<Handle<GameObject>> {
    static bool read(const DataValue& v, Handle<GameObject>& out, ReadContext& ctx) {
        std::string path, component;
        out.reset();
        if (!readObjectReference(v, path, component, ctx)) return false;
        if (path.empty()) return true;
        ctx.defer([&out, path](ReadContext& c) {
            if (GameObject* go = c.resolveObject(path))
                out.reset(go);
            else
                c.fail("refers to '" + path + "', which does not exist");
        });
        return true;
    }
    static DataValue write(const Handle<GameObject>& h, WriteContext& ctx) {
        if (!h) return nullptr;
        DataValue o = DataValue::object();
        o.set("object", ctx.referenceTo(*h));
        return o;
    }
};

template <class T>
struct Codec<Handle<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool read(const DataValue& v, Handle<T>& out, ReadContext& ctx) {
        std::string path, component;
        out.reset();
        if (!readObjectReference(v, path, component, ctx)) return false;
        if (path.empty()) return true;
        ctx.defer([&out, path, component](ReadContext& c) {
            GameObject* go = c.resolveObject(path);
            if (!go) {
                c.fail("refers to '" + path + "', which does not exist");
                return;
            }
            T* found = nullptr;
            for (const auto& comp : go->components()) {
                T* t = dynamic_cast<T*>(comp.get());
                if (t && (component.empty() || comp->typeName() == component)) {
                    found = t;
                    break;
                }
            }
            if (found)
                out.reset(found);
            else
                c.fail("refers to '" + path + "', which has no " +
                       (component.empty() ? "component of the needed type" : component));
        });
        return true;
    }
    static DataValue write(const Handle<T>& h, WriteContext& ctx) {
        if (!h) return nullptr;
        DataValue o = DataValue::object();
        o.set("object", ctx.referenceTo(h->gameObject()));
        o.set("component", h->typeName());
        return o;
    }
};

// Data assets by name: {"asset": "CoinSo"}; created on first use.
DataAsset* readAssetReference(const DataValue& v, bool& isNull, ReadContext& ctx);

template <class T>
struct Codec<T*, std::enable_if_t<std::is_base_of_v<DataAsset, T>>> {
    static bool read(const DataValue& v, T*& out, ReadContext& ctx) {
        bool isNull = false;
        DataAsset* a = readAssetReference(v, isNull, ctx);
        out = nullptr;
        if (isNull) return true;
        if (!a) return false;
        out = dynamic_cast<T*>(a);
        if (!out)
            return ctx.fail("asset '" + a->name() + "' is a " + a->typeName() +
                            ", not the type this field needs");
        return true;
    }
    static DataValue write(const T* a, WriteContext&) {
        if (!a) return nullptr;
        DataValue o = DataValue::object();
        o.set("asset", a->name());
        return o;
    }
};

// Nested structs with a describe().
template <class T>
struct Codec<T, std::enable_if_t<std::is_class_v<T> && Describable<T> && !std::is_base_of_v<Object, T>>> {
    static bool read(const DataValue& v, T& out, ReadContext& ctx) {
        if (!v.isObject()) return wrongType(ctx, v, "an object");
        return ctx.registry.readFields(ctx.registry.structure<T>(), &out, v, ctx);
    }
    static DataValue write(const T& s, WriteContext& ctx) {
        return ctx.registry.writeFields(ctx.registry.structure<T>(), &s, ctx);
    }
};

// Designer-wired event listeners: [{"target": {"object": ...} | {"asset": ...}, "component": "Type",
// "operation": "Name", "argument": value}, ...]
struct WiredCall {
    Handle<Object> target;
    void* self = nullptr; // the target as its registered type (valid while target is alive)
    const OperationInfo* operation = nullptr;
    std::any argument;
    bool hasArgument = false;
    void invoke(const std::any* dynamicArgument) const;
};
bool readWiredListener(const DataValue& v, WiredListener& description, std::shared_ptr<WiredCall>& call,
                       ReadContext& ctx);

template <class... Args>
struct Codec<Event<Args...>> {
    static bool read(const DataValue& v, Event<Args...>& out, ReadContext& ctx) {
        if (v.isNull()) return true;
        if (!v.isArray()) return wrongType(ctx, v, "a list of listeners");
        out.clearWiredListeners();
        for (const DataValue& item : v.items()) {
            WiredListener description;
            std::shared_ptr<WiredCall> call;
            if (!readWiredListener(item, description, call, ctx)) return false;
            out.addWiredListener(description, [call](Args... args) {
                if constexpr (sizeof...(Args) == 0) {
                    call->invoke(nullptr);
                } else {
                    const std::any first = std::get<0>(std::make_tuple(args...));
                    call->invoke(&first);
                }
            });
        }
        return true;
    }
    static DataValue write(const Event<Args...>& e, WriteContext&) {
        DataValue a = DataValue::array();
        for (const WiredListener& w : e.wiredListeners()) {
            DataValue o = DataValue::object();
            o.set("target", w.target);
            if (!w.component.empty()) o.set("component", w.component);
            o.set("operation", w.operation);
            if (!w.argument.empty()) {
                DataValue arg;
                std::string ignored;
                if (DataValue::parse(w.argument, arg, ignored)) o.set("argument", arg);
            }
            a.push(o);
        }
        return a;
    }
};

// The types every engine module shares (none yet beyond the built-ins); kept for symmetry with the
// other modules' register functions.
void registerCoreTypes(Registry& registry);

} // namespace sw
