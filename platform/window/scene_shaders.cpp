#include "platform/window/scene_shaders.h"

namespace platform::shaders {

const char* const kDrawBlock = R"(
// One mesh's draw, from a buffer the whole frame's draws are written to at once.
layout(std140) uniform DrawBlock {
  mat4 uModel;
  mat4 uNormalMatrix;   // the inverse transpose of the model's turn and scale
  vec4 uSizeShaping;    // the renderer's size; w: 0 scaled, 1 capsule, 2 torus
  vec4 uPalette[4];
  vec4 uSurface;        // x: the texture's tile, y: gloss, z: glow, w: 1 when two-sided
  vec4 uEmission;
  vec4 uCut;            // x: degrees of the arc kept, y: the hole, z: 1 in the xy plane
};
)";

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
out vec3 vShine;    // what is added on top (highlight, rim)
out float vHaze;
#if TEX_MODE == 1
out vec3 vLocal;
out vec3 vLocalNormal;
#elif TEX_MODE >= 2
out vec2 vUv;
#endif
#if CUT
out vec3 vUnit;
#endif

void main() {
  vec3 uSize = uSizeShaping.xyz;
  float uGloss = uSurface.y;
  vec3 p;
  vec3 n;
  if (uSizeShaping.w > 0.5 && uSizeShaping.w < 1.5) {
    // A capsule: round ends of the smaller width, the straight part between them.
    float cap = min(0.5 * min(uSize.x, uSize.z), 0.5 * uSize.y);
    vec3 k = max(vec3(uSize.x, 2.0 * cap, uSize.z), vec3(1e-6));
    p = aPosition * k + vec3(0.0, aStretch * (0.5 * uSize.y - cap), 0.0);
    n = aNormal / k;
  } else if (uSizeShaping.w > 1.5) {
    // A torus lying flat: outer width and depth in x and y, the tube's thickness in z.
    float tube = min(uSize.z, 0.5 * min(uSize.x, uSize.y));
    p = vec3(aPosition.x * (uSize.x - tube), 0.0, aPosition.z * (uSize.y - tube)) + aNormal * (0.5 * tube);
    n = aNormal;
  } else {
    vec3 safe = mix(uSize, vec3(1e-6), lessThan(abs(uSize), vec3(1e-6)));
    p = aPosition * uSize;
    n = aNormal / safe;
  }
  vec4 world = uModel * vec4(p, 1.0);
  gl_Position = uViewProjection * world;

  // Lit per vertex: the shapes are smooth and low, and pixels are what cost. Both sides of
  // a two-sided quad take the side that faces the eye.
  vec3 normal = normalize(mat3(uNormalMatrix) * n);
  vec3 toEye = uEye - world.xyz;
  float distance = length(toEye);
  vec3 v = toEye / max(distance, 1e-5);
  if (uSurface.w > 0.5 && dot(normal, v) < 0.0) normal = -normal;
  vec3 ambient = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
  float facing = dot(normal, uKeyDirection);
  float wrap = clamp((facing + 0.4) / 1.4, 0.0, 1.0);
  float diffuse = wrap * wrap * (3.0 - 2.0 * wrap);
  vLight = mix(ambient + uKeyColor * diffuse, vec3(1.05), uSurface.z);
  vec3 h = normalize(uKeyDirection + v);
  float spec = pow(max(dot(normal, h), 0.0), mix(10.0, 60.0, uGloss)) * uGloss * 0.6 * smoothstep(-0.1, 0.2, facing);
  float rim = pow(1.0 - clamp(dot(normal, v), 0.0, 1.0), 3.0) * 0.16;
  vShine = uKeyColor * spec + uSkyColor * rim;
  float haze = clamp((distance - uHaze.x) / max(uHaze.y - uHaze.x, 1e-3), 0.0, 1.0);
  vHaze = haze * haze * uHazeAmount;
#if TEX_MODE == 1
  vLocal = p;
  vLocalNormal = n;
#elif TEX_MODE == 5
  // A flat face takes one projection, so its vertices can work it out.
  vec3 an = abs(n);
  vUv = ((an.x > an.y && an.x > an.z) ? p.zy : (an.y > an.z ? p.xz : p.xy)) / uSurface.x;
#elif TEX_MODE >= 2
  vUv = aUv;
#endif
#if CUT
  vUnit = aPosition;
#endif
}
)";

const char* const kMeshFragment = R"(
in vec3 vLight;
in vec3 vShine;
in float vHaze;
#if TEX_MODE == 1
in vec3 vLocal;
in vec3 vLocalNormal;
#elif TEX_MODE >= 2
in vec2 vUv;
#endif
#if CUT
in vec3 vUnit;
#endif

uniform vec3 uHazeColor;
uniform sampler2D uTexture;

out vec4 fragColor;

vec3 Mask(vec4 m) {
  vec3 c = uPalette[0].rgb;
  c = mix(c, uPalette[1].rgb, m.r);
  c = mix(c, uPalette[2].rgb, m.g);
  c = mix(c, uPalette[3].rgb, m.b);
  float s = m.a * 2.0;
  return s <= 1.0 ? c * s : mix(c, vec3(1.0), s - 1.0);
}

void main() {
  float alpha = uPalette[0].a;
#if CUT
  float uArc = uCut.x;
  vec2 q = uCut.z > 0.5 ? vUnit.xy : vUnit.xz;
  float r = length(q) * 2.0;
  float coverage = clamp((r - uCut.y) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
  if (uArc < 360.0) {
    float angle = degrees(atan(q.x, q.y));
    if (angle < 0.0) angle += 360.0;
    float w = clamp(fwidth(angle), 1e-3, 4.0);
    coverage *= clamp((uArc - angle) / w + 0.5, 0.0, 1.0) * clamp(angle / w + 0.5, 0.0, 1.0);
  }
  if (coverage <= 0.0) discard;
  alpha *= coverage;
#endif

#if TEX_MODE == 1
  vec3 an = abs(vLocalNormal);
  vec2 uv = (an.x > an.y && an.x > an.z) ? vLocal.zy : (an.y > an.z ? vLocal.xz : vLocal.xy);
  vec3 albedo = Mask(texture(uTexture, uv / uSurface.x));
#elif TEX_MODE == 2 || TEX_MODE == 5
  vec3 albedo = Mask(texture(uTexture, vUv));
#elif TEX_MODE == 3
  vec4 t = texture(uTexture, vUv);
  vec3 albedo = uPalette[0].rgb * (1.0 - t.a) + t.rgb;
#elif TEX_MODE == 4
  vec4 t = texture(uTexture, vUv);
  vec3 albedo = uPalette[0].rgb * t.rgb / max(t.a, 1e-3);
  alpha *= t.a;
#else
  vec3 albedo = uPalette[0].rgb;
#endif

  vec3 lit = albedo * vLight + vShine + uEmission.rgb;
  lit = mix(lit, uHazeColor, vHaze);
  fragColor = vec4(lit, alpha);
}
)";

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
  float d = length(vCorner);
  float a = 1.0 - smoothstep(0.15, 1.0, d);
  fragColor = vec4(uShadowColor.rgb, uShadowColor.a * a * a);
}
)";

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
