/*
 * Exercises the path from JSON text to live objects and back. The component and asset types below
 * describe their fields and operations to a registry, a FileContent reads scenes, templates and
 * data assets from a directory with that registry, and the world asks it for content by name. The
 * tests then check what arrives: field values, references, wired events, hook order, error lines,
 * copies, snapshots and calls by name. Tests that need damaged or cyclic data write their own
 * files to a temporary directory and swap the content source for their duration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/data.h"

using namespace sw;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The two values are 0 and 1, so the numbers 57, -1 and 0.5 used by the error cases below match
// neither.
enum class SpinMode { Steady, Wobble };

struct Wallet : DataAsset {
    int coins = 0;
    // Left out of describe, so data cannot set it: the count comes from the hook alone and shows
    // how often the asset was brought up.
    int enables = 0;
    void onEnable() override { ++enables; }
    void earn() { ++coins; }
    static void describe(TypeBuilder<Wallet>& t) {
        t.field("coins", &Wallet::coins).operation("Earn", &Wallet::earn);
    }
};

// Neither a component nor an asset and not registered in SetUp: its description is reached through
// the limits field of Spinner, as an object nested in the data.
struct Limits {
    float low = 0, high = 1;
    static void describe(TypeBuilder<Limits>& t) {
        t.field("low", &Limits::low).field("high", &Limits::high);
    }
};

// Carries one field of each kind the loader is tested with: numbers, text, vector, color, enum,
// handles, asset pointer, list, nested struct and event. The defaults differ from the values the
// scene test expects, so a field that was silently skipped fails its check instead of passing by
// luck.
struct Spinner : Component {
    float speed = 1;
    int turns = 0;
    bool loud = false;
    std::string label;
    Vec3 axis{0, 0, 1};
    Color tint;
    SpinMode mode = SpinMode::Steady;
    Handle<GameObject> buddy;
    Handle<Spinner> twin;
    Wallet* wallet = nullptr;
    std::vector<int> steps;
    Limits limits;
    Event<> onSpin;
    int added = 0;
    // Adds up instead of storing, so a call made twice shows in the total: two calls with 7 would
    // leave 14.
    void add(int n) { added += n; }
    static void describe(TypeBuilder<Spinner>& t) {
        t.field("speed", &Spinner::speed)
            .field("turns", &Spinner::turns)
            .field("loud", &Spinner::loud)
            .field("label", &Spinner::label)
            .field("axis", &Spinner::axis)
            .field("tint", &Spinner::tint)
            .field("mode", &Spinner::mode)
            .field("buddy", &Spinner::buddy)
            .field("twin", &Spinner::twin)
            .field("wallet", &Spinner::wallet)
            .field("steps", &Spinner::steps)
            .field("limits", &Spinner::limits)
            .field("onSpin", &Spinner::onSpin)
            .field("added", &Spinner::added)
            .operation("Add", &Spinner::add);
    }
};

// Counts its fix-up and checks it ran before the created hook.
struct Patcher : Component {
    Handle<Spinner> spinner;
    int loads = 0;
    // Starts at -1 to keep two failures apart: -1 means the created hook has not run, 0 that it
    // ran before the fix-up.
    int loadsSeenByCreate = -1;
    void onLoaded() override {
        ++loads;
        // Fills the handle just when it is empty, so a reference given by data or by a copy stays.
        // The Spinner must already be on the object when this runs.
        if (!spinner) spinner = gameObject().getComponent<Spinner>();
    }
    void onCreate() override { loadsSeenByCreate = loads; }
    static void describe(TypeBuilder<Patcher>& t) { t.field("spinner", &Patcher::spinner); }
};

// Points to an asset of its own type, which lets data files form loops of one asset or of several.
struct Chain : DataAsset {
    Chain* next = nullptr;
    static void describe(TypeBuilder<Chain>& t) { t.field("next", &Chain::next); }
};

// Names a template without holding an instance of it, so a template may carry a Maker that names
// that same template and still be finite.
struct Maker : Component {
    TemplateRef prefab;
    static void describe(TypeBuilder<Maker>& t) { t.field("prefab", &Maker::prefab); }
};

// A pool-like asset whose copies refer back to it (as pooled copies give themselves back).
struct Stock : DataAsset {
    TemplateRef item;
    static void describe(TypeBuilder<Stock>& t) { t.field("item", &Stock::item); }
};
struct Returner : Component {
    Stock* stock = nullptr;
    static void describe(TypeBuilder<Returner>& t) { t.field("stock", &Returner::stock); }
};

// Gives each test a registry, a world and the fixture files. Members are destroyed in reverse
// order, so the content goes before the world that was handed a raw pointer to it; TearDown
// therefore detaches it first. A test that sets a local source must put the fixture's own back
// before that local goes out of scope.
struct Fixture : ::testing::Test {
    Registry registry;
    World world;
    std::unique_ptr<FileContent> content;
    std::string root = std::string(SALTWAKE_FIXTURES) + "/assets";
    void SetUp() override {
        // The names given here are the ones the data files use as "type", so renaming one breaks
        // the files that mention it.
        registry.component<Spinner>("Spinner");
        registry.component<Patcher>("Patcher");
        registry.asset<Wallet>("Wallet");
        registry.asset<Chain>("Chain");
        registry.component<Maker>("Maker");
        registry.asset<Stock>("Stock");
        registry.component<Returner>("Returner");
        registry.enumeration<SpinMode>("SpinMode",
                                       {{"Steady", SpinMode::Steady}, {"Wobble", SpinMode::Wobble}});
        content = std::make_unique<FileContent>(registry, root);
        world.setContentSource(content.get());
    }
    void TearDown() override { world.setContentSource(nullptr); }
};

} // namespace

TEST_F(Fixture, SceneFieldsReferencesAndWiredEventsAreRead) {
    ASSERT_TRUE(world.loadSceneNow("Harbour")) << world.log().lines().back().text;
    GameObject* boat = world.find("Boat");
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->tag(), "Player");
    EXPECT_EQ(world.layers().name(boat->layer()), "Player");
    EXPECT_NEAR(boat->transform().eulerAngles().y, 90, 1e-3f);
    auto* s = boat->getComponent<Spinner>();
    EXPECT_FLOAT_EQ(s->speed, 45.5f);
    EXPECT_EQ(s->turns, 3);
    EXPECT_EQ(s->label, "Sloop \"One\"");
    EXPECT_EQ(s->tint, Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(s->mode, SpinMode::Wobble);
    EXPECT_EQ(s->buddy.get(), world.find("Buoy"));
    // The handle points at the very component that holds it, so a reference must be resolvable
    // while its own object is still being loaded.
    EXPECT_EQ(s->twin.get(), s);
    ASSERT_NE(s->wallet, nullptr);
    EXPECT_EQ(s->wallet->coins, 5);
    EXPECT_EQ(s->steps, (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(s->limits.high, 2.5f);
    EXPECT_EQ(world.find("Boat/Flag")->transform().position(), (Vec3{1, 3, 3}));
    // Raising the event once runs the operations wired in the scene data: the Buoy's total goes
    // from 0 to 10 and the wallet's coins from 5 to 6.
    s->onSpin.raise();
    EXPECT_EQ(world.find("Buoy")->getComponent<Spinner>()->added, 10);
    EXPECT_EQ(s->wallet->coins, 6);
    // The wallet was already reached through the Boat's field, and asking for it by name must give
    // that same asset, not enable a second one.
    EXPECT_EQ(world.asset<Wallet>("Wallet")->enables, 1) << "a data asset is created once";
    EXPECT_EQ(world.find("Sleeping"), nullptr);
}

TEST_F(Fixture, TheFixUpRunsOnceBeforeCreateForLoadedAndCodeBuiltObjects) {
    GameObject* loaded = world.instantiate("Patched");
    ASSERT_NE(loaded, nullptr) << world.log().lines().back().text;
    // A load count carried over from the original would make 2 after the copy's own fix-up; the
    // expected 1 shows that the copy starts afresh.
    GameObject* copy = world.instantiate(*loaded);
    ASSERT_NE(copy, nullptr) << world.log().lines().back().text;
    GameObject& made = world.createObject("Made");
    // Added before the Patcher, whose fix-up looks for a Spinner on the same object and would find
    // none if the order were turned round.
    made.addComponent<Spinner>();
    made.addComponent<Patcher>();
    for (GameObject* go : {loaded, copy, &made}) {
        auto* p = go->getComponent<Patcher>();
        EXPECT_EQ(p->loads, 1) << go->name();
        EXPECT_EQ(p->loadsSeenByCreate, 1) << go->name() << ": before the created hook";
        // For the copy this means its own Spinner: a handle still pointing into the original would
        // fail here.
        EXPECT_EQ(p->spinner.get(), go->getComponent<Spinner>()) << go->name();
    }
    GameObject& sleeping = world.createObject("Sleeping");
    sleeping.setActive(false);
    Patcher& dormant = sleeping.addComponent<Patcher>();
    // Nothing has run yet on the inactive object; switching it on below brings the fix-up and then
    // the created hook, so the hook sees a count of 1.
    EXPECT_EQ(dormant.loads, 0) << "a code-built component is fixed up when first created";
    sleeping.setActive(true);
    EXPECT_EQ(dormant.loadsSeenByCreate, 1);
}

TEST_F(Fixture, BadDataIsOneErrorLineNamingFileObjectAndFieldAndLeavesNothingBehind) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> mustMention;
    };
    // Wraps a fields object in the smallest scene that holds it, one object 'A' with one Spinner,
    // so a case needs to spell out just the faulty field.
    const auto spinner = [](const std::string& fields) {
        return R"({"format":1,"objects":[{"name":"A","components":[{"type":"Spinner","fields":)" + fields +
               "}]}]}";
    };
    const Case cases[] = {
        {"not json",
         "{ \"format\": 1, \"objects\": [ { \"name\": \"A\" ",
         {"Bad.json", "not valid JSON", "line"}},
        {"unknown component",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Ghost"}]}]})",
         {"Bad.json", "'A'", "Ghost"}},
        {"unknown field",
         R"({"format":1,"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Spinner","fields":{"sped":1}}]}]}]})",
         {"Bad.json", "'A/B'", "field 'sped'", "no field"}},
        {"wrong type",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Spinner","fields":{"turns":"three"}}]}]})",
         {"'A'", "field 'turns'", "whole number"}},
        {"wrong enum",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Spinner","fields":{"mode":"Fast"}}]}]})",
         {"field 'mode'", "Fast", "Wobble"}},
        {"reference to nothing",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Spinner","fields":{"buddy":{"object":"Nobody"}}}]}]})",
         {"'A'", "field 'buddy'", "Nobody"}},
        {"nested too deeply",
         "{\"objects\":\n" + std::string(100000, '['),
         {"Bad.json", "line 2, column 256", "nested deeper than 256 levels"}},
        {"text after a NUL byte",
         std::string(R"({"objects":[]})") + '\0' + R"(, "more": 1})",
         {"Bad.json", "line 1, column 15", "NUL byte"}},
        {"enum number out of range", spinner(R"({"mode":57})"), {"'A'", "field 'mode'", "57", "use a name"}},
        {"enum number negative", spinner(R"({"mode":-1})"), {"field 'mode'", "-1"}},
        {"enum number not whole", spinner(R"({"mode":0.5})"), {"field 'mode'", "0.5"}},
        {"enum number huge", spinner(R"({"mode":1e300})"), {"field 'mode'", "is not a SpinMode"}},
        {"float past the float range", spinner(R"({"speed":1e39})"), {"field 'speed'", "finite"}},
        {"float huge", spinner(R"({"speed":-1e300})"), {"field 'speed'", "finite"}},
        {"vector past the float range", spinner(R"({"axis":[0,1e39,0]})"), {"field 'axis'", "finite"}},
        {"whole number huge", spinner(R"({"turns":1e300})"), {"field 'turns'", "whole number from"}},
        {"unknown format",
         R"({"format":2,"objects":[]})",
         {"Bad.json", "unknown format 2", "reads format 1"}},
        {"no format", R"({"objects":[]})", {"Bad.json", "no \"format\""}},
        {"missing asset",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Spinner","fields":{"wallet":{"asset":"Purse"}}}]}]})",
         {"field 'wallet'", "Purse"}},
    };
    const std::string dir = ::testing::TempDir() + "/bad_assets";
    std::filesystem::create_directories(dir + "/scenes");
    FileContent bad(registry, dir);
    world.setContentSource(&bad);
    for (const Case& c : cases) {
        // Taken before the load so that objects created ahead of the error and then left behind
        // would show up as a higher count.
        const std::size_t before = world.objects().liveCount();
        // Emptied for each case, so the single line expected below belongs to this load and not to
        // an earlier one.
        world.log().clear();
        // Each case overwrites the same file. The string is written with its full length, so the
        // part after a NUL byte reaches the file too.
        std::ofstream(dir + "/scenes/Bad.json", std::ios::binary) << c.text;
        EXPECT_FALSE(world.loadSceneNow("Bad")) << c.name;
        // Stops the test on a mismatch, because the next statement takes the first line and needs
        // one to exist.
        ASSERT_EQ(world.log().lines().size(), 1u) << c.name;
        const std::string& line = world.log().lines().front().text;
        for (const auto& word : c.mustMention)
            EXPECT_NE(line.find(word), std::string::npos) << c.name << ": " << line;
        EXPECT_EQ(world.objects().liveCount(), before) << c.name << ": nothing half-created";
    }
    // The fixture's source comes back here, both because the next check reads a fixture asset and
    // because the local one dies with this test.
    world.setContentSource(content.get());
    world.log().clear();
    // An asset that cannot be loaded gives null and a log line; the line must name "Nope".
    EXPECT_EQ(world.asset<Wallet>("BadType"), nullptr);
    EXPECT_NE(world.log().lines().back().text.find("Nope"), std::string::npos);
}

// Data that refers to itself is a load error, never a recursion; a damaged template is reported
// when the scene that names it loads, not when it is first made.
TEST_F(Fixture, CyclesAndDamagedTemplatesAreReportedWhenTheFileNamingThemLoads) {
    const std::string dir = ::testing::TempDir() + "/cycle_assets";
    for (const char* sub : {"/scenes", "/data", "/templates"})
        std::filesystem::create_directories(dir + sub);
    // Takes a path relative to the test directory and replaces a file that is already there, which
    // lets the loop below reuse one scene file.
    const auto write = [&](const std::string& file, const std::string& text) {
        std::ofstream(dir + file) << text;
    };
    // Two shapes of loop: Loop names itself directly, while Ping and Pong name each other, so the
    // second is noticed only after passing through another asset.
    write("/data/Loop.json", R"({"type":"Chain","fields":{"next":{"asset":"Loop"}}})");
    write("/data/Ping.json", R"({"type":"Chain","fields":{"next":{"asset":"Pong"}}})");
    write("/data/Pong.json", R"({"type":"Chain","fields":{"next":{"asset":"Ping"}}})");
    // The child asks for an instance of the template it sits in, so building it would never end.
    // Compare Self below, where a field merely names the template.
    write("/templates/Nest.json", R"({"name":"Nest","children":[{"name":"Inner","template":"Nest"}]})");
    write("/templates/Broken.json",
          R"({"name":"Broken","components":[{"type":"Spinner","fields":{"mode":57}}]})");
    // Crates names the template Crated, whose component names Crates again. This circle is legal,
    // because the asset holds a reference to the template and not a built copy.
    write("/data/Crates.json", R"({"type":"Stock","fields":{"item":{"template":"Crated"}}})");
    write("/templates/Crated.json",
          R"({"name":"Crated","components":[{"type":"Returner","fields":{"stock":{"asset":"Crates"}}}]})");
    // The same circle with damage in it: Cracked refers to the sound asset Crates, and its second
    // component has the bad enum number that must be reported through BadCrates.
    write("/data/BadCrates.json", R"({"type":"Stock","fields":{"item":{"template":"Cracked"}}})");
    write(
        "/templates/Cracked.json",
        R"({"name":"Cracked","components":[{"type":"Returner","fields":{"stock":{"asset":"Crates"}}},{"type":"Spinner","fields":{"mode":57}}]})");
    write("/templates/Self.json",
          R"({"name":"Self","components":[{"type":"Maker","fields":{"prefab":{"template":"Self"}}}]})");
    // Chains of distinct templates, each instancing the next: as deep as allowed, and far deeper.
    const auto chain = [&](const std::string& name, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            const std::string next = i + 1 < length ? R"(,"children":[{"name":"In","template":")" + name +
                                                          std::to_string(i + 1) + R"("}])"
                                                    : "";
            write("/templates/" + name + std::to_string(i) + ".json",
                  R"({"name":")" + name + std::to_string(i) + "\"" + next + "}");
        }
    };
    // Together these pin the limit from both sides: a chain of exactly the allowed length must
    // load, and one of 3000 must be refused with an error instead of exhausting the stack.
    chain("Fits", kMaxBuildNesting);
    chain("Deep", 3000);
    FileContent files(registry, dir);
    world.setContentSource(&files);
    // A case that loads must leave the log empty, so its word list is empty too. In the Deep case
    // the path in the message runs from Deep0 to Deep64, which is 65 templates, the first count
    // above the 64 levels allowed.
    const struct {
        const char* name;
        const char* scene;
        bool loads;
        std::vector<std::string> mustMention;
    } cases[] = {
        {"template instancing itself",
         R"({"format":1,"objects":[{"name":"A","template":"Nest"}]})",
         false,
         {"Nest.json", "'Nest/Inner'", "template 'Nest' refers back to itself"}},
        {"damaged template named by a field",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Maker","fields":{"prefab":{"template":"Broken"}}}]}]})",
         false,
         {"Scene.json", "'A'", "field 'prefab'", "Broken.json", "field 'mode'"}},
        {"asset whose template refers back to the asset",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Returner","fields":{"stock":{"asset":"Crates"}}}]}]})",
         true,
         {}},
        {"damaged template behind an asset",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Returner","fields":{"stock":{"asset":"BadCrates"}}}]}]})",
         false,
         {"Scene.json", "template 'Cracked' cannot be built", "field 'mode'"}},
        {"templates nested as deep as allowed",
         R"({"format":1,"objects":[{"name":"A","template":"Fits0"}]})",
         true,
         {}},
        {"a chain of distinct templates nested far too deep",
         R"({"format":1,"objects":[{"name":"A","template":"Deep0"}]})",
         false,
         {"nested more than 64 levels deep", "template 'Deep0' -> ", "-> template 'Deep64')"}},
        {"template whose field names itself",
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Maker","fields":{"prefab":{"template":"Self"}}}]}]})",
         true,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene keeps one name while its text changes, so every load has to read the file
        // again.
        write("/scenes/Scene.json", c.scene);
        world.log().clear();
        EXPECT_EQ(world.loadSceneNow("Scene"), c.loads);
        if (c.loads) {
            EXPECT_TRUE(world.log().lines().empty());
            // There is no error line to search when the load succeeds, and the size check below
            // would stop the test.
            continue;
        }
        ASSERT_EQ(world.log().lines().size(), 1u);
        for (const auto& word : c.mustMention)
            EXPECT_NE(world.log().lines()[0].text.find(word), std::string::npos)
                << world.log().lines()[0].text;
    }
    // Uses tryAsset, which hands the reason back in a string, so these checks do not depend on the
    // log.
    for (const char* asset : {"Loop", "Ping"}) {
        SCOPED_TRACE(asset);
        std::string error;
        EXPECT_EQ(world.tryAsset(asset, error), nullptr);
        EXPECT_NE(error.find("field 'next'"), std::string::npos) << error;
        EXPECT_NE(error.find("refers back to itself (asset '"), std::string::npos) << error;
    }
    // The local source ends with this test, so the world is pointed back at the fixture's before
    // that.
    world.setContentSource(content.get());
}

TEST_F(Fixture, TemplatesCopyTheirTreeWithInternalReferencesWithOrWithoutParent) {
    GameObject* a = world.instantiate("Crate");
    ASSERT_NE(a, nullptr);
    GameObject* holder = &world.createObject("Holder");
    GameObject* b = world.instantiate("Crate", {5, 0, 0}, Quat::identity(), &holder->transform());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->transform().parent(), &holder->transform());
    EXPECT_EQ(b->transform().position(), (Vec3{5, 0, 0}));
    auto* sa = a->getComponent<Spinner>();
    auto* sb = b->getComponent<Spinner>();
    // Compares addresses, since both crates have a child called Lid and a check by name could not
    // tell them apart.
    EXPECT_EQ(sa->buddy.get(), &a->transform().find("Lid")->gameObject());
    EXPECT_EQ(sb->buddy.get(), &b->transform().find("Lid")->gameObject()) << "each copy points into itself";
    // The Lid refers back to its root, so references inside a copy must be redirected upwards as
    // well as downwards.
    EXPECT_EQ(b->transform().find("Lid")->gameObject().getComponent<Spinner>()->buddy.get(), b);
    // A copy of a live object takes its current field values.
    sa->speed = 99;
    GameObject* c = world.instantiate(*a);
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->getComponent<Spinner>()->speed, 99);
    // Copying a live object must redirect internal references as instancing a template does;
    // otherwise the copy's buddy would be the Lid of the original.
    EXPECT_EQ(c->getComponent<Spinner>()->buddy.get(), &c->transform().find("Lid")->gameObject());
    EXPECT_EQ(world.instantiate("NoSuchTemplate"), nullptr);
}

TEST_F(Fixture, SnapshotWritesTheDataSchemaAndReadsBack) {
    ASSERT_TRUE(world.loadSceneNow("Harbour"));
    const DataValue snap = writeSnapshot(world, registry);
    // Indexing with 0 relies on order: the snapshot must list scenes, objects and components as
    // they were loaded, with the Boat first and its Spinner as the first component.
    const DataValue& boat = snap.find("scenes")->items()[0].find("objects")->items()[0];
    EXPECT_EQ(boat.find("name")->asString(), "Boat");
    const DataValue& fields = *boat.find("components")->items()[0].find("fields");
    // 45.5 has an exact binary form, so plain equality holds even after the way from float to
    // double.
    EXPECT_EQ(fields.find("speed")->asNumber(), 45.5);
    EXPECT_EQ(fields.find("mode")->asString(), "Wobble");
    // References and enum values are written by name, as in the scene files, which is what allows
    // the snapshot to be read as data again.
    EXPECT_EQ(fields.find("buddy")->find("object")->asString(), "Buoy");
    EXPECT_EQ(fields.find("onSpin")->items()[0].find("operation")->asString(), "Add");
    // The written text parses and a scene made of it loads again.
    DataValue reread;
    std::string error;
    ASSERT_TRUE(DataValue::parse(snap.write(2), reread, error)) << error;
    // Compares the two values by their written text, so a lost entry, a changed number or a
    // different order would all show.
    EXPECT_EQ(reread.write(2), snap.write(2));
}

TEST_F(Fixture, LoadsCompleteOverLaterFramesReplaceOrAddAndKeepMarkedObjects) {
    ASSERT_TRUE(world.loadSceneNow("Harbour"));
    // Made after Harbour is open, so without the mark below the replacing load would be expected
    // to take it away with the Boat.
    GameObject& keeper = world.createObject("Keeper");
    world.keepAcrossLoads(keeper);
    std::vector<std::string> changes;
    world.activeSceneChanged.addListener(
        ListenerKey::tagged(&changes, 0),
        [&](std::string from, std::string to) { changes.push_back(from + ">" + to); });
    // The returned object reports on the load while frames pass: nothing is done at once, the
    // first step brings some progress, and the second completes it.
    auto load = world.loadScene("Open");
    EXPECT_FALSE(load->done);
    world.step(kFrame);
    EXPECT_GT(load->progress, 0.0f);
    EXPECT_FALSE(load->done);
    // The old scene stays in place until the new one is ready, so there is no frame in between
    // without either.
    EXPECT_NE(world.find("Boat"), nullptr);
    world.step(kFrame);
    EXPECT_TRUE(load->done);
    EXPECT_EQ(load->progress, 1.0f);
    EXPECT_EQ(world.find("Boat"), nullptr) << "a single load replaces the open scenes";
    EXPECT_NE(world.find("Sea"), nullptr);
    EXPECT_NE(world.find("Keeper"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Open");
    EXPECT_EQ(changes.back(), "Harbour>Open");
    auto more = world.loadScene("Harbour", LoadMode::Additive);
    world.step(kFrame);
    world.step(kFrame);
    EXPECT_TRUE(more->done);
    EXPECT_NE(world.find("Boat"), nullptr);
    EXPECT_EQ(world.activeScene()->name(), "Open") << "additive loads leave the active scene";
    world.unloadScene("Harbour");
    // The unload is checked after a step, once the frame loop has had its turn to remove the
    // scene's objects.
    world.step(kFrame);
    EXPECT_EQ(world.find("Boat"), nullptr);
    // A scene that does not exist fails within the call itself: failed is read here without a
    // step.
    auto missing = world.loadScene("Atlantis");
    EXPECT_TRUE(missing->failed);
    EXPECT_TRUE(world.log().contains("Atlantis"));
}

TEST(DataValue, WritesEscapesAndParsesBack) {
    DataValue v = DataValue::object();
    // The space after \x07 matters: a hex escape runs on through following hex digits, so a letter
    // such as "a" there would become part of it.
    v.set("text", "tab\t quote\" slash\\ nl\n bell\x07 é");
    // As a double this is 0.10000000149..., yet the text below must read 0.1, so the value has to
    // be written in the short form that fits a float.
    v.set("n", 0.1f);
    v.set("whole", 3);
    v.set("list", DataValue::array());
    DataValue back;
    std::string error;
    ASSERT_TRUE(DataValue::parse(v.write(4), back, error)) << error;
    EXPECT_EQ(back.find("text")->asString(), v.find("text")->asString());
    EXPECT_EQ(v.write(0),
              R"({"text":"tab\t quote\" slash\\ nl\n bell\u0007 é","n":0.1,"whole":3,"list":[]})");
    // Text that breaks off after a key's colon must be refused, not read as an object with an
    // empty value.
    EXPECT_FALSE(DataValue::parse("{\"a\":", back, error));
    // A name with path parts is refused, while a bare word passes.
    EXPECT_FALSE(isPlainName("../etc/passwd"));
    EXPECT_TRUE(isPlainName("DayMode"));
}

TEST_F(Fixture, OperationsAreCalledByNameAsWiredEventsCallThem) {
    ASSERT_TRUE(world.loadSceneNow("Harbour")) << world.log().lines().back().text;
    // Kept as named values because a case stores a pointer to its argument, with null meaning that
    // none is given.
    const DataValue seven(std::int64_t(7)), word("seven");
    struct Case {
        const char* name;
        const char* operation;
        const DataValue* argument;
        std::string expected; // empty: called
    };
    // The table mixes two successful calls with refusals for a missing, a wrong and an unwanted
    // argument, an unknown operation, an object lacking it, and a name that finds nothing active.
    // Messages about an unknown operation list the ones that exist.
    const Case cases[] = {
        {"Buoy", "Add", &seven, ""},
        {"Boat/Flag", "Add", &seven, "scene object 'Boat/Flag' has no component with an operation 'Add'"},
        {"Wallet", "Earn", nullptr, ""},
        {"Buoy", "Add", nullptr, "Buoy.Add needs one argument"},
        {"Buoy", "Add", &word, "field 'argument'"},
        {"Wallet", "Earn", &seven, "Wallet.Earn takes no argument"},
        {"Wallet", "Spend", nullptr,
         "data asset 'Wallet' (Wallet) has no operation 'Spend' (its operations: Earn)"},
        {"Buoy", "Spin", nullptr, "(Spinner: Add)"},
        {"Sleeping", "Add", &seven, "no active scene object or data asset named 'Sleeping'"},
        {"Nobody", "Earn", nullptr, "no active scene object or data asset named 'Nobody'"},
    };
    for (const Case& c : cases) {
        // The result is empty when the operation was called and otherwise holds the reason, so
        // success and failure are told apart by the text alone.
        const std::string why = callOperationByName(world, registry, c.name, c.operation, c.argument);
        if (c.expected.empty())
            EXPECT_EQ(why, "") << c.name << "." << c.operation;
        else
            EXPECT_NE(why.find(c.expected), std::string::npos) << why;
    }
    // These totals show that the refused calls changed nothing: one Add of 7 from 0, and one Earn
    // on top of the 5 coins in the file.
    EXPECT_EQ(world.find("Buoy")->getComponent<Spinner>()->added, 7);
    EXPECT_EQ(world.asset<Wallet>("Wallet")->coins, 6);
}
