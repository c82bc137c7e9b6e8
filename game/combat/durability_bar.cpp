/*
 * Keeps a mesh bar in step with a durability value and turned to the camera. Values arrive through
 * setHealthBar, called on enabling and by onIncrease, which writes the fill to the renderer.
 * Separately, onLateFrame turns the bar, either directly or through a shortcut that compares
 * transform versions.
 */
#include "game/combat/durability_bar.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/registry.h"
#include "game/combat/durability_so.h"

namespace sw {

void DurabilityBar::describe(TypeBuilder<DurabilityBar>& t) {
    t.field("durabilitySo", &DurabilityBar::durabilitySo)
        .field("meshRenderer", &DurabilityBar::meshRenderer)
        .field("showAfter", &DurabilityBar::showAfter)
        .field("fill", &DurabilityBar::fill);
}

void DurabilityBar::onLoaded() {
    if (!meshRenderer) meshRenderer.reset(gameObject().getComponentInParent<MeshRenderer>());
}

void DurabilityBar::onCreate() {
    mainCamera.reset(Camera::main(world()));
}

void DurabilityBar::onEnable() {
    if (!durabilitySo) return;
    // Reads the present value because the listener reports rises only; anything lost while the bar
    // was disabled shows up here.
    setHealthBar(durabilitySo->getCurrent(), durabilitySo->getMax());
    listen(durabilitySo->onIncrease, &DurabilityBar::setHealthBar);
}

void DurabilityBar::onDisable() {
    // The renderer may sit on a parent that stays active, so it is hidden explicitly; setHealthBar
    // decides its visibility again on enabling.
    if (MeshRenderer* r = meshRenderer.get()) r->setEnabled(false);
}

void DurabilityBar::setHealthBar(float current, float max) {
    fill = DurabilitySo::fillRatio(current, max);
    MeshRenderer* r = meshRenderer.get();
    if (!r) return;
    r->setEnabled(fill < showAfter);
    // Starts from the renderer's current block so that its other properties survive the write.
    MaterialProperties block = r->propertyBlock();
    block.setFloat(kFillProperty, fill);
    r->setPropertyBlock(std::move(block));
}

void DurabilityBar::onLateFrame() {
    if (world().frameShortcuts())
        alignCameraQuick();
    else
        alignCamera();
}

void DurabilityBar::alignCameraQuick() {
    if (!mainCamera) mainCamera.reset(Camera::main(world()));
    const Camera* camera = mainCamera.get();
    if (!camera) return;
    // The turn depends on the bar's place and the camera's pose alone: while neither transform
    // moved, the last turn still faces the camera.
    if (alignedTo_ == camera && transform().version() == alignedVersion_ &&
        camera->transform().version() == alignedCameraVersion_)
        return;
    alignCamera();
    alignedTo_ = mainCamera;
    // Recorded after the turn, since turning changes the bar's own transform; a version taken
    // earlier would never match on the next frame.
    alignedVersion_ = transform().version();
    alignedCameraVersion_ = camera->transform().version();
}

void DurabilityBar::alignCamera() {
    if (!mainCamera) mainCamera.reset(Camera::main(world()));
    const Camera* camera = mainCamera.get();
    if (!camera) return;
    const Transform& c = camera->transform();
    const Vec3 offset = transform().position() - c.position();
    const float distance = offset.length();
    const Vec3 direction = distance > 0.00001f ? offset / distance : Vec3::zero();
    // Built from the camera's right axis so the bar rolls with the camera. Direction (0, 0, 1) and
    // right (1, 0, 0) give up (0, 1, 0).
    const Vec3 up = Vec3::cross(direction, c.right());
    transform().setRotation(Quat::lookRotation(direction, up));
}

} // namespace sw
