// Walking the World's objects for render components, and drawing the collected frame.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/render.h"

namespace sw {

namespace {

void visit(const GameObject& object, FrameBuilder& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (const auto* rc = dynamic_cast<const RenderComponent*>(c.get()); rc && rc->isActiveAndEnabled())
            rc->contribute(out);
    for (const Transform* child : object.transform().children())
        visit(child->gameObject(), out);
}

} // namespace

void collectScene(World& world, Renderer* renderer, SceneFrame& frame) {
    frame.clearItems();
    frame.sun = {};
    frame.fog = {};
    frame.screenSize = {float(world.screen().width), float(world.screen().height)};
    frame.time = float(world.time().time());
    FrameBuilder out{world, renderer, frame, {}, false};
    for (const GameObject* root : world.allRoots())
        visit(*root, out);
    frame.look = blendLooks(out.looks);
}

WorldRenderer::WorldRenderer(World& world, Renderer& renderer) : world_(world), renderer_(renderer) {
    world_.services().provide<Renderer>(renderer_);
}

WorldRenderer::~WorldRenderer() {
    if (world_.services().get<Renderer>() == &renderer_) world_.services().withdraw<Renderer>();
}

RenderStats WorldRenderer::render() {
    collectScene(world_, &renderer_, frame_);
    for (auto& source : uiSources_)
        source(frame_.ui);
    return renderer_.render(frame_);
}

} // namespace sw
