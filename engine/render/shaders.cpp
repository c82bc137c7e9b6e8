// The shader programs. Written in the common subset of GLSL 3.30 and GLSL ES 3.00.
#include "engine/render/shaders.h"

namespace sw::shaders {

// The four iModel attributes are the columns of a per-instance matrix. Normals go through its
// inverse transpose, which keeps them perpendicular to the surface under uneven scaling. The sea
// offset is added after the model transform, in world space. Its three swells add up to at most
// 1.9 times the wave height, so 0.35 moves a vertex by no more than 0.665. Their directions,
// frequencies and amplitudes are repeated in seaSurface of the fragment stage; changing one alone
// makes the lighting disagree with the shape.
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

// One text for several materials, selected by MODE_ defines. Fill compares u with vParams.x, so
// 0.25 keeps the left quarter coloured, and skips light and fog. The detailed sea builds its
// normal from the summed slopes as (-dx, 1, -dz); dividing the height by 1.9 wave heights maps it
// to about 0 to 1, and the clamp absorbs what the ripples add. The plain sea takes a flat normal
// from screen derivatives and turns it upward, because the sign of the cross product depends on
// orientation. Fog from 60 to 220 is half strength at distance 140.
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
uniform float uTime;
uniform vec3 uWave;       // height, length, speed
uniform vec4 uColor;
uniform float uWaterLook; // 0: the plain faceted water, 1: the lit, moving surface
uniform vec4 uSkyColor;   // what the water mirrors toward the horizon

out vec4 fragColor;

#if defined(MODE_SEA)
// One travelling sine: adds its height to h.x and its slope (d/dx, d/dz) to h.yz.
void swell(inout vec3 h, vec2 p, vec2 dir, float k, float amplitude, float phase) {
    float a = dot(p, dir) * k + phase;
    h += amplitude * vec3(sin(a), k * cos(a) * dir);
}

// The three swells of the vertex stage plus short ripples that only light the surface. Everything
// is a function of world position and time, so no tile edge can show.
vec3 seaSurface(vec2 p) {
    float k = 6.2831853 / max(uWave.y, 0.01);
    float t = uTime * uWave.z;
    vec3 h = vec3(0.0);
    swell(h, p, vec2(0.8, 0.6), k, uWave.x, t);
    swell(h, p, vec2(-0.4, 0.9), k * 1.7, uWave.x * 0.6, t * 1.3);
    swell(h, p, vec2(0.95, -0.3), k * 2.9, uWave.x * 0.3, t * 2.1);
    float r = uWave.x * 0.045;
    swell(h, p, vec2(0.28, 0.96), k * 6.3, r, t * 3.1);
    swell(h, p, vec2(-0.87, 0.5), k * 8.1, r * 0.8, t * 3.7);
    swell(h, p, vec2(0.6, -0.8), k * 11.7, r * 0.6, t * 4.3);
    swell(h, p, vec2(-0.2, -0.98), k * 15.3, r * 0.45, t * 5.2);
    return h;
}

float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Glints: small cells of the surface flash one at a time, each at its own moment.
float glints(vec2 p, float slope) {
    vec2 cell = floor(p * 1.6);
    float seed = hash12(cell);
    float phase = fract(seed * 7.31 + uTime * (0.35 + 0.4 * seed));
    vec2 local = fract(p * 1.6) - 0.5;
    float dotShape = 1.0 - smoothstep(0.05, 0.22, length(local));
    float flash = smoothstep(0.0, 0.08, phase) * (1.0 - smoothstep(0.08, 0.2, phase));
    return dotShape * flash * step(0.72, seed) * slope;
}

vec3 shadeWater(vec3 base, vec3 deep) {
    vec3 h = seaSurface(vWorld.xz);
    vec3 n = normalize(vec3(-h.y, 1.0, -h.z));
    vec3 toEye = uCameraPosition - vWorld;
    float eyeDistance = length(toEye);
    vec3 v = toEye / max(eyeDistance, 0.001);
    vec3 l = -normalize(uLightDirection);
    // Crests lighter, troughs darker.
    float height = clamp(h.x / max(uWave.x * 1.9, 0.001) * 0.5 + 0.5, 0.0, 1.0);
    vec3 body = mix(deep, base, smoothstep(0.2, 1.0, height));
    float diffuse = max(dot(n, l), 0.0);
    vec3 lit = body * (uAmbient * 0.75 + uLightColor * (0.2 + 0.45 * diffuse));
    // The sky in the water, strongest at grazing angles (toward the horizon).
    float facing = clamp(dot(n, v), 0.0, 1.0);
    float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 4.0);
    lit = mix(lit, uSkyColor.rgb * (0.55 + 0.45 * uLightColor), clamp(fresnel, 0.0, 0.8));
    // White tips where the swells meet.
    float foam = smoothstep(0.9, 1.0, height) * 0.3;
    lit = mix(lit, vec3(0.93, 0.97, 1.0) * (uAmbient + uLightColor * 0.6), foam);
    // The sun (or the moon, under the night grade): a highlight and scattered glints.
    vec3 halfway = normalize(l + v);
    float highlight = pow(max(dot(n, halfway), 0.0), 160.0) * 0.7;
    float near = 1.0 - smoothstep(40.0, 160.0, eyeDistance);
    float sparkle = glints(vWorld.xz + h.yz * 0.6, near) * (0.5 + 0.5 * diffuse);
    lit += uLightColor * (highlight + sparkle * 0.9);
    return lit;
}
#endif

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
    if (uWaterLook > 0.5) {
        fragColor = vec4(applyFog(shadeWater(uColor.rgb, uDeepColor.rgb)), 1.0);
        return;
    }
    // Plain water: the normal of each triangle after the waves moved it.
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

// There is no model matrix, so positions must already be in the space uViewProjection expects.
// Location 1 is left out so that position, colour and uv keep the same slots as in the mesh
// shader.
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

// Texel and vertex colour multiply in all four channels, so alphas of 0.5 and 0.5 give 0.25. A
// white texel leaves the vertex colour as it is, which lets untextured shapes use this program
// too.
const char* const kDynamicFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

// Positions come from gl_VertexID alone, so no vertex attributes are read; the draw must cover
// vertices 0 to 2. They yield p = (0,0), (2,0) and (0,2), which become clip corners (-1,-1),
// (3,-1) and (-1,3). The part inside the screen has uv from 0 to 1.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The order matters: exposure, saturation, contrast around 0.5, tint, then vignette, with clamping
// left to the end so that bright values survive the steps between. A grade of (1, 1, 1, 0) with a
// white tint changes nothing within range. The 1.41421 scales the distance to 1 in the corners,
// where the vignette has its full strength; the middle of an edge, at 0.707, gets about 0.8 of it.
// An alpha of 0 keeps the ungraded colour, so whatever draws into the scene must control the alpha
// it leaves.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec4 uTint;
uniform vec4 uGrade; // exposure, saturation, contrast, vignette
uniform vec4 uVignetteColor;
out vec4 fragColor;
void main() {
    vec4 scene = texture(uScene, vUv);
    vec3 c = scene.rgb * uGrade.x;
    float grey = dot(c, vec3(0.299, 0.587, 0.114));
    c = mix(vec3(grey), c, uGrade.y);
    c = (c - 0.5) * uGrade.z + 0.5;
    c *= uTint.rgb;
    vec2 d = vUv - 0.5;
    float v = smoothstep(0.35, 0.85, length(d) * 1.41421) * uGrade.w;
    c = mix(c, uVignetteColor.rgb, v);
    // The scene's alpha is how much of the grade a pixel takes (glows lower it).
    c = mix(scene.rgb, c, scene.a);
    fragColor = vec4(clamp(c, 0.0, 1.0), 1.0);
}
)";

} // namespace sw::shaders
