/*
 * Turns the JSON files under the assets folder into live scenes, templates and data assets, and
 * writes objects back as data in order to copy them. Each build parses its data, creates dormant
 * objects through buildObjectTree(), and lets finishBuild() resolve references and run hooks and
 * value checks. Errors gather in a ReadContext made for that build, and the first one is handed to
 * the caller. Templates and assets can ask for each other while being built, so building_ records
 * the builds under way to catch cycles and excessive depth. Template checks requested during an
 * asset build wait in deferredChecks_ until no asset is being built.
 */
#include "engine/data/content_files.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/data/canonical.h"

namespace sw {

namespace fs = std::filesystem;

// Keeps a name inside its folder once it is joined into a path: separators, NUL and ".." are
// refused. "boat.v2" passes, "a..b" and "sub/boat" do not.
bool isPlainName(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return true;
}

// The first match wins: a non-empty environment variable, an "assets" folder beside the
// executable, the source folder fixed at build time, then "assets" relative to the working
// directory. The variable is taken as it is, without checking that the folder exists.
std::string findAssetsRoot(const char* argv0) {
    if (const char* env = std::getenv("SALTWAKE_ASSETS"); env && *env) return env;
    std::error_code ec;
    if (argv0) {
        fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
        if (!ec && fs::is_directory(exe.parent_path() / "assets", ec))
            return (exe.parent_path() / "assets").string();
    }
#ifdef SALTWAKE_SOURCE_DIR
    return std::string(SALTWAKE_SOURCE_DIR) + "/assets";
#else
    return "assets";
#endif
}

FileContent::FileContent(Registry& registry, std::string assetsRoot)
    : registry_(registry), root_(std::move(assetsRoot)) {}

// A parse error gets the path put in front here; an error from reading the text is passed on
// unchanged.
bool FileContent::readFile(const std::string& path, DataValue& out, std::string& error) const {
    std::string text;
    if (!readTextFile(path, text, error)) return false;
    std::string why;
    if (!DataValue::parse(text, out, why)) {
        error = path + ": " + why;
        return false;
    }
    return true;
}

bool FileContent::sceneExists(std::string_view name) const {
    std::error_code ec;
    // The name is tested before a path is built from it. The overload taking ec reports a file
    // system error as false instead of throwing.
    return isPlainName(name) && fs::is_regular_file(root_ + "/scenes/" + std::string(name) + ".json", ec);
}

bool FileContent::templateExists(std::string_view name) const {
    std::error_code ec;
    return isPlainName(name) && fs::is_regular_file(root_ + "/templates/" + std::string(name) + ".json", ec);
}

// ---------------------------------------------------------------------------------------------
// Building objects

namespace {

// Adds one component per entry, in file order. Entries are not matched with components the object
// already has, so those listed on a template instance come on top of the template's own.
bool readComponents(const DataValue& list, GameObject& go, ReadContext& ctx) {
    if (!list.isArray()) return wrongType(ctx, list, "a list of components");
    for (const DataValue& c : list.items()) {
        ctx.field.clear();
        if (!c.isObject()) return wrongType(ctx, c, "a component {\"type\": ..., \"fields\": {...}}");
        const DataValue* type = c.find("type");
        if (!type || !type->isString()) return ctx.fail("a component needs a \"type\"");
        const TypeInfo* info = ctx.registry.find(type->asString());
        if (!info || info->kind != TypeInfo::Kind::Component)
            return ctx.fail("unknown component '" + type->asString() + "'");
        for (const auto& [key, value] : c.members())
            if (key != "type" && key != "enabled" && key != "fields")
                return ctx.fail("component " + info->name + " has an unknown member '" + key + "'");
        // The object is registered with the world before it is attached and before its fields are
        // read. Ownership then passes from made to owned and on to the game object, so from there
        // on only the reference attached is used.
        std::unique_ptr<Object> made = info->make();
        auto* comp = static_cast<Component*>(made.get());
        ctx.world.registerObject(*comp, info->name);
        std::unique_ptr<Component> owned(static_cast<Component*>(made.release()));
        Component& attached = go.addComponent(std::move(owned), info->hookMask);
        if (const DataValue* enabled = c.find("enabled")) {
            if (!enabled->isBool()) return wrongType(ctx, *enabled, "true or false for \"enabled\"");
            attached.setEnabled(enabled->asBool()); // dormant: only records the flag
        }
        if (const DataValue* fields = c.find("fields"))
            if (!ctx.registry.readFields(*info, info->cast(attached), *fields, ctx)) return false;
    }
    ctx.field.clear();
    return true;
}

// A missing member counts as success and leaves out as it was, which lets the caller fill in the
// current value beforehand. The three floats are written from out.x onwards, so x, y and z must
// stay adjacent in Vec3.
bool readVec(const DataValue* v, Vec3& out, ReadContext& ctx, const char* name) {
    if (!v) return true;
    ctx.field = name;
    const bool ok = readFloats(*v, &out.x, 3, ctx, "[x, y, z]");
    ctx.field.clear();
    return ok;
}

std::string childPath(const ReadContext& ctx, const std::string& name) {
    return ctx.object.empty() ? name : ctx.object + "/" + name;
}

} // namespace

// Builds one object and, by recursion, its children; null means failure, with the reason in ctx.
// ctx.object holds the path used in messages, such as "Dock/Crane", and is put back to the
// parent's on the way out so that siblings do not pile up in it.
GameObject* buildObjectTree(const DataValue& data, Transform* parent, ReadContext& ctx,
                            FileContent* templates) {
    if (!data.isObject()) {
        wrongType(ctx, data, "an object {\"name\": ...}");
        return nullptr;
    }
    static const char* known[] = {"name",     "id",    "active",   "tag",        "layer",   "position",
                                  "rotation", "scale", "template", "components", "children"};
    const std::string outer = ctx.object;
    std::string name = "GameObject";
    if (const DataValue* n = data.find("name")) {
        if (!n->isString()) {
            wrongType(ctx, *n, "a string for \"name\"");
            return nullptr;
        }
        name = n->asString();
    }
    ctx.object = childPath(ctx, name);
    // Unknown members are refused before anything is created, so a misspelt name is reported
    // instead of being silently ignored.
    for (const auto& member : data.members()) {
        const std::string& key = member.first; // a plain name: lambdas cannot capture bindings everywhere
        if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return key == k; }) ==
            std::end(known)) {
            ctx.fail("unknown member '" + key + "'");
            ctx.object = outer;
            return nullptr;
        }
    }

    GameObject* go = nullptr;
    if (const DataValue* t = data.find("template")) {
        if (!t->isString() || !templates) {
            ctx.fail("\"template\" must name a template");
            ctx.object = outer;
            return nullptr;
        }
        std::string error;
        // The template is built in full, with its own ReadContext, before the members of this
        // object are applied over it. Ids inside the template's file therefore do not enter
        // ctx.ids here.
        go = templates->buildTemplate(ctx.world, t->asString(), parent, error);
        if (!go) {
            ctx.fail(error);
            ctx.object = outer;
            return nullptr;
        }
        // "GameObject" is also the value name has when the file gives none, so in that case the
        // instance keeps the template's name.
        go->setName(name == "GameObject" ? go->name() : name);
    } else {
        go = &ctx.world.createDormantObject(name, parent);
    }
    // Records the first top-level object only. Later ones are added by buildScene(), and an object
    // built under a parent by whoever started the build.
    if (ctx.roots.empty() && !parent) ctx.roots.push_back(go);

    const auto fail = [&](void) -> GameObject* {
        ctx.object = outer;
        return nullptr; // the caller discards the whole tree
    };
    if (const DataValue* id = data.find("id")) {
        if (!id->isString()) return wrongType(ctx, *id, "a string for \"id\""), fail();
        // If two objects of one build carry the same id, the one read later takes it.
        ctx.ids[id->asString()] = go;
    }
    if (const DataValue* tag = data.find("tag")) {
        if (!tag->isString()) return wrongType(ctx, *tag, "a string for \"tag\""), fail();
        go->setTag(tag->asString());
    }
    if (const DataValue* layer = data.find("layer")) {
        if (layer->isString())
            go->setLayer(ctx.world.layers().indexOf(layer->asString()));
        else if (layer->isIntegral() && layer->asNumber() >= 0 && layer->asNumber() < 32)
            go->setLayer(int(layer->asNumber()));
        else
            return wrongType(ctx, *layer, "a layer name"), fail();
    }
    // Starts from the object's present values, so a template instance that states only "position"
    // keeps the template's rotation and scale.
    Vec3 position = go->transform().localPosition(), rotation = go->transform().localEulerAngles(),
         scale = go->transform().localScale();
    const bool hasRotation = data.find("rotation") != nullptr;
    if (!readVec(data.find("position"), position, ctx, "position") ||
        !readVec(data.find("rotation"), rotation, ctx, "rotation") ||
        !readVec(data.find("scale"), scale, ctx, "scale"))
        return fail();
    go->transform().setLocalPosition(position);
    // Set only when the file states it, so an inherited rotation is not sent through Euler angles
    // and back.
    if (hasRotation) go->transform().setLocalEulerAngles(rotation);
    go->transform().setLocalScale(scale);
    if (const DataValue* active = data.find("active")) {
        if (!active->isBool()) return wrongType(ctx, *active, "true or false for \"active\""), fail();
        go->setActive(active->asBool());
    }
    if (const DataValue* comps = data.find("components"))
        if (!readComponents(*comps, *go, ctx)) return fail();
    if (const DataValue* children = data.find("children")) {
        if (!children->isArray()) return wrongType(ctx, *children, "a list of child objects"), fail();
        for (const DataValue& child : children->items())
            if (!buildObjectTree(child, &go->transform(), ctx, templates)) return fail();
    }
    ctx.object = outer;
    return go;
}

namespace {

std::string objectPath(const GameObject& go) {
    std::string path = go.name();
    for (const Transform* t = go.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

// After a successful read: resolve references, then run the fix-ups and the value checks, parents
// before children.
bool finishBuild(ReadContext& ctx) {
    ctx.resolveDeferred();
    if (ctx.failed()) return false;
    std::function<void(GameObject&)> fixUps = [&](GameObject& go) {
        for (const auto& c : go.components()) {
            // The hook comes before validate, so the check sees the values as the hook left them.
            // Components from a nested template went through this in the template's own build and
            // are visited again by the enclosing one.
            ctx.world.runLoadedHook(*c);
            const TypeInfo* t = ctx.registry.typeOf(*c);
            if (!t || !t->validate) continue;
            if (const auto problem = t->validate(t->cast(*c))) {
                ctx.object = objectPath(go);
                ctx.field = t->name + "." + problem->field;
                // The walk goes on after a problem; the result is read from ctx at the end.
                ctx.fail(problem->message);
            }
        }
        for (Transform* child : go.transform().children())
            fixUps(child->gameObject());
    };
    for (GameObject* root : ctx.roots)
        fixUps(*root);
    return !ctx.failed();
}

} // namespace

// Reads the settings first, then the objects, and hands the objects to the scene only after all of
// them are built and checked. A failure on the way discards the recorded roots instead.
bool FileContent::buildScene(World& world, Scene& scene, std::string& error) {
    const std::string path = root_ + "/scenes/" + scene.name() + ".json";
    DataValue data;
    if (!readFile(path, data, error)) return false;
    ReadContext ctx(world, registry_, path);
    if (!data.isObject()) {
        error = path + ": a scene must be an object {\"format\": 1, \"objects\": [...]}";
        return false;
    }
    const DataValue* format = data.find("format");
    // Tested ahead of the other members, so a file of another format is reported as such and not
    // as one with unknown members.
    if (!format || !format->isNumber() || format->asNumber() != kSceneFormat) {
        error = path + ": " + (format ? "unknown format " + format->write(0) : "no \"format\"") +
                " (this game reads format " + std::to_string(kSceneFormat) + ")";
        return false;
    }
    for (const auto& [key, value] : data.members()) {
        if (key == "format" || key == "objects") continue;
        const SceneSettingsReader* reader = registry_.sceneSettings(key);
        // Set before the reader runs, so that an error it reports carries the name of the settings
        // member.
        ctx.field = key;
        if (!reader) {
            error = path + ": unknown scene member '" + key + "'";
            return false;
        }
        if (!(*reader)(value, world, ctx)) {
            if (!ctx.failed()) ctx.fail("bad settings");
            error = ctx.firstError();
            return false;
        }
    }
    ctx.field.clear();
    const DataValue* objects = data.find("objects");
    if (!objects || !objects->isArray()) {
        error = path + ": a scene needs \"objects\": [...]";
        return false;
    }
    bool ok = true;
    for (const DataValue& o : objects->items()) {
        const std::size_t before = ctx.roots.size();
        GameObject* go = buildObjectTree(o, nullptr, ctx, this);
        if (!go) {
            ok = false;
            break;
        }
        // buildObjectTree() records a root itself only while the list is empty. With three
        // objects, the first is added there and the other two here; comparing the sizes keeps the
        // first from being listed twice.
        if (ctx.roots.size() == before) ctx.roots.push_back(go);
    }
    if (ok) ok = finishBuild(ctx);
    std::string deferredError;
    // Templates that assets asked to have checked during this build are built now, before the
    // scene receives its objects, so a broken one makes the scene fail to load.
    if (ok && !checkDeferredTemplates(world, deferredError)) {
        ok = false;
        ctx.fail(deferredError);
    }
    if (!ok) {
        for (GameObject* root : ctx.roots)
            world.discardBuilt(*root);
        error = ctx.failed() ? ctx.firstError() : path + ": could not be read";
        return false;
    }
    for (GameObject* root : ctx.roots)
        world.adoptRoot(scene, *root);
    return true;
}

// Parses a template file once and keeps the result by name; failures are not kept. buildTemplate()
// holds the returned pointer across nested builds that can add entries, so templates_ must be a
// container whose elements stay in place.
const DataValue* FileContent::templateData(std::string_view name, std::string& error) {
    if (auto it = templates_.find(std::string(name)); it != templates_.end()) return &it->second;
    if (!templateExists(name)) {
        error = "there is no template assets/templates/" + std::string(name) + ".json";
        return nullptr;
    }
    DataValue data;
    if (!readFile(root_ + "/templates/" + std::string(name) + ".json", data, error)) return nullptr;
    return &(templates_[std::string(name)] = std::move(data));
}

// Puts a build on the stack or refuses it. With 'a' building 'b', a request for 'a' fails with the
// chain template 'a' -> template 'b' -> template 'a'. After success the caller must pop the entry;
// after a refusal nothing was pushed.
bool FileContent::enterBuild(std::string key, std::string& error) {
    if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
        std::string chain;
        for (auto it = std::find(building_.begin(), building_.end(), key); it != building_.end(); ++it)
            chain += *it + " -> ";
        error = key + " refers back to itself (" + chain + key + ")";
        return false;
    }
    // Each level is a build inside a build on the stack: a long enough chain of distinct files
    // would overflow it.
    if (building_.size() >= kMaxBuildNesting) {
        std::string chain;
        for (std::size_t i = 0; i < building_.size(); ++i) {
            // Long chains show the first and last three entries. With 10 entries, 0 to 2 are
            // printed, then "...", and i jumps to 7 to print 7 to 9.
            if (i == 3 && building_.size() > 6) {
                chain += "... -> ";
                i = building_.size() - 3;
            }
            chain += building_[i] + " -> ";
        }
        error = key + " is nested more than " + std::to_string(kMaxBuildNesting) + " levels deep (" + chain +
                key + ")";
        return false;
    }
    building_.push_back(std::move(key));
    return true;
}

bool FileContent::buildingAnAsset() const {
    return std::any_of(building_.begin(), building_.end(),
                       [](const std::string& key) { return key.rfind("asset '", 0) == 0; });
}

bool FileContent::checkDeferredTemplates(World& world, std::string& error) {
    // Checking one template can build assets that add further names, so the loop runs until the
    // list is empty. The name is copied out because pop_back() destroys the entry.
    while (!deferredChecks_.empty() && !buildingAnAsset()) {
        const std::string name = deferredChecks_.back();
        deferredChecks_.pop_back();
        std::string why;
        if (!checkTemplate(world, name, why)) {
            deferredChecks_.clear();
            error = "template '" + name + "' cannot be built: " + why;
            return false;
        }
    }
    return true;
}

// Returns a finished tree under parent, or null with error set. The scene or template that
// contains it carries on with its own members afterwards.
GameObject* FileContent::buildTemplate(World& world, std::string_view name, Transform* parent,
                                       std::string& error) {
    const DataValue* data = templateData(name, error);
    if (!data) return nullptr;
    if (!enterBuild("template '" + std::string(name) + "'", error)) return nullptr;
    // Created only after enterBuild() has succeeded, so each return below pops exactly the entry
    // that was pushed.
    struct Leave {
        std::vector<std::string>& stack;
        ~Leave() { stack.pop_back(); }
    } leave{building_};
    ReadContext ctx(world, registry_, root_ + "/templates/" + std::string(name) + ".json");
    GameObject* go = buildObjectTree(*data, parent, ctx, this);
    // Under a parent, buildObjectTree() records no root, and finishBuild() would have nothing to
    // walk.
    if (go && ctx.roots.empty()) ctx.roots.push_back(go);
    if (go && finishBuild(ctx)) return go;
    if (go) world.discardBuilt(*go);
    error = ctx.failed() ? ctx.firstError() : "could not build template " + std::string(name);
    return nullptr;
}

// Finds out whether a template can be built by building it once and discarding the result. The
// verdict is kept in checked_ as its error text, where an empty text means success.
bool FileContent::checkTemplate(World& world, std::string_view name, std::string& error) {
    const std::string key(name);
    if (auto it = checked_.find(key); it != checked_.end()) {
        error = it->second;
        return error.empty();
    }
    // A template naming itself (a spawner of its own kind) is checked by the build under way.
    if (std::find(building_.begin(), building_.end(), "template '" + key + "'") != building_.end())
        return true;
    // Building the template now could lead back to the asset under way: if asset 'gun' names
    // template 'bullet' and 'bullet' needs 'gun', enterBuild() would call it a cycle. The name is
    // noted once, and true here means only that the check is postponed.
    if (buildingAnAsset()) {
        if (std::find(deferredChecks_.begin(), deferredChecks_.end(), key) == deferredChecks_.end())
            deferredChecks_.push_back(key);
        return true;
    }
    GameObject* built = buildTemplate(world, name, nullptr, error);
    if (built) {
        world.discardBuilt(*built);
        // The caller's string may hold older text, which would otherwise be stored below as a
        // failure.
        error.clear();
    }
    checked_[key] = error;
    return built != nullptr;
}

// Copies by writing the original out as data and building from that, so the copy gets the same
// reading, hooks and checks as a loaded object. Components without a registered type are left out
// by writeObjectTree() and so are missing from the copy.
GameObject* FileContent::buildCopy(World& world, const GameObject& original, Transform* parent,
                                   std::string& error) {
    WriteContext wctx(world, registry_);
    wctx.copyRoot = &original;
    const DataValue data = writeObjectTree(original, wctx);
    ReadContext ctx(world, registry_, "copy of '" + original.name() + "'");
    ctx.roots.clear();
    GameObject* go = buildObjectTree(data, parent, ctx, this);
    if (go) {
        // Set by hand because a copy made under a parent is not recorded while it is being built.
        ctx.roots = {go};
        if (finishBuild(ctx)) return go;
        world.discardBuilt(*go);
    }
    error = ctx.failed() ? ctx.firstError() : "could not copy " + original.name();
    return nullptr;
}

// Builds a data asset from its file and gives ownership to the caller; on an error the unique_ptr
// destroys the unfinished asset. Unlike a component, it gets no loaded hook here, only the
// resolving of references and the value check.
std::unique_ptr<DataAsset> FileContent::buildAsset(World& world, std::string_view name, std::string& error) {
    if (!isPlainName(name)) {
        error = "'" + std::string(name) + "' is not a valid asset name";
        return nullptr;
    }
    const std::string path = root_ + "/data/" + std::string(name) + ".json";
    DataValue data;
    if (!readFile(path, data, error)) return nullptr;
    // The entry stays until return, so templates that the fields ask to have checked are postponed
    // by checkTemplate().
    if (!enterBuild("asset '" + std::string(name) + "'", error)) return nullptr;
    struct Leave {
        std::vector<std::string>& stack;
        ~Leave() { stack.pop_back(); }
    } leave{building_};
    ReadContext ctx(world, registry_, path);
    const DataValue* type = data.isObject() ? data.find("type") : nullptr;
    if (!type || !type->isString()) {
        error = path + ": a data asset needs a \"type\"";
        return nullptr;
    }
    const TypeInfo* info = registry_.find(type->asString());
    if (!info || info->kind != TypeInfo::Kind::Asset) {
        error = path + ": unknown data asset type '" + type->asString() + "'";
        return nullptr;
    }
    std::unique_ptr<Object> made = info->make();
    std::unique_ptr<DataAsset> asset(static_cast<DataAsset*>(made.release()));
    world.registerObject(*asset, info->name);
    ctx.object = std::string(name);
    for (const auto& [key, value] : data.members())
        if (key != "type" && key != "fields") {
            error = path + ": unknown member '" + key + "'";
            return nullptr;
        }
    if (const DataValue* fields = data.find("fields"))
        if (!registry_.readFields(*info, info->cast(*asset), *fields, ctx)) {
            error = ctx.firstError();
            return nullptr;
        }
    // References must be in place before validate runs, since it may look at the fields they fill.
    ctx.resolveDeferred();
    if (ctx.failed()) {
        error = ctx.firstError();
        return nullptr;
    }
    if (info->validate)
        if (const auto problem = info->validate(info->cast(*asset))) {
            ctx.field = problem->field;
            ctx.fail(problem->message);
            error = ctx.firstError();
            return nullptr;
        }
    return asset;
}

// ---------------------------------------------------------------------------------------------
// Writing

DataValue writeObjectTree(const GameObject& go, WriteContext& ctx) {
    DataValue o = DataValue::object();
    o.set("name", go.name());
    o.set("active", go.activeSelf());
    o.set("tag", go.tag());
    // Stored by name, which buildObjectTree() turns back into an index with indexOf().
    o.set("layer", ctx.world.layers().name(go.layer()));
    const Transform& t = go.transform();
    const Vec3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    o.set("position", writeFloats(&p.x, 3));
    o.set("rotation", writeFloats(&r.x, 3));
    o.set("scale", writeFloats(&s.x, 3));
    DataValue comps = DataValue::array();
    for (const auto& c : go.components()) {
        const TypeInfo* info = ctx.registry.typeOf(*c);
        if (!info) continue; // code-only helpers have no data form
        DataValue entry = DataValue::object();
        entry.set("type", info->name);
        entry.set("enabled", c->enabled());
        entry.set("fields", ctx.registry.writeFields(*info, info->cast(*c), ctx));
        comps.push(std::move(entry));
    }
    o.set("components", std::move(comps));
    DataValue children = DataValue::array();
    for (const Transform* child : t.children())
        children.push(writeObjectTree(child->gameObject(), ctx));
    o.set("children", std::move(children));
    return o;
}

} // namespace sw
