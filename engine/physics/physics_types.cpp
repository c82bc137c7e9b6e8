// The physics types under the names the data files use (each describes its fields in its own
// .cpp), and the reader of a scene's "physics" settings block.
#include "engine/data/registry.h"
#include "engine/physics/physics.h"

namespace sw {
namespace {

bool readPhysicsSettings(const DataValue& v, World& world, ReadContext& ctx) {
    PhysicsSystem* physics = world.services().get<PhysicsSystem>();
    // The settings need a PhysicsSystem to go to, so the app must create it for the world before
    // loading a scene that has this block.
    if (!physics) return ctx.fail("the scene sets physics, but the app made no PhysicsSystem for the world");
    if (!v.isObject())
        return wrongType(ctx, v, "an object {\"gravity\": ..., \"ignoreLayerCollisions\": ...}");
    // Each scene with a physics block sets the whole matrix: everything meets unless listed.
    for (int a = 0; a < kLayerCount; ++a)
        for (int b = 0; b < kLayerCount; ++b)
            physics->setLayersCollide(a, b, true);
    // Settings take effect as they are read, so a failure part way leaves the earlier ones
    // applied.
    for (const auto& [key, value] : v.members()) {
        // Set before the value is read, so an error names the setting at fault, such as
        // physics.gravity.
        ctx.field = "physics." + key;
        if (key == "gravity") {
            Vec3 g;
            if (!Codec<Vec3>::read(value, g, ctx)) return false;
            physics->setGravity(g);
        } else if (key == "ignoreLayerCollisions") {
            if (!value.isArray()) return wrongType(ctx, value, "a list of [\"LayerA\", \"LayerB\"] pairs");
            for (const DataValue& pair : value.items()) {
                // The size is tested before the items are indexed, so a short list is reported and
                // not read past its end.
                if (!pair.isArray() || pair.size() != 2 || !pair.items()[0].isString() ||
                    !pair.items()[1].isString())
                    return wrongType(ctx, pair, "a pair of layer names [\"LayerA\", \"LayerB\"]");
                const int a = world.layers().indexOf(pair.items()[0].asString());
                const int b = world.layers().indexOf(pair.items()[1].asString());
                if (a < 0 || b < 0) return ctx.fail("names more layers than the 32 there are");
                // One call covers both directions, so the order of the two names does not matter.
                // Naming the same layer twice stops its members from meeting each other.
                physics->setLayersCollide(a, b, false);
            }
        } else {
            return ctx.fail("unknown physics setting '" + key + "' (known: gravity, ignoreLayerCollisions)");
        }
    }
    return true;
}

} // namespace

void registerPhysicsTypes(Registry& registry) {
    // The strings are what data files contain, so renaming one breaks existing files. The last
    // three entries are combined flags, and constraintBits merges them with single axes without
    // conflict.
    registry.enumeration<Constraint>("RigidbodyConstraint", {{"FreezePositionX", FreezePositionX},
                                                             {"FreezePositionY", FreezePositionY},
                                                             {"FreezePositionZ", FreezePositionZ},
                                                             {"FreezeRotationX", FreezeRotationX},
                                                             {"FreezeRotationY", FreezeRotationY},
                                                             {"FreezeRotationZ", FreezeRotationZ},
                                                             {"FreezePosition", FreezePosition},
                                                             {"FreezeRotation", FreezeRotation},
                                                             {"FreezeAll", FreezeAll}});
    registry.component<Rigidbody>("Rigidbody");
    registry.component<SphereCollider>("SphereCollider");
    registry.component<BoxCollider>("BoxCollider");
    registry.component<CapsuleCollider>("CapsuleCollider");
    // Ties the "physics" key of a scene to readPhysicsSettings, which rejects any key it does not
    // know.
    registry.addSceneSettings("physics", readPhysicsSettings);
}

} // namespace sw
