// Generators of the 3D art. Sizes in world units; y up, +z forward; boats float with the waterline
// at y = 0. Each returns a fresh mesh named after its catalogue entry.
#pragma once

#include <string>

#include "engine/render/art/mesh_builder.h"
#include "engine/render/geometry.h"

namespace sw::art {

// index 0..4 for the five player boats.
MeshData playerBoatMesh(int index, std::string name);
MeshData smallEnemyBoatMesh(std::string name);
MeshData bigBoatMesh(std::string name);
MeshData submarineMesh(std::string name);
MeshData torpedoMesh(std::string name);

MeshData cannonBallMesh(std::string name);
MeshData towerMesh(std::string name);
MeshData cannonBaseMesh(std::string name);
MeshData cannonBarrelMesh(std::string name);
MeshData coinMesh(std::string name);
MeshData shieldMesh(std::string name);
MeshData markerRingMesh(std::string name);
MeshData markerArrowMesh(std::string name);

enum class IslandKind { Plain, Coin, Dragon, Healing, Shield, Wind, Autumn };
MeshData islandMesh(IslandKind kind, std::string name);
MeshData windmillBladesMesh(std::string name);

MeshData seaTileMesh(std::string name);

enum class EffectShape { Explosion, Smoke, Splash, Debris, SpeedLine };
MeshData effectMesh(EffectShape shape, std::string name);

// Shared details: a five-pointed relief in the x-y plane between z0 and z1, and a heraldic shield
// in the x-y plane facing +z, about `scale` tall, centred on the builder's origin.
void addStarRelief(MeshBuilder& b, float outer, float z0, float z1);
void addShieldEmblem(MeshBuilder& b, float scale, Color body, Color rim, Color mark);

} // namespace sw::art
