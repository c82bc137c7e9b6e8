/*
 * Checks a parsed data file before it is rewritten and stops at the first problem. The search for
 * repeated member names runs first over the whole tree, because the later steps look members up by
 * name and expect one of each. Scenes and templates then gather their ids before checking
 * references, so that a reference may name an object further down; an asset goes straight to its
 * fields. On the way down, path_ tracks the value in hand, and fail() turns it into a line number.
 * Unknown types, unknown fields and wrong shapes pass here and are left to the rewrite.
 */
#include "engine/data/canonical_check.h"

#include <memory>
#include <unordered_set>

#include "engine/data/json_lines.h"

namespace sw {

namespace {

// Serves one file and one run: a failed check returns without popping path_, so a Checker that has
// reported an error cannot be used again.
class Checker {
public:
    Checker(World& world, Registry& registry, const std::string& file, std::string_view text)
        : world_(world), registry_(registry), file_(file), text_(text) {}

    std::string error;

    // Any object anywhere in the file: no member name twice.
    bool noDuplicates(const DataValue& v) {
        if (v.isArray()) return everyItem(v, &Checker::noDuplicates);
        if (!v.isObject()) return true;
        std::unordered_set<std::string> seen;
        std::unordered_map<std::string, std::size_t> occurrences;
        for (const auto& [key, value] : v.members()) {
            // Counts equal names so that the path can tell them apart. In {"a": 1, "b": 2, "a": 3}
            // the second "a" gets occurrence 1, and the error points at the 3, not at the 1.
            const std::size_t occurrence = occurrences[key]++;
            path_.push_back({key, occurrence, false});
            if (!seen.insert(key).second)
                return fail("member '" + key + "' appears twice in the same object");
            if (!noDuplicates(value)) return false;
            path_.pop_back();
        }
        return true;
    }

    // Checks the objects in the array member named by step: "objects" for a scene, "children"
    // below that. A missing member or one that is not an array passes.
    bool objects(const DataValue& list, const std::string& step) {
        const DataValue* all = list.find(step);
        if (!all || !all->isArray()) return true;
        path_.push_back({step, 0, false});
        for (std::size_t i = 0; i < all->size(); ++i) {
            // An array step has an index and no key; the flag tells it from a member step.
            path_.push_back({{}, i, true});
            if (!object((*all)[i])) return false;
            path_.pop_back();
        }
        path_.pop_back();
        return true;
    }

    // Collects the ids of the file's objects, which "#id" references may name.
    void collectIds(const DataValue& o) {
        if (!o.isObject()) return;
        if (const DataValue* id = o.find("id"); id && id->isString()) ids_.insert(id->asString());
        if (const DataValue* children = o.find("children"); children && children->isArray())
            for (const DataValue& child : children->items())
                collectIds(child);
    }

    bool object(const DataValue& o) {
        if (!o.isObject()) return true; // the rewrite itself reports the shape
        if (const DataValue* comps = o.find("components"); comps && comps->isArray()) {
            path_.push_back({"components", 0, false});
            for (std::size_t i = 0; i < comps->size(); ++i) {
                const DataValue& c = (*comps)[i];
                const DataValue* type = c.isObject() ? c.find("type") : nullptr;
                // A component of unknown type leaves info null, and its fields are then skipped.
                const TypeInfo* info = type && type->isString() ? registry_.find(type->asString()) : nullptr;
                path_.push_back({{}, i, true});
                if (info && !fields(c, *info)) return false;
                path_.pop_back();
            }
            path_.pop_back();
        }
        return objects(o, "children");
    }

    // A component or asset: every field it names reads, and its references name objects here.
    bool fields(const DataValue& holder, const TypeInfo& info) {
        const DataValue* values = holder.find("fields");
        if (!values || !values->isObject()) return true;
        // Values are read into a scratch object that is thrown away on return, so the check leaves
        // no component or asset behind. Without a make function there is nothing to read into, and
        // only the references are checked.
        std::unique_ptr<Object> fresh = info.make ? info.make() : nullptr;
        void* self = fresh ? info.cast(*fresh) : nullptr;
        path_.push_back({"fields", 0, false});
        for (const auto& [key, value] : values->members()) {
            const FieldInfo* field = info.field(key);
            if (!field) continue; // the rewrite names an unknown field
            path_.push_back({key, 0, false});
            // Puts type and member into the message: field speed of type Door is reported as
            // "Door.speed".
            field_ = info.name + "." + key;
            if (!references(value)) return false;
            // References resolve only inside a whole build; everything else must read as it is.
            ReadContext ctx(world_, registry_, "");
            if (self && !mentionsObjects(value) && !field->read(value, self, ctx)) {
                // A read may fail without giving a reason, hence the fallback text. The leading ":
                // " is cut because fail() writes its own separator.
                const std::string& why = ctx.failed() ? ctx.firstError() : std::string(": cannot be read");
                return fail(why.starts_with(": ") ? why.substr(2) : why);
            }
            path_.pop_back();
        }
        field_.clear();
        path_.pop_back();
        return true;
    }

    // Searches the value at any depth, since references can sit in lists and nested objects. With
    // only the id "door" collected, {"object": "#door"} passes and {"object": "#gate"} fails; a
    // name without '#' is not checked.
    bool references(const DataValue& v) {
        if (v.isArray()) return everyItem(v, &Checker::references);
        if (!v.isObject()) return true;
        if (const DataValue* target = v.find("object"); target && target->isString()) {
            const std::string& name = target->asString();
            if (name.starts_with('#') && !ids_.count(name.substr(1)))
                return fail("refers to \"" + name + "\", but no object of this file has the id '" +
                            name.substr(1) + "'");
        }
        for (const auto& [key, value] : v.members()) {
            path_.push_back({key, 0, false});
            if (!references(value)) return false;
            path_.pop_back();
        }
        return true;
    }

private:
    // The check on each item of an array, with the item's place on the path.
    bool everyItem(const DataValue& array, bool (Checker::*check)(const DataValue&)) {
        for (std::size_t i = 0; i < array.size(); ++i) {
            path_.push_back({{}, i, true});
            if (!(this->*check)(array[i])) return false;
            path_.pop_back();
        }
        return true;
    }

    // True if a member named "object", "asset" or "target" occurs at any depth. One such member in
    // a list exempts the whole field from the trial read, though not from references().
    static bool mentionsObjects(const DataValue& v) {
        if (v.isArray()) {
            for (const DataValue& item : v.items())
                if (mentionsObjects(item)) return true;
            return false;
        }
        if (!v.isObject()) return false;
        if (v.find("object") || v.find("asset") || v.find("target")) return true;
        for (const auto& [key, value] : v.members())
            if (mentionsObjects(value)) return true;
        return false;
    }

    bool fail(const std::string& message) {
        error = file_;
        // A line of 0 means that the place was not found, and the message then goes without a
        // number.
        if (const std::size_t line = lineOfValue(text_, path_)) error += ":" + std::to_string(line);
        if (!field_.empty()) error += ": " + field_;
        error += ": " + message + "; the file is left as it is";
        return false;
    }

    World& world_;
    Registry& registry_;
    // Held by reference, as text_ is a view: the caller's name and text must outlive the Checker.
    const std::string& file_;
    std::string_view text_;
    JsonPath path_;
    std::string field_;
    // Ids without the '#'. Stays empty for an asset, so there a "#id" reference is refused.
    std::unordered_set<std::string> ids_;
};

} // namespace

bool checkDataFile(const DataValue& data, DataFileKind kind, World& world, Registry& registry,
                   const std::string& fileName, std::string_view text, std::string& error) {
    Checker check(world, registry, fileName, text);
    // Must come first: the steps below push members with occurrence 0, which is right only when no
    // name repeats.
    bool ok = check.noDuplicates(data);
    if (ok) {
        switch (kind) {
        case DataFileKind::Asset: {
            const DataValue* type = data.isObject() ? data.find("type") : nullptr;
            const TypeInfo* info = type && type->isString() ? registry.find(type->asString()) : nullptr;
            ok = !info || check.fields(data, *info);
            break;
        }
        case DataFileKind::Template:
            check.collectIds(data);
            ok = check.object(data);
            break;
        case DataFileKind::Scene:
            // Ids from all top-level objects go into one set before the first object is checked,
            // so references work across trees and in both directions.
            if (const DataValue* objects = data.isObject() ? data.find("objects") : nullptr;
                objects && objects->isArray())
                for (const DataValue& o : objects->items())
                    check.collectIds(o);
            ok = check.objects(data, "objects");
            break;
        }
    }
    if (!ok) error = check.error;
    return ok;
}

} // namespace sw
