// GLSL sources shared by the desktop (GL 3.3 core) and web (WebGL2) builds. Each is the body only;
// the backend puts the version line and the defines in front.
#pragma once

namespace sw::shaders {

// Instanced meshes; MODE_LIT, MODE_UNLIT, MODE_SEA or MODE_FILL picks the variant.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// Sprites, particles, lines and the UI: pre-transformed triangles with a texture and colour.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
// The full-screen colour grade.
extern const char* const kPostVertex;
extern const char* const kPostFragment;

} // namespace sw::shaders
