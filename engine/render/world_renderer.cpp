// Walking the World for what to draw: render components, particle emitters and the UI canvases.
#include <algorithm>
#include <cmath>

#include "engine/anim/anim.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "engine/render/particle_renderer.h"
#include "engine/render/render_component.h"
#include "engine/render/renderer.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/ui.h"

namespace sw {

namespace {

constexpr const char* kUiParticleImage = "particle/dot";

// Sends an emitter's live particles down one of two routes: quads in the UI list when the object
// sits under a Canvas, otherwise one batch in the frame. Both transform only the position; the
// particle's size is used unscaled.
void addEmitter(const ParticleEmitter& emitter, const std::string& image, bool additive, FrameBuilder& out) {
    const auto& live = emitter.particles();
    if (live.empty()) return;
    const Mat4 toWorld = emitter.particleToWorld();
    const GameObject& object = emitter.gameObject();
    if (object.getComponentInParent<Canvas>()) {
        // An effect inside a screen canvas: its world space is screen pixels, drawn with the UI.
        for (const Particle& p : live) {
            const Vec3 c = toWorld.transformPoint(p.position);
            const float h = p.size * 0.5f;
            UiImageItem quad;
            quad.corners = {Vec2{c.x - h, c.y - h}, Vec2{c.x + h, c.y - h}, Vec2{c.x + h, c.y + h},
                            Vec2{c.x - h, c.y + h}};
            // UI quads get the dot image by name when none is given, while a world batch keeps the
            // empty name.
            quad.image = image.empty() ? kUiParticleImage : image;
            quad.color = p.color;
            out.frame.ui.add(std::move(quad));
        }
        return;
    }
    ParticleBatchItem batch;
    batch.image = image;
    batch.additive = additive;
    batch.layer = object.layer();
    batch.particles.reserve(live.size());
    for (const Particle& p : live)
        batch.particles.push_back({toWorld.transformPoint(p.position), p.size, p.color});
    out.frame.particles.push_back(std::move(batch));
}

// Walks depth first, an object's own components before its children. An inactive object ends the
// walk for its whole subtree.
void visit(const GameObject& object, FrameBuilder& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components()) {
        // The role tells which type the component is, so the static_cast relies on Draws being set
        // on RenderComponents only. A component with both roles is handled as a drawing one.
        if (c->hasRole(ComponentRole::Draws)) {
            const auto* rc = static_cast<const RenderComponent*>(c.get());
            if (rc->isActiveAndEnabled()) rc->contribute(out);
        } else if (c->hasRole(ComponentRole::EmitsParticles)) {
            const auto* emitter = static_cast<const ParticleEmitter*>(c.get());
            // Emitters without a ParticleRenderer beside them still show, as soft dots.
            if (emitter->isActiveAndEnabled() && !object.getComponent<ParticleRenderer>())
                addEmitter(*emitter, {}, false, out);
        }
    }
    for (const Transform* child : object.transform().children())
        visit(child->gameObject(), out);
}

std::pair<TextAlign, TextVAlign> alignmentOf(TextAlignment a) {
    switch (a) {
    case TextAlignment::UpperLeft:
        return {TextAlign::Left, TextVAlign::Top};
    case TextAlignment::UpperCenter:
        return {TextAlign::Center, TextVAlign::Top};
    case TextAlignment::UpperRight:
        return {TextAlign::Right, TextVAlign::Top};
    case TextAlignment::MiddleLeft:
        return {TextAlign::Left, TextVAlign::Middle};
    case TextAlignment::MiddleCenter:
        return {TextAlign::Center, TextVAlign::Middle};
    case TextAlignment::MiddleRight:
        return {TextAlign::Right, TextVAlign::Middle};
    case TextAlignment::LowerLeft:
        return {TextAlign::Left, TextVAlign::Bottom};
    case TextAlignment::LowerCenter:
        return {TextAlign::Center, TextVAlign::Bottom};
    case TextAlignment::LowerRight:
        return {TextAlign::Right, TextVAlign::Bottom};
    }
    // Reached only for a value outside the enum, which then falls back to the upper left.
    return {TextAlign::Left, TextVAlign::Top};
}

// The smallest pixel rectangle holding a mask's screen rectangle.
std::optional<PixelRect> pixelClip(const std::optional<Rect>& clip) {
    // No mask stays no clip, which differs from an empty rectangle. The edges are rounded
    // outwards: x 10.4 with width 5.2 ends at 15.6, giving x0 = 10, x1 = 16 and a width of 6.
    if (!clip) return std::nullopt;
    const int x0 = int(std::floor(clip->x)), y0 = int(std::floor(clip->y));
    const int x1 = int(std::ceil(clip->x + clip->width)), y1 = int(std::ceil(clip->y + clip->height));
    return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// The corners may be rotated, so this is the upright box around all four, not the quad itself.
Rect screenBounds(const std::array<Vec2, 4>& corners) {
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::fromMinMax(lo, hi);
}

// Without a second rectangle the first is returned unchanged. When the two don't overlap, the far
// edge is raised to the near one: spans 0..10 and 20..30 give lo 20 and hi 10, which becomes 20, a
// width of zero rather than a negative one.
Rect intersect(const Rect& a, const std::optional<Rect>& b) {
    if (!b) return a;
    const Vec2 lo{std::max(a.x, b->x), std::max(a.y, b->y)};
    const Vec2 hi{std::min(a.x + a.width, b->x + b->width), std::min(a.y + a.height, b->y + b->height)};
    return Rect::fromMinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
}

// Turns the UiSystem's draw list into frame items in the same order. An item with text becomes
// text even if it also has an image, and one with neither is skipped.
void addUi(UiSystem& ui, Renderer* renderer, UiDrawList& out) {
    for (const UiDrawItem& item : ui.drawList()) {
        if (item.text) {
            UiTextItem text;
            text.corners = item.corners;
            text.text = item.text->text;
            text.fontSize = item.fontPixels;
            text.bold = item.text->bold;
            text.color = item.color;
            std::tie(text.align, text.verticalAlign) = alignmentOf(item.text->alignment);
            text.clip = pixelClip(item.clip);
            out.add(std::move(text));
            continue;
        }
        if (!item.image) continue;
        const Image& image = *item.image;
        UiImageItem quad;
        quad.corners = item.corners;
        quad.image = image.sprite;
        quad.color = item.color;
        quad.clip = pixelClip(item.clip);
        // Aspect fitting needs the image's pixel size, which comes from the renderer. Without a
        // renderer or a sprite name the quad keeps the item's full corners.
        if ((image.preserveAspect || image.coverAspect) && renderer && !image.sprite.empty()) {
            const Vec2 size = renderer->imageSize(image.sprite);
            // A size of zero on either axis skips the fitting, which also keeps the division below
            // valid.
            if (size.x > 0 && size.y > 0) {
                const float aspect = size.x / size.y;
                const Rect fitted = image.coverAspect ? coverAspect(item.localRect, aspect)
                                                      : fitAspect(item.localRect, aspect);
                // The fit is made in the item's local rectangle and then carried to the screen, so
                // a rotated or scaled element keeps its shape.
                const auto at = [&](float x, float y) {
                    return item.localToScreen.transformPoint({x, y, 0}).xy();
                };
                const Vec2 lo = fitted.min(), hi = fitted.max();
                quad.corners = {at(lo.x, lo.y), at(hi.x, lo.y), at(hi.x, hi.y), at(lo.x, hi.y)};
                // What overflows the rectangle is cut off (inside any mask above it).
                if (image.coverAspect)
                    quad.clip = pixelClip(intersect(screenBounds(item.corners), item.clip));
            }
        }
        // The fan is in the unit square and is mapped onto `corners` when the triangles are built,
        // so a filled image also follows the aspect fit above. With useFan set, the quad's own
        // fill mode is not consulted.
        if (image.type == ImageType::Filled) {
            quad.useFan = true;
            quad.fan = fillFan(image.fillMethod, image.fillOrigin, image.fillAmount, image.fillClockwise);
        }
        out.add(std::move(quad));
    }
}

} // namespace

// An emitter on the same object takes precedence over the component's own `particles`. If that
// emitter is off, nothing is drawn; the list is not used as a substitute.
void ParticleRenderer::contribute(FrameBuilder& out) const {
    if (const auto* emitter = gameObject().getComponent<ParticleEmitter>()) {
        if (emitter->isActiveAndEnabled()) addEmitter(*emitter, image, additive, out);
        return;
    }
    if (particles.empty()) return;
    ParticleBatchItem item;
    // These positions go into the batch without the object's transform, unlike an emitter's, so
    // they must already be in world space.
    item.particles = particles;
    item.image = image;
    item.additive = additive;
    item.layer = gameObject().layer();
    out.frame.particles.push_back(std::move(item));
}

void collectScene(World& world, Renderer* renderer, SceneFrame& frame) {
    // The frame is reused from call to call, so the old items, sun and fog are cleared first;
    // otherwise they would carry over from the previous frame.
    frame.clearItems();
    frame.sun = {};
    frame.fog = {};
    frame.screenSize = {float(world.screen().width), float(world.screen().height)};
    frame.sceneScale = world.screen().renderScale;
    frame.time = float(world.time().time());
    FrameBuilder out{world, renderer, frame, {}, false};
    // The canvases first, so UI effects collected with the objects draw on top of them.
    if (UiSystem* ui = world.services().get<UiSystem>()) addUi(*ui, renderer, frame.ui);
    for (const GameObject* root : world.allRoots())
        visit(*root, out);
    // Must follow the walk, because the components add their looks to `out` while they are
    // visited.
    frame.look = blendLooks(out.looks);
}

WorldRenderer::WorldRenderer(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
    world_.services().provide<Renderer>(renderer_);
}

WorldRenderer::~WorldRenderer() {
    // Another renderer may have been provided in the meantime, so the service is withdrawn only if
    // it is still this one.
    if (world_.services().get<Renderer>() == &renderer_) world_.services().withdraw<Renderer>();
}

// The sources run after collectScene, which clears the frame's items and would otherwise drop what
// they added. Running last also puts their items after the World's own UI.
RenderStats WorldRenderer::render() {
    collectScene(world_, &renderer_, frame_);
    for (auto& source : uiSources_)
        source(frame_.ui);
    return renderer_.render(frame_);
}

void ParticleRenderer::describe(TypeBuilder<ParticleRenderer>& t) {
    // Only these two fields are registered; `particles` is not among them.
    t.field("image", &ParticleRenderer::image).field("additive", &ParticleRenderer::additive);
}

} // namespace sw
