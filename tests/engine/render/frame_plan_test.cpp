// Planning a frame: pass order, instancing, transparency order, culling, dynamic merging, counts.
#include <map>

#include <gtest/gtest.h>

#include "engine/render/render.h"

namespace sw {
namespace {

// Library stand-in: every mesh name is known with 12 triangles; images live on page 0 except
// names starting with "p1", which are on page 1.
class FakeResources final : public PlanResources {
public:
    // Ids count up from 0 in order of first request, because the size is read before the
    // insertion. A repeated name keeps its first id, as try_emplace leaves an existing entry
    // alone; tests look names up in ids afterwards.
    std::optional<MeshId> mesh(std::string_view name) override {
        if (name == "Missing") return std::nullopt;
        auto [it, added] = ids.try_emplace(std::string(name), MeshId(ids.size()));
        (void)added;
        return it->second;
    }
    std::size_t meshTriangles(MeshId) const override { return 12; }
    std::optional<TextureAtlas::Entry> image(std::string_view name) override {
        TextureAtlas::Entry e;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        e.page = name.rfind("p1", 0) == 0 ? 1 : 0;
        e.uvMin = {0.1f, 0.1f};
        e.uvMax = {0.2f, 0.2f};
        return e;
    }
    const Font* font(bool) override { return nullptr; }
    std::optional<TextureAtlas::Entry> fontImage(bool) override { return std::nullopt; }
    std::map<std::string, MeshId> ids;
};

// Only the last digit counts: 7 and 17 both give "M7".
std::string meshName(int i) {
    std::string name = "M";
    name += std::to_string(i % 10);
    return name;
}

std::size_t count(const FramePlan& plan, DrawCommand::Kind kind) {
    std::size_t n = 0;
    for (const DrawCommand& c : plan.commands)
        n += c.kind == kind;
    return n;
}

class FramePlanTest : public ::testing::Test {
protected:
    FramePlanTest() {
        other.color = Color::red();
        transparent.transparent = true;
        frame.cameras.push_back({});
    }
    // The item keeps the address of the material, so the material must outlive every plan made
    // from the frame; a temporary passed here would dangle.
    MeshItem mesh(std::string name, const Material& m, Vec3 at = {}) {
        MeshItem item;
        item.mesh = std::move(name);
        item.material = &m;
        item.model = Mat4::translation(at);
        return item;
    }
    // Each call fills a new plan, but the frame and the mesh ids carry over, so a test can plan,
    // add items and plan again.
    FramePlan plan() {
        FramePlan p;
        planFrame(frame, res, p);
        return p;
    }
    FakeResources res;
    Material lit, other, transparent;
    SceneFrame frame;
};

// The units digit picks the mesh and the tens digit's parity the material, so every 20 objects go
// once through all pairs and each pair ends up with 15. Neighbours never share a mesh, so the
// planner has to gather the groups itself.
TEST_F(FramePlanTest, ObjectsSharingMeshAndMaterialAreOneInstancedDraw) {
    // 300 objects of 20 kinds: 10 meshes x 2 materials.
    for (int i = 0; i < 300; ++i)
        frame.meshes.push_back(mesh(meshName(i), (i / 10) % 2 ? other : lit, {float(i), 0, 0}));
    const FramePlan p = plan();
    EXPECT_EQ(count(p, DrawCommand::Kind::Instanced), 20u);
    EXPECT_EQ(p.instances.size(), 300u);
    EXPECT_EQ(p.drawCalls, 21u); // plus the post-process pass
    // The extra triangle belongs to the post-process pass: 300 x 12 + 1 = 3601.
    EXPECT_EQ(p.triangles, 300u * 12 + 1);
    std::uint32_t total = 0;
    for (const DrawCommand& c : p.commands)
        if (c.kind == DrawCommand::Kind::Instanced) {
            total += c.instanced.instanceCount;
            // Every instance of the group really is that mesh and material.
            for (std::uint32_t k = 0; k < c.instanced.instanceCount; ++k) {
                // The x translation was set to the loop index, so it names the source object;
                // whole numbers this small are exact in a float.
                const int index = int(p.instances[c.instanced.firstInstance + k].model.m[3][0]);
                EXPECT_EQ(res.ids.at(meshName(index)), c.instanced.mesh);
                EXPECT_EQ(((index / 10) % 2 ? &other : &lit), c.instanced.material);
            }
        }
    // Together with the check of each instance, this shows that the groups leave none of the 300
    // out.
    EXPECT_EQ(total, 300u);
}

TEST_F(FramePlanTest, PerRendererPropertiesTravelWithTheInstanceWithoutSplittingTheBatch) {
    Material bar;
    bar.shader = ShaderKind::Fill;
    bar.setFloat("_Fill", 1);
    MaterialProperties quarter, half;
    quarter.setFloat("_Fill", 0.25f);
    half.setFloat("_Fill", 0.5f);
    half.setColor("_Color", Color(1, 0, 0, 1));
    MeshItem a = mesh("Quad", bar), b = mesh("Quad", bar), c = mesh("Quad", bar);
    a.properties = &quarter;
    b.properties = &half;
    frame.meshes = {a, b, c};
    const FramePlan p = plan();
    ASSERT_EQ(count(p, DrawCommand::Kind::Instanced), 1u);
    // The three share mesh and material, so they are expected in the order they were added, and
    // index 0 is a.
    EXPECT_FLOAT_EQ(p.instances[0].params.x, 0.25f);
    EXPECT_FLOAT_EQ(p.instances[1].params.x, 0.5f);
    EXPECT_EQ(p.instances[1].tint, Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(p.instances[2].params.x, 1.0f); // the material's own value
}

TEST_F(FramePlanTest, EqualCopiesOfAMaterialShareOneDrawAndDifferentOnesDoNot) {
    Material day, night;
    day.name = night.name = "Sea (instance)";
    night.color = Color(0, 0, 0.5f, 1);
    // The copy has its own address, so grouping by pointer would give three draws, while grouping
    // by name would give one, since night has the same name. Only comparing contents gives two.
    const Material dayCopy = day;
    frame.meshes = {mesh("Tile", day), mesh("Tile", dayCopy), mesh("Tile", night)};
    const FramePlan p = plan();
    EXPECT_EQ(count(p, DrawCommand::Kind::Instanced), 2u);
    EXPECT_EQ(p.instances.size(), 3u);
}

// From z = -10 the transparent cubes lie at depths 15, 60 and 30, and are added in neither sorted
// order. The opaque cube at z = 0 is nearer than all of them and still comes first.
TEST_F(FramePlanTest, TransparentMeshesDrawAfterOpaqueOnesFarthestFirst) {
    frame.cameras[0].view.position = {0, 0, -10};
    frame.meshes = {mesh("Cube", transparent, {0, 0, 5}), mesh("Cube", lit),
                    mesh("Cube", transparent, {0, 0, 50}), mesh("Cube", transparent, {0, 0, 20})};
    const FramePlan p = plan();
    std::vector<float> order;
    for (const DrawCommand& c : p.commands)
        if (c.kind == DrawCommand::Kind::Instanced)
            for (std::uint32_t k = 0; k < c.instanced.instanceCount; ++k)
                order.push_back(p.instances[c.instanced.firstInstance + k].model.m[3][2]);
    EXPECT_EQ(order, (std::vector<float>{0, 50, 20, 5}));
}

TEST_F(FramePlanTest, CullingMaskHidesLayersAndUnknownMeshesAreSkipped) {
    // Clears bit 5 alone, so the items left on their default layer stay visible.
    frame.cameras[0].cullingMask = ~(1u << 5);
    MeshItem hidden = mesh("Cube", lit);
    hidden.layer = 5;
    frame.meshes = {hidden, mesh("Missing", lit), mesh("Cube", lit)};
    const FramePlan p = plan();
    EXPECT_EQ(p.instances.size(), 1u);
}

TEST_F(FramePlanTest, TextureCamerasRenderFirstThenScreenCamerasByDepth) {
    frame.cameras.clear();
    CameraItem front, back, map;
    front.depth = 5;
    back.depth = -1;
    // The highest depth of the three, so sorting by depth alone would not put this camera first.
    map.depth = 10;
    map.targetTexture = "MiniMap";
    map.targetSize = {128, 64};
    frame.cameras = {front, map, back};
    const FramePlan p = plan();
    std::vector<std::pair<std::string, float>> passes;
    for (const DrawCommand& c : p.commands)
        if (c.kind == DrawCommand::Kind::Pass)
            passes.emplace_back(c.pass.targetTexture, c.pass.view.screenSize.x);
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0], std::make_pair(std::string("MiniMap"), 128.0f));
    EXPECT_EQ(passes[1].first, "");
    // The canvas opens once, after the last camera's pass, even when it holds no items.
    EXPECT_EQ(p.commands.back().kind, DrawCommand::Kind::BeginUi);
}

TEST_F(FramePlanTest, CanvasItemsMergeOnlyWithinTheSameClipRectangle) {
    UiImageItem img;
    img.corners = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
    frame.ui.add(img);
    img.clip = PixelRect{0, 0, 100, 50};
    frame.ui.add(img);
    frame.ui.add(img);
    img.clip = PixelRect{0, 50, 100, 50};
    frame.ui.add(img);
    const FramePlan p = plan();
    std::vector<std::optional<PixelRect>> clips;
    for (const DrawCommand& c : p.commands)
        if (c.kind == DrawCommand::Kind::Dynamic) clips.push_back(c.dynamic.scissor);
    // Four items give three draws: the one without a clip, the two with equal rectangles merged,
    // then the one whose rectangle differs.
    ASSERT_EQ(clips.size(), 3u);
    EXPECT_FALSE(clips[0]);
    EXPECT_EQ(clips[1], (PixelRect{0, 0, 100, 50}));
    EXPECT_EQ(clips[2], (PixelRect{0, 50, 100, 50}));
}

TEST_F(FramePlanTest, FullyTransparentCanvasItemsAreNotDrawn) {
    // The count with an empty canvas, subtracted below so that only the canvas items' triangles
    // remain.
    const std::size_t bare = plan().triangles;
    UiImageItem img;
    img.corners = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
    img.color.a = 0;
    frame.ui.add(img);
    img.image = "p1Icon"; // a different page between two visible items would split their batch
    frame.ui.add(img);
    img.image = "";
    // Barely visible is still drawn; only an alpha of exactly zero is left out here.
    img.color.a = 0.01f;
    frame.ui.add(img);
    img.color.a = 1;
    frame.ui.add(img);
    const FramePlan p = plan();
    EXPECT_EQ(count(p, DrawCommand::Kind::Dynamic), 1u) << "the two visible items, one batch";
    EXPECT_EQ(p.triangles - bare, 2u * 2);
}

TEST_F(FramePlanTest, DynamicGeometryMergesWhileTextureAndBlendStayTheSame) {
    for (int i = 0; i < 10; ++i)
        frame.sprites.push_back({"Coin", {float(i), 0, 0}, {}, {1, 1}, Color::white(), true, 0, 0});
    frame.sprites.push_back({"p1Other", {0, 0, 0}, {}, {1, 1}, Color::white(), true, 0, 1});
    ParticleBatchItem sparks;
    sparks.particles.assign(5, {});
    sparks.additive = true;
    frame.particles.push_back(sparks);
    LineItem arc;
    // Three points make two segments, each drawn as two triangles.
    arc.points = {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}};
    frame.lines.push_back(arc);
    for (int i = 0; i < 5; ++i) {
        UiImageItem img;
        img.corners = {Vec2{0, 0}, Vec2{10, 0}, Vec2{10, 10}, Vec2{0, 10}};
        // The render texture sits between icons, so the first three merge and the last cannot join
        // them.
        img.image = i == 3 ? "rt:MiniMap" : "Icon";
        frame.ui.add(img);
    }
    const FramePlan p = plan();
    // Sprites (page 0), the page-1 sprite, particles (additive), the line; UI: 3 icons, the render
    // texture, the last icon.
    EXPECT_EQ(count(p, DrawCommand::Kind::Dynamic), 4u + 3u);
    EXPECT_EQ(p.drawCalls, 7u + 1u);
    // 22 for the 11 sprites, 10 for the particles, 4 for the line, 10 for the canvas and 1 for
    // post-processing: 47.
    EXPECT_EQ(p.triangles, 11u * 2 + 5 * 2 + 2 * 2 + 5 * 2 + 1);
}

} // namespace
} // namespace sw

namespace sw {
namespace {

// Resources whose meshes are unit spheres around their origin.
class BoundedResources final : public PlanResources {
public:
    std::optional<MeshId> mesh(std::string_view) override { return 0; }
    std::size_t meshTriangles(MeshId) const override { return 1; }
    // Giving bounds is what lets the planner cull. FakeResources does not override this, and its
    // tests count objects as far out as x = 299 as drawn.
    std::optional<std::pair<Vec3, float>> meshBounds(MeshId) const override {
        return std::pair{Vec3{}, 1.0f};
    }
    std::optional<TextureAtlas::Entry> image(std::string_view) override { return TextureAtlas::Entry{}; }
    const Font* font(bool) override { return nullptr; }
    std::optional<TextureAtlas::Entry> fontImage(bool) override { return std::nullopt; }
};

TEST(FrameCulling, MeshesOutsideTheViewAreLeftOutAndThoseTouchingItStay) {
    Material lit;
    SceneFrame frame;
    CameraItem cam; // at the origin looking along +z, 60 degrees, portrait
    cam.view.farClip = 100;
    frame.cameras.push_back(cam);
    struct Case {
        Vec3 at;
        float scale;
        bool drawn;
    };
    // A sphere's radius equals its scale. At z = 150 the near side is at 149, past the far plane;
    // at z = -0.5 the sphere reaches forward to 0.5. The ball at (30, 0, 10) is about 31.6 from
    // the camera, so a radius of 1 stays outside the view while 40 encloses the camera itself.
    const Case cases[] = {
        {{0, 0, 10}, 1, true},    // ahead
        {{0, 0, -10}, 1, false},  // behind
        {{0, 0, 150}, 1, false},  // beyond the far plane
        {{0, 0, -0.5f}, 1, true}, // straddling the camera
        {{30, 0, 10}, 1, false},  // far off to the side
        {{30, 0, 10}, 40, true},  // the same, but big enough to reach into view
    };
    for (const Case& c : cases) {
        MeshItem item;
        item.mesh = "Ball";
        item.material = &lit;
        // The scale is the same on all axes, so the unit bounds stay a sphere.
        item.model = Mat4::trs(c.at, Quat::identity(), {c.scale, c.scale, c.scale});
        frame.meshes = {item};
        // New resources and a new plan for each case, so the instance count is that of this one
        // ball.
        BoundedResources res;
        FramePlan plan;
        planFrame(frame, res, plan);
        EXPECT_EQ(plan.instances.size(), c.drawn ? 1u : 0u) << c.at.x << " " << c.at.z << " x" << c.scale;
    }
}

} // namespace
} // namespace sw
