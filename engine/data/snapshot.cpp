/*
 * Builds one JSON object from the live world in a single pass: clock values, scenes with their
 * object trees, kept objects, assets and log lines. Each list is filled as a local array and then
 * moved into the result, so finished subtrees are not copied.
 */
#include "engine/data/snapshot.h"

#include "engine/data/content_files.h"

namespace sw {

DataValue writeSnapshot(World& world, Registry& registry) {
    // The same context goes through every object tree and every asset's fields, so all of them are
    // written against one world and registry.
    WriteContext ctx(world, registry);
    DataValue out = DataValue::object();
    out.set("frame", DataValue(std::uint64_t(world.time().frameCount())));
    out.set("time", world.time().time());
    out.set("unscaledTime", world.time().unscaledTime());
    out.set("timeScale", world.time().timeScale());
    DataValue scenes = DataValue::array();
    for (Scene* s : world.scenes()) {
        DataValue scene = DataValue::object();
        scene.set("name", s->name());
        scene.set("active", s == world.activeScene());
        DataValue objects = DataValue::array();
        for (GameObject* root : s->roots())
            objects.push(writeObjectTree(*root, ctx));
        scene.set("objects", std::move(objects));
        scenes.push(std::move(scene));
    }
    out.set("scenes", std::move(scenes));
    DataValue kept = DataValue::array();
    for (GameObject* root : world.keptObjects())
        kept.push(writeObjectTree(*root, ctx));
    out.set("kept", std::move(kept));
    DataValue assets = DataValue::array();
    for (DataAsset* a : world.assets()) {
        DataValue entry = DataValue::object();
        entry.set("name", a->name());
        // An asset whose type is not registered still gets an entry: its own type name and an
        // empty fields object, so the list keeps one entry per asset.
        const TypeInfo* info = registry.typeOf(*a);
        entry.set("type", info ? info->name : a->typeName());
        entry.set("fields", info ? registry.writeFields(*info, info->cast(*a), ctx) : DataValue::object());
        assets.push(std::move(entry));
    }
    out.set("assets", std::move(assets));
    DataValue log = DataValue::array();
    for (const LogLine& line : world.log().lines()) {
        DataValue entry = DataValue::object();
        entry.set("t", DataValue(line.t));
        entry.set("frame", DataValue(line.frame));
        entry.set("level", std::string(logLevelName(line.level)));
        entry.set("text", line.text);
        log.push(std::move(entry));
    }
    out.set("log", std::move(log));
    return out;
}

} // namespace sw
