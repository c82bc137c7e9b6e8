// Collecting render components from the World and counting what a frame draws.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/render.h"

namespace sw {
namespace {

// Gives each test its own world and a renderer that records instead of drawing. The glue is built
// from the other two, so it must remain the last member: it is then constructed after them and
// destroyed before them.
class WorldRendererTest : public ::testing::Test {
protected:
    WorldRendererTest()
        : renderer(std::make_unique<RecordingBackend>(), std::string(SALTWAKE_BINARY_DIR) + "/assets/fonts"),
          glue(world, renderer) {
        world.screen().width = 1080;
        world.screen().height = 1920;
    }
    // Creates an object with a MeshRenderer and leaves the material at its default, so objects
    // sharing a mesh can be drawn as one instanced batch.
    GameObject& boat(std::string mesh, Vec3 at) {
        GameObject& o = world.createObject("Boat");
        o.transform().setPosition(at);
        o.addComponent<MeshRenderer>().mesh = std::move(mesh);
        return o;
    }
    World world;
    Renderer renderer;
    WorldRenderer glue;
};

TEST_F(WorldRendererTest, OnlyActiveEnabledRenderersAreDrawnAndSharedOnesAreInstanced) {
    GameObject& cam = world.createObject("MainCamera");
    cam.setTag("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, -10});
    for (int i = 0; i < 5; ++i)
        boat("Cube", {float(i), 0, 0});
    // The two exclusions differ: this one switches off the whole object, the next just the render
    // component on an active object. Each must keep its cube out of the frame.
    boat("Cube", {}).setActive(false);
    boat("Cube", {}).getComponent<MeshRenderer>()->setEnabled(false);
    boat("Sphere", {});

    const RenderStats stats = glue.render();
    // Five cubes and one sphere are collected. Instancing merges cubes at draw time, so they still
    // count as separate meshes here.
    EXPECT_EQ(glue.lastFrame().meshes.size(), 6u);
    EXPECT_EQ(stats.drawCalls, 3u); // cubes, the sphere, the post pass
    // Instances count fully: five cubes of 12 triangles make 60, then come the sphere's own count
    // and the single triangle of the post pass.
    EXPECT_EQ(stats.triangles, 5u * 12 + builtInMesh("Sphere")->triangleCount() + 1);
    EXPECT_EQ(renderer.lastStats().drawCalls, 3u);
}

TEST(RendererLibrary, AnUnknownMeshOrImageIsReportedOnce) {
    Log log;
    Renderer renderer(std::make_unique<RecordingBackend>(), "", &log);
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(renderer.mesh("boat/NoSuchBoat"));
        EXPECT_FALSE(renderer.image("icon/nothing"));
    }
    // Three rounds of two failed lookups leave two lines instead of six. The mesh was asked for
    // first, so its message is at index 0.
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].text.find("boat/NoSuchBoat"), std::string::npos);
    EXPECT_TRUE(renderer.image("white")); // the art library's
    EXPECT_TRUE(renderer.mesh("Cube"));   // built in
}

TEST_F(WorldRendererTest, MainCameraProjectsWithTheWorldScreenSize) {
    // The lookup gives null until a tagged camera exists, so callers have to handle a world
    // without one.
    EXPECT_EQ(Camera::main(world), nullptr);
    GameObject& cam = world.createObject("MainCamera");
    cam.setTag("MainCamera");
    Camera& camera = cam.addComponent<Camera>();
    cam.transform().setPosition({0, 10, 0});
    EXPECT_EQ(Camera::main(world), &camera);
    // The point lies 25 units straight ahead of the camera, so it projects to the middle of the
    // screen, (540, 960), with its distance as z.
    const Vec3 s = camera.worldToScreenPoint({0, 10, 25});
    EXPECT_NEAR(s.x, 540, 1e-2f);
    EXPECT_NEAR(s.y, 960, 1e-2f);
    EXPECT_NEAR(s.z, 25, 1e-4f);
    // The screen size is read at each projection: after the change the same point lands at 200 / 2
    // = 100 with no call to refresh the camera.
    world.screen().width = 200;
    EXPECT_NEAR(camera.worldToScreenPoint({0, 10, 25}).x, 100, 1e-2f);
}

TEST_F(WorldRendererTest, PropertyBlocksAndMaterialInstancesStayPerRenderer) {
    GameObject& a = boat("Quad", {});
    GameObject& b = boat("Quad", {});
    auto* ra = a.getComponent<MeshRenderer>();
    auto* rb = b.getComponent<MeshRenderer>();
    ra->material = rb->material = "Fill";
    // The block is edited in a local variable and then handed back to the renderer with
    // setPropertyBlock. The other renderer must stay without the value even though both name the
    // same material.
    MaterialProperties block = ra->propertyBlock();
    block.setFloat("_Fill", 0.3f);
    ra->setPropertyBlock(block);
    EXPECT_FALSE(rb->propertyBlock().getFloat("_Fill"));

    // Asking for the instance gives this renderer a material of its own. Writing the colour
    // through the shared one would turn every user of "Fill" red, which the last three checks rule
    // out.
    rb->materialInstance().color = Color::red();
    EXPECT_EQ(ra->currentMaterial(), renderer.findMaterial("Fill"));
    EXPECT_NE(rb->currentMaterial(), ra->currentMaterial());
    EXPECT_NE(renderer.findMaterial("Fill")->color, Color::red());
}

TEST_F(WorldRendererTest, TheFirstLightIsTheSunAndVolumesBlendTheLook) {
    GameObject& sun = world.createObject("Sun");
    // A quarter turn about x tips the forward axis from +z to straight down, hence the expected
    // direction y of -1.
    sun.transform().setRotation(Quat::euler(90, 0, 0));
    sun.addComponent<Light>().intensity = 0.7f;
    GameObject& looks = world.createObject("Looks");
    auto& day = looks.addComponent<PostProcessVolume>();
    auto& night = looks.addComponent<PostProcessVolume>();
    night.exposure = 0.5f;
    day.weight = 0.5f;
    night.weight = 0.5f;
    glue.render();
    const SceneFrame& f = glue.lastFrame();
    EXPECT_NEAR(f.sun.direction.y, -1, 1e-5f);
    EXPECT_FLOAT_EQ(f.sun.intensity, 0.7f);
    // With both weights at one half, the result is midway between the night exposure of 0.5 and 1.
    EXPECT_NEAR(f.look.exposure, 0.75f, 1e-5f);
}

TEST_F(WorldRendererTest, LocalSpaceLinesFollowTheirObject) {
    GameObject& arc = world.createObject("Arc");
    arc.transform().setPosition({10, 0, 0});
    auto& line = arc.addComponent<LineRenderer>();
    line.useWorldSpace = false;
    line.setPositionCount(2);
    line.setPosition(1, {0, 0, 5});
    line.setPosition(7, {1, 1, 1}); // out of range: ignored
    glue.render();
    ASSERT_EQ(glue.lastFrame().lines.size(), 1u);
    // The local point (0, 0, 5) is shifted by the object's position (10, 0, 0) during collection,
    // so the frame holds world coordinates.
    EXPECT_EQ(glue.lastFrame().lines[0].points[1], (Vec3{10, 0, 5}));
    // A line with no points is left out of the frame instead of being passed on empty.
    line.setPositionCount(0);
    glue.render();
    EXPECT_TRUE(glue.lastFrame().lines.empty());
}

} // namespace
} // namespace sw

namespace sw {
namespace {

TEST_F(WorldRendererTest, SceneTextIsCentredOnItsObjectAndOneLineIsItsSizeTall) {
    GameObject& cam = world.createObject("MainCamera");
    cam.addComponent<Camera>();
    cam.transform().setPosition({0, 0, -10});
    GameObject& label = world.createObject("CoinText");
    label.transform().setPosition({3, 2, 0});
    TextRenderer& text = label.addComponent<TextRenderer>();
    text.text = "+25";
    text.size = 2;
    glue.render();
    const FramePlan& plan = renderer.lastPlan();
    // Each of the three characters becomes a quad of two triangles, so 18 vertices are expected.
    // The bounds below rely on the plan holding nothing but this text.
    ASSERT_EQ(plan.vertices.size(), 3u * 6);
    // The box starts inside out, so the first vertex replaces both limits whatever its position.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const DynamicVertex& v : plan.vertices) {
        lo = Vec3::min(lo, v.position);
        hi = Vec3::max(hi, v.position);
    }
    // Centring uses the layout, while the vertices enclose the glyphs themselves, so the measured
    // middle may be slightly off the object's position.
    EXPECT_NEAR((lo.x + hi.x) / 2, 3, 0.2f);
    EXPECT_NEAR((lo.y + hi.y) / 2, 2, 0.5f);
    EXPECT_LT(hi.y - lo.y, 2.0f); // the ink of one line is within its line height
    EXPECT_GT(hi.y - lo.y, 0.8f);
    EXPECT_NEAR(lo.z, 0, 1e-4f); // billboarded toward a camera looking along +z
    EXPECT_NEAR(hi.z, 0, 1e-4f);
}

} // namespace
} // namespace sw
