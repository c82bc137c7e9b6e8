// Render components and materials read from designer data.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/data/data.h"
#include "engine/render/render.h"
#include "engine/runtime/runtime.h"

namespace sw {
namespace {

// Loads scenes from a folder and collects them into a frame; the recording backend means no window
// is needed. The world is given a plain pointer to the content, so the content is declared first
// and outlives it.
class RenderData : public ::testing::Test {
protected:
    // Call this once per test, after the files under root are written and before a scene is
    // loaded: it registers the engine's types and connects the world to the folder.
    void use(const std::string& root) {
        registerEngineTypes(registry);
        content = std::make_unique<FileContent>(registry, root);
        world.setContentSource(content.get());
    }
    Registry registry;
    std::unique_ptr<FileContent> content;
    World world;
    Renderer renderer{std::make_unique<RecordingBackend>(), ""};
};

TEST_F(RenderData, TheShowcaseLaysOutEveryModelAndSpriteForOneCamera) {
    use(std::string(SALTWAKE_BINARY_DIR) + "/assets");
    ASSERT_TRUE(world.loadSceneNow("showcase")) << world.log().lines().back().text;
    SceneFrame frame;
    collectScene(world, &renderer, frame);
    EXPECT_EQ(frame.cameras.size(), 1u);
    EXPECT_TRUE(frame.cameras[0].view.orthographic);
    // These counts mirror the showcase scene, so adding or removing a model or sprite there means
    // changing them here.
    EXPECT_EQ(frame.meshes.size(), 33u);
    EXPECT_EQ(frame.sprites.size(), 83u);
    // Everything lands inside the camera's view.
    for (const MeshItem& m : frame.meshes) {
        // Column 3 of the matrix holds the translation, so this checks each mesh's origin and not
        // its full extent. Viewport coordinates run from 0 to 1 across the view.
        const Vec3 s =
            frame.cameras[0].view.worldToViewportPoint({m.model.m[3][0], m.model.m[3][1], m.model.m[3][2]});
        EXPECT_TRUE(s.x > 0 && s.x < 1 && s.y > 0 && s.y < 1) << m.mesh;
    }
    for (const SpriteItem& sp : frame.sprites) {
        const Vec3 s = frame.cameras[0].view.worldToViewportPoint(sp.position);
        EXPECT_TRUE(s.x > 0 && s.x < 1 && s.y > 0 && s.y < 1) << sp.image;
    }
}

TEST_F(RenderData, MaterialAssetsAreFoundByNameAndReadTheirProperties) {
    const auto root = std::filesystem::path(SALTWAKE_BINARY_DIR) / "render_data_test_assets";
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "scenes");
    // The JSON has no name field: the scene finds the material by its file name, "NightSea". The
    // temporary stream closes at the end of the statement, so the file is complete before anything
    // loads it.
    std::ofstream(root / "data" / "NightSea.json")
        << R"({"type": "Material", "fields": {"shader": "Sea", "color": "#102040",
             "floats": [{"name": "_WaveHeight", "value": 0.8}], "colors": [{"name": "_DeepColor", "value": [0, 0, 0.1, 1]}]}})";
    std::ofstream(root / "scenes" / "Night.json") << R"({"format": 1, "objects": [
        {"name": "Tile", "components": [{"type": "MeshRenderer", "fields": {"mesh": "SeaTile", "material": "NightSea"}}]},
        {"name": "Bar", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Quad", "material": "Fill", "color": [1, 0, 0, 1]}}]}]})";
    use(root.string());
    ASSERT_TRUE(world.loadSceneNow("Night")) << world.log().lines().back().text;
    SceneFrame frame;
    collectScene(world, &renderer, frame);
    ASSERT_EQ(frame.meshes.size(), 2u);
    // Meshes come in the order of the scene's objects, so index 0 is "Tile" and index 1 is "Bar".
    const Material& night = *frame.meshes[0].material;
    EXPECT_EQ(night.shader, ShaderKind::Sea);
    EXPECT_FLOAT_EQ(night.getFloat("_WaveHeight"), 0.8f);
    EXPECT_FLOAT_EQ(night.getColor("_DeepColor").b, 0.1f);
    // No file in this folder defines "Fill", so it must resolve to the renderer's own material,
    // the very same object. The component's colour arrives as the item's tint instead of changing
    // that shared material.
    EXPECT_EQ(frame.meshes[1].material, renderer.findMaterial("Fill"));
    EXPECT_EQ(frame.meshes[1].tint, Color(1, 0, 0, 1));
}

TEST_F(RenderData, AnUnknownMaterialIsReportedOnceAndDrawsNothing) {
    const auto root = std::filesystem::path(SALTWAKE_BINARY_DIR) / "render_data_test_assets2";
    std::filesystem::create_directories(root / "scenes");
    std::ofstream(root / "scenes" / "Odd.json") << R"({"format": 1, "objects": [
        {"name": "Thing", "components": [{"type": "MeshRenderer", "fields": {"material": "NoSuchMaterial"}}]}]})";
    use(root.string());
    ASSERT_TRUE(world.loadSceneNow("Odd"));
    SceneFrame frame;
    // Counted after the load, so only lines written while collecting matter. Three passes over the
    // same bad name may add just one.
    const std::size_t before = world.log().lines().size();
    for (int i = 0; i < 3; ++i)
        collectScene(world, &renderer, frame);
    EXPECT_TRUE(frame.meshes.empty());
    EXPECT_EQ(world.log().lines().size(), before + 1);
}

} // namespace
} // namespace sw
