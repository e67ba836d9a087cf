#include "platform/window/scene_shaders.h"

namespace platform::shaders {

const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aStretch;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec3 uSize;
uniform int uShaping;

out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLocal;
out vec3 vLocalNormal;
out vec3 vUnit;

void main() {
  vec3 p;
  vec3 n;
  if (uShaping == 1) {
    // A capsule: round ends of the smaller width, the straight part between them.
    float cap = min(0.5 * min(uSize.x, uSize.z), 0.5 * uSize.y);
    vec3 k = max(vec3(uSize.x, 2.0 * cap, uSize.z), vec3(1e-6));
    p = aPosition * k + vec3(0.0, aStretch * (0.5 * uSize.y - cap), 0.0);
    n = aNormal / k;
  } else if (uShaping == 2) {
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
  vWorld = world.xyz;
  vNormal = uNormalMatrix * n;
  vUv = aUv;
  vLocal = p;
  vLocalNormal = n;
  vUnit = aPosition;
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLocal;
in vec3 vLocalNormal;
in vec3 vUnit;

uniform vec3 uEye;
uniform vec3 uKeyDirection;   // towards the light
uniform vec3 uKeyColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uHazeColor;
uniform vec2 uHaze;           // where the haze starts and where it is full
uniform float uHazeAmount;
uniform vec2 uViewport;
uniform float uVignette;

uniform int uTexMode;
uniform sampler2D uTexture;
uniform float uTile;
uniform vec4 uPalette[4];
uniform float uGloss;
uniform float uGlow;
uniform vec3 uEmission;
uniform float uArc;           // degrees kept; below 0: whole
uniform float uInner;         // the hole, 0..1 of the radius
uniform int uArcPlane;        // 0: the xz plane, 1: the xy plane

out vec4 fragColor;

vec3 Mask(vec4 m) {
  vec3 c = uPalette[0].rgb;
  c = mix(c, uPalette[1].rgb, m.r);
  c = mix(c, uPalette[2].rgb, m.g);
  c = mix(c, uPalette[3].rgb, m.b);
  float s = m.a * 2.0;
  return s <= 1.0 ? c * s : mix(c, vec3(1.0), s - 1.0);
}

float Coverage() {
  float coverage = 1.0;
  vec2 q = uArcPlane == 1 ? vUnit.xy : vUnit.xz;
  if (uInner > 0.0) {
    float r = length(q) * 2.0;
    coverage *= clamp((r - uInner) / max(fwidth(r), 1e-4) + 0.5, 0.0, 1.0);
  }
  if (uArc >= 0.0 && uArc < 360.0) {
    float angle = degrees(atan(q.x, q.y));
    if (angle < 0.0) angle += 360.0;
    float w = clamp(fwidth(angle), 1e-3, 4.0);
    coverage *= clamp((uArc - angle) / w + 0.5, 0.0, 1.0) * clamp(angle / w + 0.5, 0.0, 1.0);
  }
  return coverage;
}

void main() {
  float coverage = Coverage();
  if (coverage <= 0.0) discard;

  vec3 albedo = uPalette[0].rgb;
  float alpha = uPalette[0].a;
  if (uTexMode == 1) {
    vec3 an = abs(vLocalNormal);
    vec2 uv = (an.x > an.y && an.x > an.z) ? vLocal.zy : (an.y > an.z ? vLocal.xz : vLocal.xy);
    albedo = Mask(texture(uTexture, uv / uTile));
  } else if (uTexMode == 2) {
    albedo = Mask(texture(uTexture, vUv));
  } else if (uTexMode == 3) {
    vec4 t = texture(uTexture, vUv);
    albedo = albedo * (1.0 - t.a) + t.rgb;
  } else if (uTexMode == 4) {
    vec4 t = texture(uTexture, vUv);
    albedo *= t.rgb / max(t.a, 1e-3);
    alpha *= t.a;
  }

  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uEye - vWorld);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  float facing = dot(n, uKeyDirection);
  float wrap = clamp((facing + 0.4) / 1.4, 0.0, 1.0);
  float diffuse = wrap * wrap * (3.0 - 2.0 * wrap);
  vec3 h = normalize(uKeyDirection + v);
  float spec = pow(max(dot(n, h), 0.0), mix(10.0, 80.0, uGloss)) * uGloss * 0.7 * smoothstep(-0.1, 0.2, facing);
  float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.18;
  vec3 lit = albedo * (ambient + uKeyColor * diffuse) + uKeyColor * spec + rim * mix(uSkyColor, albedo, 0.4);
  lit = mix(lit, albedo * 1.05, uGlow) + uEmission;

  float haze = clamp((length(uEye - vWorld) - uHaze.x) / max(uHaze.y - uHaze.x, 1e-3), 0.0, 1.0);
  lit = mix(lit, uHazeColor, haze * haze * uHazeAmount);
  vec2 s = gl_FragCoord.xy / uViewport - 0.5;
  lit *= 1.0 - uVignette * smoothstep(0.1, 0.5, dot(s, s));

  fragColor = vec4(lit, alpha * coverage);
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
