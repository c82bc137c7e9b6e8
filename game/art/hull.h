// A boat hull lofted from cross-sections along +z: transom at the back, a sharp stem at the bow.
#pragma once

#include "engine/render/art/mesh_builder.h"

namespace sw::art {

struct HullShape {
    float length = 4.5f;  // along z, centred on the origin
    float beam = 1.8f;    // widest breadth
    float deck = 0.55f;   // deck edge height amidships
    float sheer = 0.25f;  // how much the deck edge rises toward the bow
    float draft = 0.35f;  // keel depth below the waterline
    float transom = 0.7f; // stern breadth as a fraction of the beam
    float stripe = 0.12f; // height of the coloured band under the deck edge
    float flare = 0.85f;  // chine breadth as a fraction of the deck breadth
    Color topsides = Color::white();
    Color band = Color::white();
    Color bottom = Color::white();
    Color deckColor = Color::white();
};

// Adds the hull; returns nothing, the deck surface sits at deckHeightAt(z).
void addHull(MeshBuilder& builder, const HullShape& shape);
// Deck edge height and half breadth at a position along the hull (z in world units).
float hullDeckHeightAt(const HullShape& shape, float z);
float hullHalfBreadthAt(const HullShape& shape, float z);

} // namespace sw::art
