/*
 * Pushes JSON text through parsing, canonicalize and writeCanonicalText, and compares the result
 * with exact expected text. The fixture registers the component and asset types first, because the
 * field names to accept and the defaults to leave out come from those descriptions. Bad input
 * comes back as an empty string with the reason in an error string. The last test also loads the
 * original and the rewritten scene into separate worlds and requires equal snapshots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/data/canonical.h"
#include "engine/data/data.h"

using namespace sw;

namespace {

// The initial values are part of the tests: a field equal to its default is dropped, so axis
// [0,1,0] and tint "#FFFFFF" vanish from the first case while speed 2 stays. Changing a default
// here changes the expected texts.
struct Rower : Component {
    float speed = 1;
    Color tint; // white
    Vec3 axis{0, 1, 0};
    Handle<GameObject> buddy;
    std::vector<float> strokes;
    static void describe(TypeBuilder<Rower>& t) {
        t.field("speed", &Rower::speed)
            .field("tint", &Rower::tint)
            .field("axis", &Rower::axis)
            .field("buddy", &Rower::buddy)
            .field("strokes", &Rower::strokes);
    }
};

// The asset case states coins as 3, equal to this default, so its whole fields object disappears
// and just the type is written.
struct Purse : DataAsset {
    int coins = 3;
    static void describe(TypeBuilder<Purse>& t) { t.field("coins", &Purse::coins); }
};

struct CanonicalLayout : ::testing::Test {
    Registry registry;
    World world;
    void SetUp() override {
        registry.component<Rower>("Rower");
        registry.asset<Purse>("Purse");
    }
    // Returns an empty string when parsing or canonicalizing fails, with the reason in error. The
    // text comes from memory; F.json is the file name that the bad-input test expects to find in
    // the message.
    std::string canonical(std::string_view text, DataFileKind kind, std::string& error) {
        DataValue data;
        if (!DataValue::parse(text, data, error)) return "";
        if (!canonicalize(data, kind, world, registry, "F.json", error)) return "";
        return writeCanonicalText(data);
    }
};

} // namespace

TEST_F(CanonicalLayout, RewritesIntoTheOneLayout) {
    struct Case {
        const char* name;
        DataFileKind kind;
        const char* in;
        const char* out;
    };
    // Two rows need care. A template instance keeps position [0,0,0] and active true, which a
    // plain object would lose, because there they are stated over the template's own values. In
    // the reference row, the path B/C leads to a child named C that has no id; its parent already
    // uses the id C, so the child gets C2 and the reference becomes "#C2".
    const Case cases[] = {
        {"defaults left out, members in order, numbers on one line", DataFileKind::Scene,
         R"({"objects":[{"components":[{"fields":{"axis":[0,1,0],"tint":"#FFFFFF","speed":2},"type":"Rower",
             "enabled":true}],"scale":[1,1,1],"active":true,"name":"A","tag":"Untagged","layer":"Default",
             "position":[0,0,0],"children":[]}],"format":1})",
         "{\n  \"format\": 1,\n  \"objects\": [{ \"name\": \"A\", \"components\": [{ \"type\": \"Rower\", "
         "\"fields\": "
         "{ \"speed\": 2 } }] }]\n}\n"},
        {"a template instance keeps what it states", DataFileKind::Scene,
         R"({"format":1,"objects":[{"name":"A","template":"T","position":[0,0,0],"active":true}]})",
         "{\n  \"format\": 1,\n  \"objects\": [{ \"name\": \"A\", \"template\": \"T\", \"active\": true, "
         "\"position\": [0, 0, 0] }]\n}\n"},
        {"referred objects get an id", DataFileKind::Scene,
         R"({"format":1,"objects":[{"name":"A","components":[{"type":"Rower","fields":{"buddy":{"object":"B/C"}}}]},
             {"name":"B","id":"C","children":[{"name":"C"}]}]})",
         "{\n  \"format\": 1,\n  \"objects\": [\n    { \"name\": \"A\", \"components\": [{ \"type\": "
         "\"Rower\", "
         "\"fields\": { \"buddy\": { \"object\": \"#C2\" } } }] },\n    { \"name\": \"B\", \"id\": \"C\", "
         "\"children\": [{ \"name\": \"C\", \"id\": \"C2\" }] }\n  ]\n}\n"},
        {"references elsewhere stay paths", DataFileKind::Template,
         R"({"name":"T","components":[{"type":"Rower","fields":{"buddy":{"object":"Elsewhere/X"}}}]})",
         "{\n  \"name\": \"T\",\n  \"components\": [{ \"type\": \"Rower\", \"fields\": { \"buddy\": { "
         "\"object\": "
         "\"Elsewhere/X\" } } }]\n}\n"},
        {"long number lists stay on one line", DataFileKind::Template,
         R"({"name":"T","components":[{"type":"Rower","fields":{"strokes":[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,
             16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35]}}]})",
         "{\n  \"name\": \"T\",\n  \"components\": [\n    {\n      \"type\": \"Rower\",\n      \"fields\": "
         "{\n"
         "        \"strokes\": [1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
         "22, 23, "
         "24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35]\n      }\n    }\n  ]\n}\n"},
        {"a data asset", DataFileKind::Asset, R"({"fields":{"coins":3},"type":"Purse"})",
         "{ \"type\": \"Purse\" }\n"},
    };
    for (const Case& c : cases) {
        std::string error;
        const std::string out = canonical(c.in, c.kind, error);
        EXPECT_EQ(out, c.out) << c.name << ": " << error;
        // The output goes in as input, so the layout must be a fixed point: saving a file that is
        // already canonical may not alter it.
        EXPECT_EQ(canonical(out, c.kind, error), out) << c.name << ": a second pass changes nothing";
    }
}

TEST_F(CanonicalLayout, BadFilesAreOneLineNamingFileObjectAndField) {
    // Each row pairs a scene with fragments its error must contain. Nested objects are named by
    // path, so the misspelt field on B inside A has to be reported under A/B.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {R"({"format":2,"objects":[]})", {"F.json", "unknown format 2", "reads format 1"}},
        {R"({"objects":[]})", {"F.json", "no \"format\""}},
        {R"({"format":1,"objects":[{"name":"A","components":[{"type":"Ghost"}]}]})",
         {"F.json", "A", "Ghost"}},
        {R"({"format":1,"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Rower",
            "fields":{"sped":1}}]}]}]})",
         {"F.json", "A/B", "sped"}},
        {R"({"format":1,"objects":[{"name":"A","colour":1}]})", {"F.json", "A", "colour"}},
    };
    for (const auto& [text, words] : cases) {
        std::string error;
        EXPECT_EQ(canonical(text, DataFileKind::Scene, error), "") << text;
        for (const std::string& w : words)
            EXPECT_NE(error.find(w), std::string::npos) << error << " should mention " << w;
    }
}

TEST_F(CanonicalLayout, TheRewrittenSceneLoadsIntoTheSameWorld) {
    // Mixes values equal to their defaults (speed 1, unit scale, Flag's zero position) with ones
    // that must survive, such as Flag being inactive and the tint given as numbers.
    const char* scene = R"({"format":1,"objects":[
        {"name":"Boat","position":[1,2,3],"scale":[1,1,1],"components":[{"type":"Rower","enabled":true,
         "fields":{"speed":1,"tint":[1,0.5,0,1],"buddy":{"object":"Boat/Flag"}}}],
         "children":[{"name":"Flag","active":false,"position":[0,0,0]}]}]})";
    const std::string dir = ::testing::TempDir() + "/canonical_assets";
    std::filesystem::create_directories(dir + "/scenes");
    std::string error;
    const std::string rewritten = canonical(scene, DataFileKind::Scene, error);
    ASSERT_FALSE(rewritten.empty()) << error;
    // Flag has no id in the input and nothing else claims that one, so the path Boat/Flag turns
    // into "#Flag" without a number.
    EXPECT_NE(rewritten.find("\"#Flag\""), std::string::npos) << rewritten;
    FileContent content(registry, dir);
    std::string snapshots[2];
    const char* texts[] = {scene, rewritten.c_str()};
    for (int i = 0; i < 2; ++i) {
        // A fresh world for each text keeps objects of the first load out of the second snapshot.
        World w;
        w.setContentSource(&content);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the load reads it.
        std::ofstream(dir + "/scenes/S.json") << texts[i];
        ASSERT_TRUE(w.loadSceneNow("S")) << w.log().lines().back().text;
        snapshots[i] = writeSnapshot(w, registry).write(2);
        w.setContentSource(nullptr);
    }
    EXPECT_EQ(snapshots[0], snapshots[1]);
}
