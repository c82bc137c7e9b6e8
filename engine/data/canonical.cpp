/*
 * Rewrites the parsed data of a scene, template or data asset in place into one fixed form:
 * members in a set order, default values left out, and paths to objects of the same file turned
 * into ids. canonicalize runs the separate file check first, then hands the tree to a
 * Canonicalizer made for that one file. Its first pass validates, shortens and orders each object
 * with its components and children. Scenes and templates then get a second pass, which relies on
 * the shapes the first one proved: it collects the ids in use and rewrites the references. The
 * first failure ends the work with a message, and the data may by then be partly rewritten.
 */
#include "engine/data/canonical.h"

#include "engine/data/canonical_check.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace sw {

namespace {

// Both the writing order of an object's members and the list of permitted ones: object() refuses a
// key that is not here, so a new member must be added in its proper place.
const char* const kObjectOrder[] = {"name",     "id",       "template", "active",     "tag",     "layer",
                                    "position", "rotation", "scale",    "components", "children"};

bool sameValue(const DataValue& a, const DataValue& b) {
    // By text: 0.1 typed by a designer and 0.1f written from a member read as the same number.
    return a.write(0) == b.write(0);
}

// Goes by key alone, at any depth, so plain data that happens to use one of these three keys
// counts too. That errs towards keeping a value: the field is then dropped only when its text
// equals the default's.
bool mentionsReference(const DataValue& v) {
    if (v.isArray()) return std::any_of(v.items().begin(), v.items().end(), mentionsReference);
    if (!v.isObject()) return false;
    if (v.find("object") || v.find("asset") || v.find("target")) return true;
    return std::any_of(v.members().begin(), v.members().end(),
                       [](const auto& kv) { return mentionsReference(kv.second); });
}

// Compares exactly. A list of another length, or one holding something other than numbers, is no
// match and so stays in the file.
bool isVector(const DataValue& v, double x, double y, double z) {
    return v.isArray() && v.size() == 3 && v[0].isNumber() && v[1].isNumber() && v[2].isNumber() &&
           v[0].asNumber() == x && v[1].asNumber() == y && v[2].asNumber() == z;
}

// Moves the members of o into the given order; members not listed keep their order at the end.
void orderMembers(DataValue& o, const std::vector<std::string_view>& order) {
    // An unlisted key ranks as order.size(), behind the listed ones. With the order {format,
    // objects}, the members lights, objects, fog, format rank 2, 1, 2, 0 and come out as format,
    // objects, lights, fog; the tie between lights and fog keeps its order only because the sort
    // is stable.
    auto rank = [&](const std::string& key) {
        const auto it = std::find(order.begin(), order.end(), key);
        return std::size_t(it - order.begin());
    };
    std::stable_sort(o.members().begin(), o.members().end(),
                     [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
}

// Erasing shifts the members behind the dropped one, so a pointer got earlier from find() on the
// same object must not be used afterwards. An absent key changes nothing.
void dropMember(DataValue& o, std::string_view key) {
    auto& m = o.members();
    m.erase(std::remove_if(m.begin(), m.end(), [&](const auto& kv) { return kv.first == key; }), m.end());
}

// Serves one file only: the used ids, the roots and the error belong to that file, and the
// references and pointers it holds must outlive it.
class Canonicalizer {
public:
    Canonicalizer(World& world, Registry& registry, const std::string& file)
        : world_(world), registry_(registry), file_(file), wctx_(world, registry) {}

    // Empty until something fails; the scene branch of canonicalize tells success from failure by
    // that.
    std::string error;

    // Returns false in every case, so a caller can fail and return in one statement. Empty parts
    // are left out: file a.json, object Hall/Door and field children give "a.json: Hall/Door:
    // children: must be a list of child objects".
    bool fail(const std::string& object, const std::string& field, const std::string& message) {
        error = file_;
        if (!object.empty()) error += ": " + object;
        if (!field.empty()) error += ": " + field;
        error += ": " + message;
        return false;
    }

    // Fields of a component or asset: registration order, defaults left out.
    bool fields(DataValue& fields, const TypeInfo& info, const std::string& object) {
        if (!fields.isObject()) return fail(object, info.name, "\"fields\" must be an object");
        const DataValue& defaults = defaultsOf(info);
        std::vector<std::string_view> order;
        for (const FieldInfo& f : info.fields)
            order.push_back(f.name);
        // Must come before the default test below, which uses the result of info.field(key)
        // without a null check.
        for (const auto& [key, value] : fields.members())
            if (!info.field(key)) return fail(object, key, info.name + " has no field '" + key + "'");
        // A value read into a fresh instance and written back shows its default in any spelling
        // ("#FFFFFF" for white); the designer's spelling stays when it differs.
        std::unique_ptr<Object> fresh = info.make ? info.make() : nullptr;
        // Stays null for a type that cannot be made; its values are then compared by text alone.
        void* self = fresh ? info.cast(*fresh) : nullptr;
        ReadContext rctx(world_, registry_, file_);
        // A field without a recorded default is kept, as is a value that its field cannot read.
        // The one fresh instance serves all the fields in turn, which works because each is
        // written back right after it was read.
        const auto isDefault = [&](const std::string& key, const DataValue& value) {
            const DataValue* d = defaults.find(key);
            if (!d) return false;
            if (sameValue(*d, value)) return true;
            const FieldInfo* f = info.field(key);
            // References resolve only once a whole tree is built: compare those as written.
            if (!self || mentionsReference(value) || !f->read(value, self, rctx)) return false;
            return sameValue(*d, f->write(self, wctx_));
        };
        auto& m = fields.members();
        m.erase(std::remove_if(m.begin(), m.end(),
                               [&](const auto& kv) { return isDefault(kv.first, kv.second); }),
                m.end());
        orderMembers(fields, order);
        return true;
    }

    // Works depth first and stops at the first failure. The outer path serves only the messages,
    // growing by one name per level, as in Hall/Door.
    bool object(DataValue& o, const std::string& outer) {
        if (!o.isObject()) return fail(outer, "", "an object must be {\"name\": ...}");
        const DataValue* n = o.find("name");
        // A copy, because the drops below can shift the members and leave n pointing at something
        // else.
        const std::string path =
            (outer.empty() ? "" : outer + "/") + (n && n->isString() ? n->asString() : "GameObject");
        for (const auto& member : o.members()) {
            const std::string& key = member.first; // lambdas cannot capture bindings everywhere
            if (std::find_if(std::begin(kObjectOrder), std::end(kObjectOrder),
                             [&](const char* k) { return key == k; }) == std::end(kObjectOrder))
                return fail(path, "", "unknown member '" + key + "'");
        }
        // An instance of a template states only what differs from the template: keep all of it.
        if (!o.find("template")) {
            // Only a literal true goes; false, or a value of another kind, stays as written.
            if (const DataValue* v = o.find("active"); v && v->isBool() && v->asBool())
                dropMember(o, "active");
            if (const DataValue* v = o.find("tag"); v && v->isString() && v->asString() == "Untagged")
                dropMember(o, "tag");
            // Layer 0 may be spelled as its name or as its number, and either spelling is dropped.
            if (const DataValue* v = o.find("layer");
                v && ((v->isString() && v->asString() == world_.layers().name(0)) ||
                      (v->isNumber() && v->asNumber() == 0)))
                dropMember(o, "layer");
            if (const DataValue* v = o.find("position"); v && isVector(*v, 0, 0, 0))
                dropMember(o, "position");
            if (const DataValue* v = o.find("rotation"); v && isVector(*v, 0, 0, 0))
                dropMember(o, "rotation");
            if (const DataValue* v = o.find("scale"); v && isVector(*v, 1, 1, 1)) dropMember(o, "scale");
        }
        // Looked up only now, after the drops above, which could have moved it. This part and the
        // children below also run for an instance of a template, so an empty list is removed there
        // too.
        if (DataValue* comps = o.find("components")) {
            if (!comps->isArray()) return fail(path, "components", "must be a list of components");
            for (DataValue& c : comps->items())
                if (!component(c, path)) return false;
            if (comps->size() == 0) dropMember(o, "components");
        }
        if (DataValue* children = o.find("children")) {
            if (!children->isArray()) return fail(path, "children", "must be a list of child objects");
            for (DataValue& child : children->items())
                if (!object(child, path)) return false;
            if (children->size() == 0) dropMember(o, "children");
        }
        // Comes last, since sorting moves the members that comps and children point to.
        orderMembers(o, {std::begin(kObjectOrder), std::end(kObjectOrder)});
        return true;
    }

    // Reduces a component to what it has to say: one with "enabled": true and only default fields
    // ends up with nothing but its type.
    bool component(DataValue& c, const std::string& path) {
        const DataValue* type = c.isObject() ? c.find("type") : nullptr;
        if (!type || !type->isString()) return fail(path, "", "a component needs a \"type\"");
        const TypeInfo* info = registry_.find(type->asString());
        // The kind counts as well as the name, so a registered asset type used as a component is
        // reported as unknown.
        if (!info || info->kind != TypeInfo::Kind::Component)
            return fail(path, "", "unknown component '" + type->asString() + "'");
        for (const auto& [key, value] : c.members())
            if (key != "type" && key != "enabled" && key != "fields")
                return fail(path, "", "component " + info->name + " has an unknown member '" + key + "'");
        if (const DataValue* e = c.find("enabled"); e && e->isBool() && e->asBool()) dropMember(c, "enabled");
        if (DataValue* f = c.find("fields")) {
            if (!fields(*f, *info, path)) return false;
            // Tested after fields(), which may just have removed the last entry as a default.
            if (f->size() == 0) dropMember(c, "fields");
        }
        orderMembers(c, {"type", "enabled", "fields"});
        return true;
    }

    bool asset(DataValue& data) {
        const DataValue* type = data.isObject() ? data.find("type") : nullptr;
        if (!type || !type->isString()) return fail("", "", "a data asset needs a \"type\"");
        const TypeInfo* info = registry_.find(type->asString());
        if (!info || info->kind != TypeInfo::Kind::Asset)
            return fail("", "", "unknown data asset type '" + type->asString() + "'");
        for (const auto& [key, value] : data.members())
            if (key != "type" && key != "fields") return fail("", "", "unknown member '" + key + "'");
        if (DataValue* f = data.find("fields")) {
            if (!fields(*f, *info, "")) return false;
            if (f->size() == 0) dropMember(data, "fields");
        }
        orderMembers(data, {"type", "fields"});
        return true;
    }

    // Gives every object that a reference of this file names by path an id, and names it "#id".
    void stableIds(std::vector<DataValue*> roots) {
        roots_ = std::move(roots);
        // Every root is collected before the first reference is rewritten; otherwise a new id
        // could repeat one that stands further down the file.
        for (DataValue* root : roots_)
            collectIds(*root);
        for (DataValue* root : roots_)
            rewriteReferences(*root, root);
    }

private:
    // Built once per type and kept under the address of its TypeInfo. A type that cannot be made
    // gets an empty set, so none of its fields is left out. The returned reference stays valid
    // when more types are added, as an unordered_map does not move its elements.
    const DataValue& defaultsOf(const TypeInfo& info) {
        auto it = defaults_.find(&info);
        if (it != defaults_.end()) return it->second;
        DataValue written = DataValue::object();
        if (info.make) {
            // A fresh, unattached instance: its members hold the registered defaults.
            std::unique_ptr<Object> fresh = info.make();
            if (void* self = info.cast(*fresh)) written = registry_.writeFields(info, self, wctx_);
        }
        return defaults_.emplace(&info, std::move(written)).first->second;
    }

    void collectIds(DataValue& o) {
        if (!o.isObject()) return;
        if (const DataValue* id = o.find("id"); id && id->isString()) used_.insert(id->asString());
        if (DataValue* children = o.find("children"); children && children->isArray())
            for (DataValue& child : children->items())
                collectIds(child);
    }

    // The first match in file order wins, and a child without a name is not found by any path.
    // Calls find() on each child unchecked, since object() has already refused children that are
    // not objects.
    static const DataValue* childNamed(const DataValue& o, std::string_view name) {
        const DataValue* children = o.find("children");
        if (!children || !children->isArray()) return nullptr;
        for (const DataValue& child : children->items()) {
            const DataValue* n = child.find("name");
            if (n && n->isString() && n->asString() == name) return &child;
        }
        return nullptr;
    }

    // The object of this file a path names, as a load resolves it (first root of that name, then
    // first child of each name); null when it names something else (another file, a template's
    // insides).
    DataValue* resolve(std::string_view path, DataValue* ownRoot) {
        const DataValue* at = nullptr;
        std::string_view rest = path;
        if (path == ".") return ownRoot;
        if (path.starts_with("./")) {
            at = ownRoot;
            rest = path.substr(2);
        } else {
            // For "Hall/Door/Handle" the root sought is Hall and the rest is "Door/Handle". A path
            // without a slash is all root name, leaves no rest and so names the root itself.
            const auto slash = path.find('/');
            const std::string_view first = path.substr(0, slash);
            for (DataValue* root : roots_) {
                const DataValue* n = root->find("name");
                if (n && n->isString() && n->asString() == first) {
                    at = root;
                    break;
                }
            }
            if (!at) return nullptr;
            rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        // Takes one name per turn: "Door/Handle" goes to Door, then to Handle, and stops with
        // nothing left. A missing child makes at null, which ends the walk and returns null.
        while (at && !rest.empty()) {
            const auto slash = rest.find('/');
            at = childNamed(*at, rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        }
        // The tree came in as mutable through roots_ or ownRoot; only the shared lookup made the
        // pointer const.
        return const_cast<DataValue*>(at);
    }

    std::string idFor(DataValue& target) {
        // An id already in the file is kept, so references to it that exist elsewhere still hold.
        if (const DataValue* id = target.find("id"); id && id->isString()) return id->asString();
        const DataValue* n = target.find("name");
        const std::string base = n && n->isString() ? n->asString() : "Object";
        std::string id = base;
        // Numbering starts at 2: with Door and Door2 taken, a further object named Door gets
        // Door3.
        for (int i = 2; used_.count(id); ++i)
            id = base + std::to_string(i);
        used_.insert(id);
        target.set("id", id);
        // object() has already sorted this target, so the added id has to be brought to its place
        // after the name.
        orderMembers(target, {std::begin(kObjectOrder), std::end(kObjectOrder)});
        return id;
    }

    // References are {"object": PATH} or {"object": PATH, "component": TYPE}, at any depth of a
    // field value (wired listeners hold one as their "target").
    void rewriteValue(DataValue& v, DataValue* ownRoot) {
        if (v.isArray()) {
            for (DataValue& item : v.items())
                rewriteValue(item, ownRoot);
            return;
        }
        if (!v.isObject()) return;
        DataValue* path = v.find("object");
        // An extra member means this is ordinary data: {"object": "Door", "speed": 2} is not a
        // reference, and its members are searched one by one instead.
        const bool isReference = path && path->isString() &&
                                 std::all_of(v.members().begin(), v.members().end(), [](const auto& kv) {
                                     return kv.first == "object" || kv.first == "component";
                                 });
        if (isReference) {
            const std::string& p = path->asString();
            // Leaving "#" alone lets a second run over the same file keep the ids of the first.
            if (p.starts_with('#') || p.starts_with('$')) return;
            // A path that resolves to nothing here stays as written. Only "object" is replaced; a
            // "component" beside it remains.
            if (DataValue* target = resolve(p, ownRoot)) *path = DataValue("#" + idFor(*target));
            return;
        }
        for (auto& [key, value] : v.members())
            rewriteValue(value, ownRoot);
    }

    // Passes the same root all the way down, so "." and "./" mean the top of the tree, not the
    // object that holds the component.
    void rewriteReferences(DataValue& o, DataValue* ownRoot) {
        if (!o.isObject()) return;
        if (DataValue* comps = o.find("components"); comps && comps->isArray())
            for (DataValue& c : comps->items())
                if (DataValue* f = c.find("fields")) rewriteValue(*f, ownRoot);
        if (DataValue* children = o.find("children"); children && children->isArray())
            for (DataValue& child : children->items())
                rewriteReferences(child, ownRoot);
    }

    World& world_;
    Registry& registry_;
    // A reference, not a copy: the caller's file name must live as long as this object.
    const std::string& file_;
    WriteContext wctx_;
    std::unordered_map<const TypeInfo*, DataValue> defaults_;
    std::vector<DataValue*> roots_;
    std::unordered_set<std::string> used_;
};

} // namespace

// The folder decides before the content does, and only the innermost one counts:
// assets/data/x.json is an asset whatever it holds, while mydata/x.json matches no folder and is
// judged by its members. Data with both a type and a name is taken for a template.
DataFileKind dataFileKindOf(std::string_view path, const DataValue& data) {
    const auto slash = path.find_last_of('/');
    const std::string_view dir = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash);
    const auto inFolder = [&](std::string_view folder) {
        return dir == folder || dir.ends_with("/" + std::string(folder));
    };
    if (inFolder("scenes")) return DataFileKind::Scene;
    if (inFolder("templates")) return DataFileKind::Template;
    if (inFolder("data")) return DataFileKind::Asset;
    if (data.find("objects")) return DataFileKind::Scene;
    if (data.find("type") && !data.find("name")) return DataFileKind::Asset;
    return DataFileKind::Template;
}

// On false, error says why and data may be half rewritten, so it should be written out only after
// true.
bool canonicalize(DataValue& data, DataFileKind kind, World& world, Registry& registry,
                  const std::string& fileName, std::string& error, std::string_view sourceText) {
    if (!checkDataFile(data, kind, world, registry, fileName, sourceText, error)) return false;
    Canonicalizer c(world, registry, fileName);
    bool ok = true;
    switch (kind) {
    case DataFileKind::Asset:
        ok = c.asset(data);
        break;
    case DataFileKind::Template:
        ok = c.object(data, "");
        // Only after object() succeeded, because the id pass does not check again that children
        // are objects.
        if (ok) c.stableIds({&data});
        break;
    case DataFileKind::Scene: {
        const DataValue* format = data.isObject() ? data.find("format") : nullptr;
        if (!format || !format->isNumber() || format->asNumber() != kSceneFormat) {
            error = fileName + ": " + (format ? "unknown format " + format->write(0) : "no \"format\"") +
                    " (this game reads format " + std::to_string(kSceneFormat) + ")";
            return false;
        }
        DataValue* objects = data.find("objects");
        if (!objects || !objects->isArray()) {
            error = fileName + ": a scene needs \"objects\": [...]";
            return false;
        }
        std::vector<DataValue*> roots;
        for (DataValue& o : objects->items()) {
            if (!c.object(o, "")) break;
            // Points into the objects list, which must therefore not grow or shrink until
            // stableIds is done.
            roots.push_back(&o);
        }
        // The loop above leaves on failure without touching ok; the message that fail() stored,
        // which is not empty, carries the result here.
        ok = c.error.empty();
        if (ok) c.stableIds(std::move(roots));
        // Settings blocks stay as written, after the objects.
        orderMembers(data, {"format", "objects"});
        break;
    }
    }
    if (!ok) error = c.error;
    return ok;
}

std::string writeCanonicalText(const DataValue& data) {
    return data.write(2) + "\n";
}

} // namespace sw
