/*
 * Holds the GLSL for three kinds of drawing: instanced meshes lit per vertex, round ground
 * shadows, and textured quads placed in the world. The mesh sources have no #version line and lean
 * on the macros BATCH, TEX_MODE and CUT, so a program is put together by placing a version and
 * those definitions first, then the draw block ahead of the vertex source. Both mesh stages need
 * the same TEX_MODE and CUT, because these decide which varyings exist. The shadow and world quad
 * sources compile as they stand.
 */
#include "platform/window/scene_shaders.h"

namespace platform::shaders {

// Under std140 one Draw takes 256 bytes: 128 for the matrices, 64 for the palette and 16 for each
// of the four other vectors. The CPU side must write the same order and padding. The vertex shader
// indexes uDraw with gl_InstanceID, which starts at 0 in each draw call, so the bound range must
// begin at the batch's first draw and hold no more than BATCH instances.
const char* const kDrawBlock = R"(
// The draws of one batch: the meshes that share a shape, a program and a texture, one
// instance each, written with the whole frame's draws at once.
struct Draw {
  mat4 model;
  mat4 normalMatrix;   // the inverse transpose of the model's turn and scale
  vec4 sizeShaping;    // the renderer's size; w: 0 scaled, 1 capsule, 2 torus
  vec4 palette[4];
  vec4 surface;        // x: the texture's tile, y: gloss, z: glow, w: 1 when two-sided
  vec4 emission;
  vec4 cut;            // x: degrees of the arc kept, y: the hole, z: 1 in the xy plane, w: the taper
};
layout(std140) uniform DrawBlock {
  Draw uDraw[BATCH];
};
)";

// Shapes the unit mesh in local space before the model matrix, so round ends, tube and texture
// repeats follow the size instead of stretching with it. A capsule of size (1, 2, 1) gets cap 0.5,
// and a stretch of 1 lifts its vertex by 0.5. The taper must bend the normal before it scales
// p.xz, since the normal needs the untapered position: with taper 0.5 and height 2, s falls from 1
// at the bottom to 0.5 at the top. Light wraps past the right angle, reaching zero at facing -0.4.
// Modes 1 and 5 divide by surface.x, so it must not be zero.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aStretch;

uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uKeyDirection;   // towards the light
uniform vec3 uKeyColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec2 uHaze;           // where the haze starts and where it is full
uniform float uHazeAmount;

out vec3 vLight;    // what multiplies the albedo
out vec3 vShine;    // what is added on top (highlight, rim, emission)
out float vHaze;
flat out vec4 vBase;
#if TEX_MODE == 1
out vec3 vLocal;    // in repeats of the texture
out vec3 vLocalNormal;
#elif TEX_MODE >= 2
out vec2 vUv;
#endif
#if TEX_MODE == 1 || TEX_MODE == 2 || TEX_MODE == 5 || TEX_MODE == 6
flat out vec4 vSlot1;
flat out vec4 vSlot2;
flat out vec4 vSlot3;
#endif
#if CUT
out vec3 vUnit;
flat out vec3 vCut;
#endif

void main() {
  int i = gl_InstanceID;
  vec4 sizeShaping = uDraw[i].sizeShaping;
  vec4 surface = uDraw[i].surface;
  vec3 size = sizeShaping.xyz;
  vec3 p;
  vec3 n;
  if (sizeShaping.w > 0.5 && sizeShaping.w < 1.5) {
    // A capsule: round ends of the smaller width, the straight part between them.
    float cap = min(0.5 * min(size.x, size.z), 0.5 * size.y);
    vec3 k = max(vec3(size.x, 2.0 * cap, size.z), vec3(1e-6));
    p = aPosition * k + vec3(0.0, aStretch * (0.5 * size.y - cap), 0.0);
    n = aNormal / k;
  } else if (sizeShaping.w > 1.5) {
    // A torus lying flat: outer width and depth in x and y, the tube's thickness in z.
    float tube = min(size.z, 0.5 * min(size.x, size.y));
    p = vec3(aPosition.x * (size.x - tube), 0.0, aPosition.z * (size.y - tube)) + aNormal * (0.5 * tube);
    n = aNormal;
  } else {
    vec3 safe = mix(size, vec3(1e-6), lessThan(abs(size), vec3(1e-6)));
    p = aPosition * size;
    n = aNormal / safe;
  }
  // Tapered towards the top (unit_meshes.h); the torus keeps its shape.
  float taper = uDraw[i].cut.w;
  if (sizeShaping.w < 1.5 && taper != 1.0 && abs(size.y) > 1e-6) {
    float k = (taper - 1.0) / size.y;
    float s = max(1.0 + k * (p.y + 0.5 * size.y), 1e-4);
    n = vec3(n.x / s, n.y - k * (p.x * n.x + p.z * n.z) / s, n.z / s);
    p.xz *= s;
  }
  vec4 world = uDraw[i].model * vec4(p, 1.0);
#if TEX_MODE == 6
  // A decal (a face) stands a hair in front of its head, less than the facets of a far,
  // coarsely drawn head and face sag apart; drawn a little nearer the eye along its own
  // ray, it stays in front of the head without moving on the screen.
  world.xyz += normalize(uEye - world.xyz) * 0.03;
#endif
  gl_Position = uViewProjection * world;

  // Lit per vertex: the shapes are smooth and low, and pixels are what cost. Both sides of
  // a two-sided quad take the side that faces the eye.
  vec3 normal = normalize(mat3(uDraw[i].normalMatrix) * n);
  vec3 toEye = uEye - world.xyz;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-5);
  if (surface.w > 0.5 && dot(normal, v) < 0.0) normal = -normal;
  vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
  float facing = dot(normal, uKeyDirection);
  float wrap = clamp((facing + 0.4) / 1.4, 0.0, 1.0);
  float diffuse = wrap * wrap * (3.0 - 2.0 * wrap);
  vLight = mix(ambient + uKeyColor * diffuse, vec3(1.05), surface.z);
  float gloss = surface.y;
  vec3 h = normalize(uKeyDirection + v);
  float highlight = pow(max(dot(normal, h), 0.0), mix(10.0, 60.0, gloss)) * gloss * 0.6 * smoothstep(-0.1, 0.2, facing);
  float rim = pow(1.0 - clamp(dot(normal, v), 0.0, 1.0), 3.0) * 0.16;
  vShine = uKeyColor * highlight + uSkyColor * rim + uDraw[i].emission.rgb;
  float haze = clamp((distance - uHaze.x) / max(uHaze.y - uHaze.x, 1e-3), 0.0, 1.0);
  vHaze = haze * haze * uHazeAmount;
  vBase = uDraw[i].palette[0];
#if TEX_MODE == 1
  vLocal = p / surface.x;
  vLocalNormal = n;
#elif TEX_MODE == 5
  // A flat face takes one projection, so its vertices can work it out.
  vec3 an = abs(n);
  vUv = ((an.x > an.y && an.x > an.z) ? p.zy : (an.y > an.z ? p.xz : p.xy)) / surface.x;
#elif TEX_MODE >= 2
  vUv = aUv;
#endif
#if TEX_MODE == 1 || TEX_MODE == 2 || TEX_MODE == 5 || TEX_MODE == 6
  vSlot1 = uDraw[i].palette[1];
  vSlot2 = uDraw[i].palette[2];
  vSlot3 = uDraw[i].palette[3];
#endif
#if CUT
  vUnit = aPosition;
  vCut = uDraw[i].cut.xyz;
#endif
}
)";

// Mask lays slots 1 to 3 over the base in turn, so a later slot covers an earlier one; its alpha
// is brightness, where 0.5 changes nothing, 0.25 halves the colour and 0.75 goes halfway to white.
// A cut is measured on the unsized mesh: 0.5 from the centre gives r = 1, and the angle runs from
// q's second axis towards its first. fwidth softens the edges over about a pixel, capped at 4
// degrees because the angle jumps at the seam. Mode 3 adds texture colour already multiplied by
// its alpha; mode 4 divides that alpha out again. Haze comes last, so it also dims highlights and
// glow.
const char* const kMeshFragment = R"(
in vec3 vLight;
in vec3 vShine;
in float vHaze;
flat in vec4 vBase;
#if TEX_MODE == 1
in vec3 vLocal;
in vec3 vLocalNormal;
#elif TEX_MODE >= 2
in vec2 vUv;
#endif
#if TEX_MODE == 1 || TEX_MODE == 2 || TEX_MODE == 5 || TEX_MODE == 6
flat in vec4 vSlot1;
flat in vec4 vSlot2;
flat in vec4 vSlot3;
#endif
#if CUT
in vec3 vUnit;
flat in vec3 vCut;
#endif

uniform vec3 uHazeColor;
uniform sampler2D uTexture;

out vec4 fragColor;

#if TEX_MODE == 1 || TEX_MODE == 2 || TEX_MODE == 5 || TEX_MODE == 6
vec3 Mask(vec4 m) {
  vec3 c = vBase.rgb;
  c = mix(c, vSlot1.rgb, m.r);
  c = mix(c, vSlot2.rgb, m.g);
  c = mix(c, vSlot3.rgb, m.b);
  float s = m.a * 2.0;
  return s <= 1.0 ? c * s : mix(c, vec3(1.0), s - 1.0);
}
#endif

void main() {
  float alpha = vBase.a;
#if CUT
  float arc = vCut.x;
  vec2 q = vCut.z > 0.5 ? vUnit.xy : vUnit.xz;
  float r = length(q) * 2.0;
  float coverage = clamp((r - vCut.y) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
  if (arc < 360.0) {
    float angle = degrees(atan(q.x, q.y));
    if (angle < 0.0) angle += 360.0;
    float w = clamp(fwidth(angle), 1e-3, 4.0);
    coverage *= clamp((arc - angle) / w + 0.5, 0.0, 1.0) * clamp(angle / w + 0.5, 0.0, 1.0);
  }
  if (coverage <= 0.0) discard;
  alpha *= coverage;
#endif

#if TEX_MODE == 1
  vec3 an = abs(vLocalNormal);
  vec2 uv = (an.x > an.y && an.x > an.z) ? vLocal.zy : (an.y > an.z ? vLocal.xz : vLocal.xy);
  vec3 albedo = Mask(texture(uTexture, uv));
#elif TEX_MODE == 2 || TEX_MODE == 5
  vec3 albedo = Mask(texture(uTexture, vUv));
#elif TEX_MODE == 6
  // Only where a slot is painted or the brightness moved does the decal cover what is under it.
  vec4 m = texture(uTexture, vUv);
  vec3 albedo = Mask(m);
  alpha *= clamp(max(max(m.r, m.g), m.b) + abs(m.a * 2.0 - 1.0) * 2.5, 0.0, 1.0);
#elif TEX_MODE == 3
  vec4 t = texture(uTexture, vUv);
  vec3 albedo = vBase.rgb * (1.0 - t.a) + t.rgb;
#elif TEX_MODE == 4
  vec4 t = texture(uTexture, vUv);
  vec3 albedo = vBase.rgb * t.rgb / max(t.a, 1e-3);
  alpha *= t.a;
#else
  vec3 albedo = vBase.rgb;
#endif

  vec3 lit = albedo * vLight + vShine;
  fragColor = vec4(mix(lit, uHazeColor, vHaze), alpha);
}
)";

// Lays the quad flat in the world's xz plane at the height of uCentre, whatever the ground's
// slope. A corner coordinate of 1 lands uRadius from the centre along its axis, and the raw corner
// goes on so the fade needs no knowledge of the radius.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aCorner;
uniform mat4 uViewProjection;
uniform vec3 uCentre;
uniform float uRadius;
out vec2 vCorner;
void main() {
  vCorner = aCorner;
  gl_Position = uViewProjection * vec4(uCentre + vec3(aCorner.x, 0.0, aCorner.y) * uRadius, 1.0);
}
)";

const char* const kShadowFragment = R"(#version 330 core
precision highp float;
in vec2 vCorner;
uniform vec4 uShadowColor;
out vec4 fragColor;
void main() {
  // Full under the feet, fading out over the outer part.
  float d = length(vCorner);
  float a = 1.0 - smoothstep(0.25, 1.0, d);
  fragColor = vec4(uShadowColor.rgb, uShadowColor.a * a * sqrt(a));
}
)";

// Positions arrive already in world space, so there is no model matrix and quads of different
// objects can share one buffer. aUnit is kept apart from aUv because the round cut needs the place
// within the whole quad, while the UV may cover just part of a texture.
const char* const kWorldUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUnit;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec2 vUnit;
void main() {
  vUv = aUv;
  vColor = aColor;
  vUnit = aUnit;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Coverage scales all four channels, so the result suits blending with premultiplied alpha, and
// vColor has to be premultiplied as well. For the round cut, unit (0.5, 0.5) gives r = 0, the
// middle of a side gives 1 and half coverage, and a corner gives about 1.41 and vanishes. Nearly
// clear pixels are discarded so that they leave no depth behind when depth writes are on.
const char* const kWorldUiFragment = R"(#version 330 core
precision highp float;
in vec2 vUv;
in vec4 vColor;
in vec2 vUnit;
uniform sampler2D uTexture;
uniform int uFont;    // the font atlas: white glyphs in its alpha
uniform int uRound;   // cut to the circle inside the unit square
out vec4 fragColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  if (uFont == 1) t = vec4(t.a);
  vec4 c = t * vColor;
  if (uRound == 1) {
    float r = length(vUnit * 2.0 - 1.0);
    c *= clamp((1.0 - r) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

}  // namespace platform::shaders
