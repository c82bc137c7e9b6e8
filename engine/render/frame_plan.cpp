// Turns a SceneFrame into draw commands: passes, instanced groups, merged dynamic geometry, UI.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/render/frame_plan.h"

namespace sw {

namespace {

// The range test comes first because shifting a 32-bit value by 32 or more is undefined. A layer
// outside 0..31 shows on no camera; mask 5 shows layers 0 and 2.
bool visibleOn(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask & (1u << std::uint32_t(layer))) != 0;
}

// Fills the four per-instance numbers. An unnamed slot stays 0, a named one takes the material's
// value or 1 if it has none, and a renderer's own override wins. Since these travel with the
// instance, renderers with different overrides can share a draw.
Vec4 slotValues(const Material& m, const MaterialProperties* props) {
    float v[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string& name = m.instanceSlots[i];
        if (name.empty()) continue;
        v[i] = m.getFloat(name, 1.0f);
        if (props)
            if (auto o = props->getFloat(name)) v[i] = *o;
    }
    return {v[0], v[1], v[2], v[3]};
}

// The override multiplies the tint rather than replacing it: red 0.5 with an override of 0.5 gives
// 0.25.
Color instanceTint(const MeshItem& item) {
    Color tint = item.tint;
    if (item.properties)
        if (auto c = item.properties->getColor("_Color"))
            tint = {tint.r * c->r, tint.g * c->g, tint.b * c->b, tint.a * c->a};
    return tint;
}

// The first index is the column, so column 3 holds the translation.
Vec3 translationOf(const Mat4& m) {
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

// The six planes of a camera's view volume, pointing inward.
struct Frustum {
    // Each plane holds its normal in xyz and its offset in w, so dot(normal, point) + w is the
    // distance from the plane, positive on the inner side.
    Vec4 planes[6];
    explicit Frustum(const Mat4& vp) {
        // Gathers a row across the four columns, since the matrix is stored column first.
        auto row = [&](int r) { return Vec4{vp.m[0][r], vp.m[1][r], vp.m[2][r], vp.m[3][r]}; };
        const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
        auto add = [](Vec4 a, Vec4 b, float s) {
            return Vec4{a.x + s * b.x, a.y + s * b.y, a.z + s * b.z, a.w + s * b.w};
        };
        // A point is inside when -w <= x <= w in clip space, and likewise for y and z. Each half
        // of that becomes a plane: row 3 plus or minus row 0, 1 or 2.
        const Vec4 raw[6] = {add(r3, r0, 1),  add(r3, r0, -1), add(r3, r1, 1),
                             add(r3, r1, -1), add(r3, r2, 1),  add(r3, r2, -1)};
        for (int i = 0; i < 6; ++i) {
            // Unit normals make the distances world units, which touches() needs to compare them
            // with a radius. A zero normal is left alone to avoid dividing by zero.
            const float len = raw[i].xyz().length();
            planes[i] =
                len > 0 ? Vec4{raw[i].x / len, raw[i].y / len, raw[i].z / len, raw[i].w / len} : raw[i];
        }
    }
    // Rejects a sphere only when it lies wholly behind one plane: at distance -3 a radius of 2 is
    // rejected, at -1 it is kept. A sphere near a corner may pass without being visible, which
    // costs a draw but loses nothing.
    bool touches(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (Vec3::dot(p.xyz(), centre) + p.w < -radius) return false;
        return true;
    }
};

class Planner {
public:
    Planner(const SceneFrame& frame, PlanResources& res, FramePlan& plan)
        : frame_(frame), res_(res), plan_(plan) {
        // Plain-coloured geometry samples the middle of the white image, away from its edges, so
        // it can share an atlas page with textured geometry. Without that image, page 0 and uv (0,
        // 0) are used.
        if (auto white = res_.image("White")) {
            whiteUv_ = (white->uvMin + white->uvMax) * 0.5f;
            whitePage_ = white->page;
        }
    }

    void run() {
        // The plan is filled by appending, so old commands, vertices and counts must go first.
        plan_.clear();
        plan_.sun = frame_.sun;
        plan_.fog = frame_.fog;
        plan_.look = frame_.look;
        plan_.time = frame_.time;
        plan_.screenSize = frame_.screenSize;
        plan_.sceneScale = frame_.sceneScale;
        // Done once for all cameras, and before the passes, which index into resolved_.
        resolveMeshes();

        std::vector<const CameraItem*> cameras;
        for (const CameraItem& c : frame_.cameras)
            cameras.push_back(&c);
        // Texture targets render first so the screen cameras (and the UI) can show them.
        std::stable_sort(cameras.begin(), cameras.end(), [](const CameraItem* a, const CameraItem* b) {
            // Texture cameras go first whatever their depth: one at depth 10 still precedes a
            // screen camera at depth 0. Within each kind the lower depth goes first, and ties keep
            // the frame's order.
            const bool ta = !a->targetTexture.empty(), tb = !b->targetTexture.empty();
            if (ta != tb) return ta;
            return a->depth < b->depth;
        });
        for (const CameraItem* c : cameras)
            cameraPass(*c);

        DrawCommand post;
        post.kind = DrawCommand::Kind::PostProcess;
        plan_.commands.push_back(post);
        plan_.drawCalls += 1;
        plan_.triangles += 1; // one full-screen triangle

        // The UI follows post-processing in the command list. This command also stands between
        // world and UI geometry, so the first UI draw has no earlier dynamic draw to merge into.
        DrawCommand beginUi;
        beginUi.kind = DrawCommand::Kind::BeginUi;
        plan_.commands.push_back(beginUi);
        ui();
    }

private:
    // Both pointers are borrowed from the frame and stay valid only while its meshes and materials
    // do.
    struct ResolvedMesh {
        const MeshItem* item;
        MeshId mesh;
        const Material* material; // the first of the frame's materials equal to the item's
    };

    void resolveMeshes() {
        resolved_.clear();
        resolved_.reserve(frame_.meshes.size());
        canonical_.clear();
        distinct_.clear();
        for (const MeshItem& item : frame_.meshes) {
            // Items without a material or with an unknown mesh name are dropped here, so the later
            // steps can use both without checks.
            if (!item.material) continue;
            if (auto id = res_.mesh(item.mesh)) resolved_.push_back({&item, *id, canonical(item.material)});
        }
    }

    // Renderers with their own copies of one material (all blended to the same point of a day/night
    // fade, say) still share one instanced draw: equal materials are merged by value.
    const Material* canonical(const Material* m) {
        // Tries the pointer first and compares by value only for one not met yet this frame. If A
        // and B are equal and C differs, distinct_ holds A and C, and B maps to A.
        if (auto it = canonical_.find(m); it != canonical_.end()) return it->second;
        const Material* found = m;
        for (const Material* d : distinct_)
            if (d->name == m->name && *d == *m) {
                found = d;
                break;
            }
        if (found == m) distinct_.push_back(m);
        // The answer is kept for the pointer whether it was new or merged, so the search through
        // distinct_ runs once per pointer.
        canonical_.emplace(m, found);
        return found;
    }

    // The Pass command goes in before its draws, which belong to it by position in the list.
    // Opaque meshes come first, then transparent ones, then dynamic geometry, so blended surfaces
    // have the solid ones behind them.
    void cameraPass(const CameraItem& camera) {
        DrawCommand pass;
        pass.kind = DrawCommand::Kind::Pass;
        pass.pass.view = camera.view;
        pass.pass.clearColor = camera.clearColor;
        pass.pass.clearColorBuffer = camera.clearColorBuffer;
        pass.pass.targetTexture = camera.targetTexture;
        // A screen camera uses the frame's size here, overriding the one its component filled in.
        pass.pass.targetSize = camera.targetTexture.empty() ? frame_.screenSize : camera.targetSize;
        pass.pass.view.screenSize = pass.pass.targetSize;
        plan_.commands.push_back(pass);

        // Culling and sorting use the view at the size it really renders at.
        CameraItem sized = camera;
        sized.view = pass.pass.view;
        opaque(sized);
        transparent(sized);
        dynamic(sized, sized.view);
    }

    // Whether a mesh can show in this camera (meshes without bounds always can).
    bool inView(const Frustum& frustum, const ResolvedMesh& r) const {
        const auto bounds = res_.meshBounds(r.mesh);
        if (!bounds) return true;
        const Mat4& m = r.item->model;
        // The largest of the three axis scales keeps the sphere around the mesh under uneven
        // scaling: radius 2 under scale (1, 3, 2) becomes 6.
        const float scale = std::max({Vec3{m.m[0][0], m.m[0][1], m.m[0][2]}.length(),
                                      Vec3{m.m[1][0], m.m[1][1], m.m[1][2]}.length(),
                                      Vec3{m.m[2][0], m.m[2][1], m.m[2][2]}.length()});
        // Sea waves lift vertices above the mesh's own bounds.
        const float waves = r.material->shader == ShaderKind::Sea
                                ? 2 * std::fabs(r.material->getFloat("_WaveHeight", 0.3f))
                                : 0;
        // The bounds are a centre and a radius in mesh space. The wave allowance is added after
        // scaling: a height of 0.3 widens the sphere by 0.6.
        return frustum.touches(m.transformPoint(bounds->first), bounds->second * scale + waves);
    }

    void opaque(const CameraItem& camera) {
        const Frustum frustum(camera.view.viewProjection());
        // Group by (material, mesh); first appearance fixes the group order, then groups of one
        // shader are kept together.
        struct Group {
            const Material* material;
            MeshId mesh;
            std::vector<std::size_t> items;
        };
        std::vector<Group> groups;
        std::unordered_map<std::uint64_t, std::size_t> index;
        // Gives materials small numbers in order of appearance, because a pointer and a mesh id
        // would not both fit in one 64-bit key.
        std::unordered_map<const Material*, std::uint32_t> materialIds;
        for (std::size_t i = 0; i < resolved_.size(); ++i) {
            const MeshItem& item = *resolved_[i].item;
            const Material* material = resolved_[i].material;
            if (material->transparent || !visibleOn(camera.cullingMask, item.layer)) continue;
            if (!inView(frustum, resolved_[i])) continue;
            auto [mit, fresh] = materialIds.try_emplace(material, std::uint32_t(materialIds.size()));
            (void)fresh;
            // Material number in the high half, mesh in the low half: material 2 with mesh 5 gives
            // 0x0000000200000005. The mesh id must fit in 32 bits, or it would spill into the
            // material's half.
            const std::uint64_t key = (std::uint64_t(mit->second) << 32) | resolved_[i].mesh;
            // groups.size() is the position the new group is about to take, so the push must
            // follow at once when the key was added.
            auto [git, added] = index.try_emplace(key, groups.size());
            if (added) groups.push_back({material, resolved_[i].mesh, {}});
            groups[git->second].items.push_back(i);
        }
        // Sorting moves the groups, so the positions held in index no longer apply after this. The
        // stable sort keeps first-appearance order within a shader.
        std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
            return a.material->shader < b.material->shader;
        });
        for (const Group& g : groups) {
            // A draw names its instances by start and count, so a group's instances must be pushed
            // in one unbroken run before the command is made.
            const auto first = std::uint32_t(plan_.instances.size());
            for (std::size_t i : g.items) {
                const MeshItem& item = *resolved_[i].item;
                plan_.instances.push_back(
                    {item.model, instanceTint(item), slotValues(*g.material, item.properties)});
            }
            emitInstanced(g.mesh, g.material, first, std::uint32_t(g.items.size()));
        }
    }

    void transparent(const CameraItem& camera) {
        std::vector<std::pair<float, std::size_t>> order;
        const Vec3 eye = camera.view.position;
        const Frustum frustum(camera.view.viewProjection());
        for (std::size_t i = 0; i < resolved_.size(); ++i) {
            const MeshItem& item = *resolved_[i].item;
            if (!resolved_[i].material->transparent || !visibleOn(camera.cullingMask, item.layer)) continue;
            if (!inView(frustum, resolved_[i])) continue;
            // Depth is the squared distance from the eye to the object's origin. Leaving out the
            // square root does not change the order.
            order.emplace_back((translationOf(item.model) - eye).sqrLength(), i);
        }
        // Farthest first, so nearer surfaces blend over those behind them.
        std::stable_sort(order.begin(), order.end(), [](auto& a, auto& b) { return a.first > b.first; });
        // Neighbours in depth order that share mesh and material still go out as one draw.
        std::size_t k = 0;
        // Only unbroken runs are merged: the order A, A, B, A gives three draws of 2, 1 and 1
        // instances. Joining the last A to the first two would draw it before B and break the
        // depth order.
        while (k < order.size()) {
            const ResolvedMesh& head = resolved_[order[k].second];
            const auto first = std::uint32_t(plan_.instances.size());
            std::size_t end = k;
            // The first item matches itself, so a run has at least one entry and the outer loop
            // moves on.
            while (end < order.size()) {
                const ResolvedMesh& r = resolved_[order[end].second];
                if (r.mesh != head.mesh || r.material != head.material) break;
                plan_.instances.push_back(
                    {r.item->model, instanceTint(*r.item), slotValues(*r.material, r.item->properties)});
                ++end;
            }
            emitInstanced(head.mesh, head.material, first, std::uint32_t(end - k));
            k = end;
        }
    }

    // The instances must already be in the plan. Ten instances of a 12-triangle mesh add 120
    // triangles but one draw call.
    void emitInstanced(MeshId mesh, const Material* material, std::uint32_t first, std::uint32_t count) {
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Instanced;
        cmd.instanced = {mesh, material, first, count};
        plan_.commands.push_back(cmd);
        plan_.drawCalls += 1;
        plan_.triangles += res_.meshTriangles(mesh) * count;
    }

    // Sprites, particles and lines: world-space triangles, merged while texture and blend agree.
    void dynamic(const CameraItem& camera, const CameraView& view) {
        // Ribbons lie on the water, under everything else that blends; ribbons sharing an image
        // merge into one draw whatever object they came from.
        std::vector<const RibbonItem*> ribbons;
        for (const RibbonItem& ribbon : frame_.ribbons)
            if (visibleOn(camera.cullingMask, ribbon.layer)) ribbons.push_back(&ribbon);
        // Ribbons are grouped by image and not sorted by distance; those with the same image keep
        // the frame's order.
        std::stable_sort(ribbons.begin(), ribbons.end(),
                         [](const RibbonItem* a, const RibbonItem* b) { return a->image < b->image; });
        for (const RibbonItem* ribbon : ribbons) {
            const TextureAtlas::Entry e = imageOrWhite(ribbon->image);
            const auto start = plan_.vertices.size();
            appendRibbon(*ribbon, e.uvMin, e.uvMax, plan_.vertices);
            emitDynamic(start, BlendMode::Alpha, e.page, false);
        }
        std::vector<const SpriteItem*> sprites;
        for (const SpriteItem& s : frame_.sprites)
            if (visibleOn(camera.cullingMask, s.layer)) sprites.push_back(&s);
        const Vec3 eye = view.position;
        // sortingOrder outranks distance: a sprite of order 1 is drawn after one of order 0 even
        // when it is farther away. Distance, far to near, only settles equal orders.
        std::stable_sort(sprites.begin(), sprites.end(), [&](const SpriteItem* a, const SpriteItem* b) {
            if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
            return (a->position - eye).sqrLength() > (b->position - eye).sqrLength();
        });
        for (const SpriteItem* s : sprites) {
            const TextureAtlas::Entry e = imageOrWhite(s->image);
            const auto start = plan_.vertices.size();
            appendBillboard(s->position, s->size, s->billboard ? view.rotation : s->rotation, s->color,
                            e.uvMin, e.uvMax, plan_.vertices);
            emitDynamic(start, BlendMode::Alpha, e.page, false);
        }
        // Glows go after the other particles: added light does not depend on order, and together
        // they are one draw.
        for (const bool glows : {false, true})
            for (const ParticleBatchItem& batch : frame_.particles) {
                // The batches are walked twice, first those without glow and then those with it,
                // keeping the frame's order within each round.
                if (batch.glow != glows) continue;
                if (!visibleOn(camera.cullingMask, batch.layer) || batch.particles.empty()) continue;
                const TextureAtlas::Entry e =
                    imageOrWhite(batch.image.empty() ? std::string_view("Dot") : batch.image);
                const auto start = plan_.vertices.size();
                for (const ParticleItem& p : batch.particles)
                    appendBillboard(p.position, {p.size, p.size}, view.rotation, p.color, e.uvMin, e.uvMax,
                                    plan_.vertices);
                // Glow takes precedence when a batch is marked both glow and additive.
                const BlendMode blend = batch.glow       ? BlendMode::Glow
                                        : batch.additive ? BlendMode::Additive
                                                         : BlendMode::Alpha;
                emitDynamic(start, blend, e.page, false);
            }
        for (const WorldTextItem& text : frame_.texts) {
            if (!visibleOn(camera.cullingMask, text.layer) || text.text.empty()) continue;
            const Font* font = res_.font(text.bold);
            const auto where = res_.fontImage(text.bold);
            if (!font || !where) continue;
            const auto start = plan_.vertices.size();
            appendWorldText(text, text.billboard ? view.rotation : text.rotation, *font, where->uvMin,
                            where->uvMax, plan_.vertices);
            emitDynamic(start, BlendMode::Alpha, where->page, false);
        }
        for (const LineItem& line : frame_.lines) {
            if (!visibleOn(camera.cullingMask, line.layer)) continue;
            const auto start = plan_.vertices.size();
            appendLine(line, eye, plan_.vertices);
            // appendLine() writes uvs from 0 to 1, which would spread the whole atlas page over
            // the line. Pointing them at the white spot leaves the plain line colour.
            for (std::size_t i = start; i < plan_.vertices.size(); ++i)
                plan_.vertices[i].uv = whiteUv_;
            emitDynamic(start, BlendMode::Alpha, whitePage_, false);
        }
    }

    // Gives an entry for any name: an empty or unknown one shows as a plain area in the item's
    // colour instead of being skipped.
    TextureAtlas::Entry imageOrWhite(std::string_view name) {
        if (!name.empty())
            if (auto e = res_.image(name)) return *e;
        TextureAtlas::Entry white;
        white.page = whitePage_;
        white.uvMin = white.uvMax = whiteUv_;
        return white;
    }

    // Closes the geometry appended since `start` into a draw, merged into the previous dynamic draw
    // when nothing in between changes state.
    void emitDynamic(std::size_t start, BlendMode blend, int page, bool screen, const std::string& rt = {},
                     const std::optional<PixelRect>& scissor = std::nullopt) {
        // The caller notes the vertex count before appending and passes it as start, so this must
        // run before anything else is appended. A line with fewer than two points adds no vertices
        // and so makes no command.
        const auto count = std::uint32_t(plan_.vertices.size() - start);
        if (count == 0) return;
        plan_.triangles += count / 3;
        const DynamicTexture texture = rt.empty() ? DynamicTexture::Atlas : DynamicTexture::RenderTexture;
        if (!plan_.commands.empty()) {
            DrawCommand& last = plan_.commands.back();
            DynamicCommand& d = last.dynamic;
            // Only the very last command can grow, so drawing order is kept. Its vertices must
            // also end where the new ones begin: first 0 and count 6 meet a start of 6, and the
            // draw becomes 12 vertices.
            if (last.kind == DrawCommand::Kind::Dynamic && d.blend == blend && d.texture == texture &&
                d.atlasPage == page && d.textureName == rt && d.screenSpace == screen &&
                d.scissor == scissor && d.firstVertex + d.vertexCount == start) {
                d.vertexCount += count;
                return;
            }
        }
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Dynamic;
        cmd.dynamic.firstVertex = std::uint32_t(start);
        cmd.dynamic.vertexCount = count;
        cmd.dynamic.blend = blend;
        cmd.dynamic.texture = texture;
        cmd.dynamic.atlasPage = page;
        cmd.dynamic.textureName = rt;
        cmd.dynamic.screenSpace = screen;
        cmd.dynamic.scissor = scissor;
        plan_.commands.push_back(cmd);
        plan_.drawCalls += 1;
    }

    // Entries are drawn in list order, without sorting or layer masks, so a later one covers an
    // earlier one.
    void ui() {
        for (const UiDrawList::Entry& entry : frame_.ui.entries) {
            // A fully transparent item (faded out, waiting to show) adds nothing to the picture, but
            // blending it would still cost every pixel it covers.
            if ((entry.isText ? entry.text.color.a : entry.image.color.a) <= 0) continue;
            const auto start = plan_.vertices.size();
            if (entry.isText) {
                const Font* font = res_.font(entry.text.bold);
                const auto where = res_.fontImage(entry.text.bold);
                // Skipped before any vertices are added, so leaving early needs no clean-up.
                if (!font || !where || entry.text.text.empty()) continue;
                appendUiText(entry.text, *font, where->uvMin, where->uvMax, plan_.vertices);
                emitDynamic(start, BlendMode::Alpha, where->page, true, {}, entry.text.clip);
                continue;
            }
            const UiImageItem& image = entry.image;
            // Tests whether the name starts with "rt:". The rest names a camera's target texture:
            // "rt:mirror" shows "mirror".
            if (image.image.rfind("rt:", 0) == 0) {
                // Covers the whole texture with v running from 1 to 0, the reverse of an atlas
                // image. The page number below is a fixed 0 because the texture is found by name.
                appendUiImage(image, {0, 1}, {1, 0}, plan_.vertices);
                emitDynamic(start, BlendMode::Alpha, 0, true, image.image.substr(3), image.clip);
                continue;
            }
            const TextureAtlas::Entry e = imageOrWhite(image.image);
            appendUiImage(image, e.uvMin, e.uvMax, plan_.vertices);
            emitDynamic(start, BlendMode::Alpha, e.page, true, {}, image.clip);
        }
    }

    const SceneFrame& frame_;
    PlanResources& res_;
    FramePlan& plan_;
    std::vector<ResolvedMesh> resolved_;
    // Keyed by address, so it only holds for one frame's materials and is cleared in
    // resolveMeshes().
    std::unordered_map<const Material*, const Material*> canonical_;
    std::vector<const Material*> distinct_;
    Vec2 whiteUv_{0, 0};
    int whitePage_ = 0;
};

} // namespace

// The planner lives only for this call, but the plan's draws keep pointers to materials, which
// must outlive the use of the plan.
void planFrame(const SceneFrame& frame, PlanResources& resources, FramePlan& plan) {
    Planner(frame, resources, plan).run();
}

} // namespace sw
