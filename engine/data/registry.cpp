/*
 * Keeps descriptions of C++ types, with their fields and operations, and uses them to turn
 * DataValue documents into live values and back. Reading goes through a ReadContext, which tracks
 * the current object and field, gathers errors and holds work put off until later; writing goes
 * through a WriteContext, which decides how an object is named. Codecs convert single values,
 * while readFields and writeFields handle a type's whole field list. The caller must run
 * resolveDeferred once the objects exist, because listeners on scene objects stay unbound until
 * then.
 */
#include "engine/data/registry.h"

#include "engine/core/content.h"

#include <charconv>
#include <cstdio>

namespace sw {

// ---------------------------------------------------------------------------------------------
// Contexts

bool ReadContext::fail(std::string_view message) {
    // Builds a line such as "crab.json: object 'Crab', field 'speed': must be positive", leaving
    // out an empty object or field. The result is false in every case, so a reader can write
    // return ctx.fail(...).
    std::string line = file;
    if (!object.empty()) line += ": object '" + object + "'";
    if (!field.empty()) line += (object.empty() ? ": field '" : ", field '") + field + "'";
    line += ": ";
    line += message;
    errors.push_back(std::move(line));
    return false;
}

void ReadContext::defer(std::function<void(ReadContext&)> fn) {
    // The current object and field are saved with the function, so an error found later still
    // names the place that was being read.
    deferred_.push_back({object, field, std::move(fn)});
}

void ReadContext::resolveDeferred() {
    // Stops at the first error, and runs nothing if reading already failed. The size is tested
    // again on each turn, so work added by a deferred function is run too. Whatever did not run is
    // dropped by the clear below.
    for (std::size_t i = 0; i < deferred_.size() && errors.empty(); ++i) {
        object = deferred_[i].object;
        field = deferred_[i].field;
        deferred_[i].fn(*this);
    }
    deferred_.clear();
}

static GameObject* findFromRoots(const std::vector<GameObject*>& roots, std::string_view path) {
    // For "Boat/Mast/Flag" the root must be named Boat, and "Mast/Flag" is then looked up below
    // it. Without a slash the first part is the whole path. When a matching root lacks the rest of
    // the path, the search goes on to the next root.
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
        if (root->name() != first) continue;
        if (slash == std::string_view::npos) return root;
        if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
    }
    return nullptr;
}

GameObject* ReadContext::resolveObject(std::string_view path) const {
    // The prefix picks the kind of lookup: "#" an id from the data, "$" a live object, "." or "./"
    // the first root being built. A plain path is tried in the trees being built before the live
    // scene, so a template's own objects win over others of the same name. Null means not found,
    // and no error is recorded here; the caller reports it.
    if (path.starts_with('#')) {
        auto it = ids.find(std::string(path.substr(1)));
        return it == ids.end() ? nullptr : it->second;
    }
    if (path.starts_with('$')) {
        // "$index:generation": an exact live object (copies of live trees refer outside this way).
        unsigned index = 0, generation = 0;
        if (std::sscanf(std::string(path).c_str(), "$%u:%u", &index, &generation) != 2) return nullptr;
        // The cast gives null when the id belongs to something other than a game object.
        return dynamic_cast<GameObject*>(world.objects().get(ObjectId{index, generation}));
    }
    if (path == "." && !roots.empty()) return roots.front();
    if (path.starts_with("./") && !roots.empty()) {
        Transform* t = roots.front()->transform().find(path.substr(2));
        return t ? &t->gameObject() : nullptr;
    }
    if (GameObject* g = findFromRoots(roots, path)) return g;
    // Objects already live (a template naming something of the open scene).
    for (GameObject* root : world.allRoots())
        if (GameObject* g = findFromRoots({root}, path)) return g;
    return nullptr;
}

static std::string pathOf(const GameObject& go, const GameObject* stopAt) {
    // Collects names from the object upwards, then joins them in reverse. A Flag under Mast under
    // Boat gives "Boat/Mast/Flag", or "./Mast/Flag" when stopAt is Boat, whose own name is left
    // out.
    std::vector<const std::string*> names{&go.name()};
    bool relative = false;
    for (const Transform* t = go.transform().parent(); t; t = t->parent()) {
        if (stopAt && &t->gameObject() == stopAt) {
            relative = true;
            break;
        }
        names.push_back(&t->gameObject().name());
    }
    std::string path = relative ? "." : "";
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        if (!path.empty()) path += '/';
        path += **it;
    }
    return path;
}

std::string WriteContext::referenceTo(const GameObject& target) const {
    // When copying, a target inside the copied tree gets a relative path, so the copy refers to
    // its own parts. A target outside gets its exact id, such as "$12:3", because a path could
    // match another object with the same names. resolveObject reads all of these forms.
    if (copyRoot) {
        if (&target == copyRoot) return ".";
        if (target.transform().isChildOf(copyRoot->transform())) return pathOf(target, copyRoot);
        std::string exact = "$";
        exact += std::to_string(target.id().index);
        exact += ':';
        exact += std::to_string(target.id().generation);
        return exact;
    }
    return pathOf(target, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Types

const FieldInfo* TypeInfo::field(std::string_view n) const {
    for (const auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const OperationInfo* TypeInfo::operation(std::string_view n) const {
    for (const auto& o : operations)
        if (o.name == n) return &o;
    return nullptr;
}

TypeInfo& Registry::add(std::string name, TypeInfo::Kind kind, std::type_index type) {
    // Returns a reference that stays good as more types are added, since each description is
    // allocated on its own and the vector holds just the pointers.
    if (auto it = byType_.find(type); it != byType_.end()) {
        // Registering again replaces the description (tests register freely).
        TypeInfo& info = *it->second;
        // The old name must be removed before the description is reset, as it is the key. Reusing
        // the same TypeInfo keeps pointers to it good, but pointers to its former fields and
        // operations are not.
        byName_.erase(info.name);
        info = TypeInfo{};
        info.name = name;
        info.kind = kind;
        info.type = type;
        byName_[name] = &info;
        return info;
    }
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->kind = kind;
    info->type = type;
    TypeInfo& ref = *info;
    types_.push_back(std::move(info));
    byName_[name] = &ref;
    byType_.emplace(type, &ref);
    return ref;
}

const TypeInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const TypeInfo* Registry::typeOf(const Object& object) const {
    // The object's actual class is looked up first; the name it reports is a fallback for a class
    // not registered under its C++ type.
    if (const TypeInfo* t = find(std::type_index(typeid(object)))) return t;
    return object.typeName().empty() ? nullptr : find(object.typeName());
}

std::vector<const TypeInfo*> Registry::types() const {
    std::vector<const TypeInfo*> out;
    for (const auto& t : types_)
        out.push_back(t.get());
    return out;
}

const Registry::EnumInfo* Registry::enumInfo(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::vector<std::type_index> Registry::enumerations() const {
    std::vector<std::type_index> out;
    for (const auto& [type, info] : enums_)
        out.push_back(type);
    return out;
}

const SceneSettingsReader* Registry::sceneSettings(std::string_view key) const {
    auto it = sceneSettings_.find(std::string(key));
    return it == sceneSettings_.end() ? nullptr : &it->second;
}

bool Registry::readFields(const TypeInfo& type, void* self, const DataValue& fields, ReadContext& ctx) {
    if (!fields.isObject()) return ctx.fail("the fields of " + type.name + " must be an object");
    // Nested reads extend the field name and put it back afterwards: inside "motion", the key
    // "speed" is reported as "motion.speed". On failure the name is left at the faulty field.
    // Fields absent from the data keep their current values, and those read before an error stay
    // changed.
    const std::string outerField = ctx.field;
    for (const auto& [key, value] : fields.members()) {
        ctx.field = outerField.empty() ? key : outerField + "." + key;
        const FieldInfo* f = type.field(key);
        // An unknown key is an error, so a misspelt field name does not pass unnoticed.
        if (!f) return ctx.fail(type.name + " has no field '" + key + "'");
        if (!f->read(value, self, ctx)) return false;
    }
    ctx.field = outerField;
    return true;
}

DataValue Registry::writeFields(const TypeInfo& type, const void* self, WriteContext& ctx) {
    DataValue out = DataValue::object();
    for (const auto& f : type.fields)
        out.set(f.name, f.write(self, ctx));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Codecs

bool wrongType(ReadContext& ctx, const DataValue& v, std::string_view expected) {
    return ctx.fail("expected " + std::string(expected) + ", found " +
                    std::string(DataValue::kindName(v.kind())));
}

bool readFloats(const DataValue& v, float* out, std::size_t n, ReadContext& ctx, std::string_view what) {
    // The count must match exactly. Numbers are stored as they are checked, so a failure at the
    // third leaves the first two already written to out.
    if (!v.isArray() || v.size() != n) return wrongType(ctx, v, what);
    for (std::size_t i = 0; i < n; ++i) {
        if (!v[i].isNumber()) return wrongType(ctx, v[i], std::string("numbers in ") + std::string(what));
        // A JSON number such as 1e300 is finite as a double but too large for a float, so the
        // range is checked before the cast.
        if (!isFiniteAs<float>(v[i].asNumber()))
            return ctx.fail("expected finite numbers in " + std::string(what) + ", found " + v[i].write(0));
        out[i] = float(v[i].asNumber());
    }
    return true;
}

DataValue writeFloats(const float* in, std::size_t n) {
    DataValue a = DataValue::array();
    for (std::size_t i = 0; i < n; ++i)
        a.push(in[i]);
    return a;
}

bool Codec<Quat>::read(const DataValue& v, Quat& o, ReadContext& c) {
    // Reading three floats from &e.x relies on x, y and z lying next to each other in that order.
    // The same holds for the colour channels below.
    Vec3 e;
    if (!readFloats(v, &e.x, 3, c, "Euler angles [x, y, z]")) return false;
    o = Quat::euler(e);
    return true;
}

DataValue Codec<Quat>::write(const Quat& q, WriteContext&) {
    // The angles are worked out from the rotation, so they may differ from those in the file while
    // meaning the same rotation.
    const Vec3 e = q.eulerAngles();
    return writeFloats(&e.x, 3);
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Codec<Color>::read(const DataValue& v, Color& o, ReadContext& c) {
    if (v.isString()) {
        const std::string& s = v.asString();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return c.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        // Alpha starts at 1, which "#RRGGBB" keeps.
        float channels[4] = {1, 1, 1, 1};
        // Takes two digits at a time, starting after the "#". For "#FF8000" i runs over 0, 2 and
        // 4, giving 255, 128 and 0, so the channels are 1, about 0.502 and 0. Nine characters add
        // a fourth turn for alpha.
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return c.fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            channels[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        o = {channels[0], channels[1], channels[2], channels[3]};
        return true;
    }
    if (v.isArray() && v.size() == 3) {
        if (!readFloats(v, &o.r, 3, c, "[r, g, b]")) return false;
        o.a = 1;
        return true;
    }
    // Anything but a string or a three-number array ends here, so this also reports wrong types
    // and wrong lengths.
    return readFloats(v, &o.r, 4, c, "a colour [r, g, b, a] or \"#RRGGBB\"");
}

DataValue Codec<Color>::write(const Color& col, WriteContext&) {
    return writeFloats(&col.r, 4);
}

bool Codec<Curve>::read(const DataValue& v, Curve& o, ReadContext& c) {
    if (!v.isArray()) return wrongType(c, v, "a curve [[time, value, inTangent, outTangent], ...]");
    // Keys are gathered apart and the curve is replaced at the end, so a bad key leaves the old
    // curve whole.
    std::vector<Keyframe> keys;
    for (const DataValue& k : v.items()) {
        // A key of two numbers keeps zero for both tangents.
        float f[4] = {0, 0, 0, 0};
        if (!k.isArray() || (k.size() != 2 && k.size() != 4))
            return wrongType(c, k, "a key [time, value] or [time, value, inTangent, outTangent]");
        if (!readFloats(k, f, k.size(), c, "a curve key")) return false;
        keys.push_back({f[0], f[1], f[2], f[3]});
    }
    o = Curve(std::move(keys));
    return true;
}

DataValue Codec<Curve>::write(const Curve& curve, WriteContext&) {
    DataValue a = DataValue::array();
    for (const Keyframe& k : curve.keys()) {
        const float f[4] = {k.time, k.value, k.inTangent, k.outTangent};
        a.push(writeFloats(f, 4));
    }
    return a;
}

bool Codec<LayerSet>::read(const DataValue& v, LayerSet& o, ReadContext& c) {
    if (!v.isArray()) return wrongType(c, v, "a list of layer names [\"Island\", ...]");
    // The list replaces the earlier set rather than adding to it, and an empty list means no
    // layers.
    o.mask = 0;
    for (const DataValue& item : v.items()) {
        if (!item.isString() || item.asString().empty()) return wrongType(c, item, "a layer name");
        // One bit stands for one layer: index 3 adds 8 to the mask. The index must be from 0 to 31
        // for the shift to be defined.
        o.mask |= 1u << unsigned(c.world.layers().indexOf(item.asString()));
    }
    return true;
}

DataValue Codec<LayerSet>::write(const LayerSet& set, WriteContext& c) {
    DataValue a = DataValue::array();
    for (int i = 0; i < 32; ++i)
        if (set.contains(i)) a.push(DataValue(c.world.layers().name(i)));
    return a;
}

bool Codec<TemplateRef>::read(const DataValue& v, TemplateRef& o, ReadContext& c) {
    // Null is a valid value and means no template.
    o.name.clear();
    if (v.isNull()) return true;
    const DataValue* name = v.isObject() ? v.find("template") : nullptr;
    if (!name || !name->isString()) return wrongType(c, v, "a template reference {\"template\": \"Name\"}");
    o.name = name->asString();
    if (ContentSource* source = c.world.contentSource()) {
        std::string why;
        // Checking at once puts the error on the field that names the template, instead of at the
        // first attempt to build it. Without a content source the name is accepted unchecked.
        if (!source->checkTemplate(c.world, o.name, why))
            return c.fail("refers to template '" + o.name + "', which cannot be built: " + why);
    }
    return true;
}

DataValue Codec<TemplateRef>::write(const TemplateRef& t, WriteContext&) {
    if (t.name.empty()) return nullptr;
    DataValue o = DataValue::object();
    o.set("template", t.name);
    return o;
}

bool readEnum(const DataValue& v, std::int64_t& out, std::type_index type, ReadContext& ctx) {
    const Registry::EnumInfo* info = ctx.registry.enumInfo(type);
    if (!info) return ctx.fail("this enumeration is not registered (a programming error: register it)");
    // A number must be one of the values (the cast of an arbitrary one would be undefined).
    if (v.isNumber()) {
        // Compared as doubles, so 1.5 matches no whole value and is refused rather than cut down
        // to 1.
        for (const auto& [name, value] : info->values)
            if (double(value) == v.asNumber()) {
                out = value;
                return true;
            }
        return ctx.fail(v.write(0) + " is not a " + info->name + " value; use a name");
    }
    if (!v.isString()) return wrongType(ctx, v, "a name of " + info->name);
    for (const auto& [name, value] : info->values)
        if (name == v.asString()) {
            out = value;
            return true;
        }
    std::string known;
    for (const auto& [name, value] : info->values)
        known += (known.empty() ? "" : ", ") + name;
    return ctx.fail("'" + v.asString() + "' is not a " + info->name + " (one of: " + known + ")");
}

DataValue writeEnum(std::int64_t value, std::type_index type, WriteContext& ctx) {
    // When several names share a value, the first one listed is written. A value without a name is
    // written as a number.
    if (const Registry::EnumInfo* info = ctx.registry.enumInfo(type))
        for (const auto& [name, v] : info->values)
            if (v == value) return name;
    return DataValue(value);
}

bool readObjectReference(const DataValue& v, std::string& path, std::string& componentType,
                         ReadContext& ctx) {
    // Checks the form of the reference and the component type but does not look for the object,
    // which may not be built yet. Null succeeds with an empty path.
    path.clear();
    componentType.clear();
    if (v.isNull()) return true;
    const DataValue* obj = v.isObject() ? v.find("object") : nullptr;
    if (!obj || !obj->isString())
        return wrongType(ctx, v, "a reference {\"object\": \"Path/To/Object\"} or null");
    path = obj->asString();
    if (const DataValue* comp = v.find("component")) {
        if (!comp->isString()) return wrongType(ctx, *comp, "a component type name");
        componentType = comp->asString();
        if (!ctx.registry.find(componentType)) return ctx.fail("unknown component '" + componentType + "'");
    }
    return true;
}

DataAsset* readAssetReference(const DataValue& v, bool& isNull, ReadContext& ctx) {
    // A null result has two meanings: with isNull true the reference was left empty on purpose,
    // with isNull false an error has been recorded.
    isNull = v.isNull();
    if (isNull) return nullptr;
    const DataValue* name = v.isObject() ? v.find("asset") : nullptr;
    if (!name || !name->isString()) {
        wrongType(ctx, v, "an asset reference {\"asset\": \"Name\"} or null");
        return nullptr;
    }
    std::string error;
    DataAsset* a = ctx.world.tryAsset(name->asString(), error);
    if (!a) ctx.fail("refers to asset '" + name->asString() + "', which cannot be loaded (" + error + ")");
    return a;
}

void WiredCall::invoke(const std::any* dynamicArgument) const {
    // self is a bare pointer to the target, so the target is tested first; without one the call
    // quietly does nothing.
    Object* t = target.get();
    if (!t || !operation) return;
    // An argument fixed in the data takes precedence over the one the event passes along, and an
    // operation without a parameter gets neither.
    if (!operation->takesArgument)
        operation->call(self, nullptr);
    else
        operation->call(self, hasArgument ? &argument : dynamicArgument);
}

bool readWiredListener(const DataValue& v, WiredListener& description, std::shared_ptr<WiredCall>& call,
                       ReadContext& ctx) {
    // Fills two results: description keeps the listener as text and call holds what is needed to
    // run it. An asset target is bound at once, an object target once the trees are built.
    if (!v.isObject()) return wrongType(ctx, v, "a listener {\"target\": ..., \"operation\": \"Name\"}");
    const DataValue* target = v.find("target");
    const DataValue* op = v.find("operation");
    const DataValue* comp = v.find("component");
    if (!target || !target->isObject())
        return ctx.fail("a listener needs a \"target\": {\"object\": ...} or {\"asset\": ...}");
    if (!op || !op->isString()) return ctx.fail("a listener needs an \"operation\" name");
    description.operation = op->asString();
    description.component = comp && comp->isString() ? comp->asString() : "";
    // Shared because the deferred function below fills it in after this method has returned.
    call = std::make_shared<WiredCall>();
    const DataValue* argument = v.find("argument");
    if (argument) description.argument = argument->write(0);

    if (const DataValue* asset = target->find("asset")) {
        bool isNull = false;
        DataAsset* a = readAssetReference(*target, isNull, ctx);
        // The target is known to be an object here, not null, so a missing asset always means an
        // error was already recorded.
        if (!a) return false;
        description.target = asset->asString();
        const TypeInfo* type = ctx.registry.typeOf(*a);
        const OperationInfo* operation = type ? type->operation(description.operation) : nullptr;
        if (!operation)
            return ctx.fail("asset '" + a->name() + "' has no operation '" + description.operation + "'");
        call->target.reset(a);
        call->self = type->cast(*a);
        call->operation = operation;
        // If the operation needs an argument and the data gives none, hasArgument stays false and
        // the event's own argument is used at the call.
        if (argument && operation->takesArgument) {
            if (!operation->readArgument(*argument, call->argument, ctx)) return false;
            call->hasArgument = true;
        }
        return true;
    }
    std::string path, ignored;
    // Passes on just the "object" part, because the component type is taken from the listener
    // itself and not from its target.
    DataValue objectOnly = DataValue::object();
    if (const DataValue* o = target->find("object")) objectOnly.set("object", *o);
    if (!readObjectReference(objectOnly, path, ignored, ctx)) return false;
    description.target = path;
    if (description.component.empty())
        return ctx.fail("a listener on an object needs its \"component\" type");
    const TypeInfo* type = ctx.registry.find(description.component);
    if (!type) return ctx.fail("unknown component '" + description.component + "'");
    const OperationInfo* operation = type->operation(description.operation);
    if (!operation) return ctx.fail(type->name + " has no operation '" + description.operation + "'");
    // The operation and its argument depend on the type alone, so mistakes in them are reported
    // now, before the object can be looked up.
    call->operation = operation;
    if (argument && operation->takesArgument) {
        if (!operation->readArgument(*argument, call->argument, ctx)) return false;
        call->hasArgument = true;
    }
    // The path and type are captured by value, as this runs after the locals are gone.
    ctx.defer([call, path, type](ReadContext& c) {
        GameObject* go = c.resolveObject(path);
        if (!go) {
            c.fail("a listener refers to '" + path + "', which does not exist");
            return;
        }
        for (const auto& candidate : go->components()) {
            // The component's registered type must be this very one, and the first match is used
            // when the object has several.
            if (c.registry.typeOf(*candidate) != type) continue;
            call->target.reset(candidate.get());
            call->self = type->cast(*candidate);
            return;
        }
        c.fail("a listener refers to '" + path + "', which has no " + type->name);
    });
    return true;
}

void registerCoreTypes(Registry&) {}

} // namespace sw
