// The shader programs. Written in the common subset of GLSL 3.30 and GLSL ES 3.00.
#include "engine/render/shaders.h"

namespace sw::shaders {

// The per-instance matrix arrives as four columns. Sea waves are added after the model transform,
// so uWave.x is a height in world units; the three sines sum to at most 1.9 times it, so 0.5 moves
// a vertex by no more than 0.95. The inverse transpose keeps normals perpendicular under uneven
// scale and needs a model matrix that can be inverted.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec4 iTint;
layout(location = 9) in vec4 iParams;

uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform float uTime;
uniform vec3 uWave; // height, length, speed

out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec4 vParams;

// Waves depend only on world position and time, so neighbouring sea tiles meet without seams.
float waveHeight(vec2 p) {
    float k = 6.2831853 / max(uWave.y, 0.01);
    float t = uTime * uWave.z;
    return uWave.x * (sin(dot(p, vec2(0.8, 0.6)) * k + t)
                    + 0.6 * sin(dot(p, vec2(-0.4, 0.9)) * k * 1.7 + t * 1.3)
                    + 0.3 * sin(dot(p, vec2(0.95, -0.3)) * k * 2.9 + t * 2.1));
}

void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec4 world = model * vec4(aPosition, 1.0);
#ifdef MODE_SEA
    world.y += waveHeight(world.xz);
#endif
    vWorld = world.xyz;
    vNormal = normalize(transpose(inverse(mat3(model))) * aNormal);
    vColor = aColor * uColor * iTint;
    vUv = aUv;
    vParams = iParams;
    gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec4 vParams;

uniform vec3 uCameraPosition;
uniform vec3 uLightDirection; // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;
uniform vec3 uFog; // start, end, enabled
uniform vec4 uEmptyColor;
uniform vec4 uDeepColor;

out vec4 fragColor;

vec3 applyFog(vec3 color) {
    if (uFog.z < 0.5) return color;
    float d = distance(vWorld, uCameraPosition);
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    return mix(color, uFogColor.rgb, f);
}

void main() {
    vec4 color = vColor;
#if defined(MODE_FILL)
    if (vUv.x > vParams.x) color = uEmptyColor;
    fragColor = color;
    return;
#else
#if defined(MODE_SEA)
    // Faceted water: the normal of each triangle after the waves moved it.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (n.y < 0.0) n = -n;
    float crest = clamp(n.y * n.y, 0.0, 1.0);
    color.rgb = mix(uDeepColor.rgb, color.rgb, crest);
#else
    vec3 n = normalize(vNormal);
#endif
#if defined(MODE_UNLIT)
    vec3 lit = color.rgb;
#else
    float diffuse = max(dot(n, -normalize(uLightDirection)), 0.0);
    vec3 lit = color.rgb * (uAmbient + uLightColor * diffuse);
#endif
    fragColor = vec4(applyFog(lit), color.a);
#endif
}
)";

// Location 1 stays unused so that position, colour and uv keep the numbers they have in
// kMeshVertex. There is no model matrix, so vertices must already be in the space uViewProjection
// expects.
const char* const kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProjection;
out vec4 vColor;
out vec2 vUv;
void main() {
    vColor = aColor;
    vUv = aUv;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The product lets a white texel show the plain vertex colour.
const char* const kDynamicFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Needs no vertex attributes: ids 0, 1 and 2 give p (0,0), (2,0) and (0,2), so vUv runs 0 to 1
// across the visible part.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The order of steps matters: contrast pivots on 0.5 after exposure and saturation, so 0.7 at
// contrast 1.5 becomes 0.8 before the tint. The 1.41421 factor makes the vignette distance 1 in
// the corners, which is full strength; the middle of an edge gets about 0.8 of it.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uTint;
uniform vec4 uGrade; // exposure, saturation, contrast, vignette
uniform vec4 uVignetteColor;
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb * uGrade.x;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uGrade.y);
    c = (c - 0.5) * uGrade.z + 0.5;
    c *= uTint.rgb;
    vec2 d = vUv - 0.5;
    float v = smoothstep(0.35, 0.85, length(d) * 1.41421) * uGrade.w;
    c = mix(c, uVignetteColor.rgb, v);
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

} // namespace sw::shaders
