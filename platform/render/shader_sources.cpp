/*
 * Holds the GLSL bodies for the scene, the gamma step and the interface, in the order a frame uses
 * them. The scene stage writes linear light, the post stage encodes it to sRGB, and the interface
 * is blended over that. The bodies carry no #version line because build_program adds one.
 * Attribute locations, array sizes and the packing of vec3 and vec4 uniforms must match what the
 * drawing code uploads.
 */
#include "platform/render/shader_sources.h"

namespace nw::gfx::shaders {

// The model matrix arrives per instance as four columns, at locations 4 to 7. Cofactors need no
// division, so an axis scaled to zero does no harm. For a scale of (2, 1, 1) they are (1, 2, 2) on
// the diagonal: a normal (1, 1, 0) becomes (1, 2, 0), leaning away from the stretched axis as it
// should.
const char* const kSceneVertex = R"GLSL(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 4) in vec4 a_model0;
layout(location = 5) in vec4 a_model1;
layout(location = 6) in vec4 a_model2;
layout(location = 7) in vec4 a_model3;

uniform mat4 u_view_proj;
uniform vec4 u_uv_transform;  // scale in xy, offset in zw

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;

void main() {
  mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
  vec4 world = model * vec4(a_position, 1.0);
  // Cofactors are the inverse transpose up to a scale, which the fragment
  // stage normalises away; the sign keeps mirrored props lit on the outside.
  mat3 m = mat3(model);
  mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
  float det = dot(m[0], cof[0]);
  v_normal = cof * a_normal * (det < 0.0 ? -1.0 : 1.0);
  v_world = world.xyz;
  v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
  gl_Position = u_view_proj * world;
}
)GLSL";

// Texture colours are decoded to linear here, while the colour uniforms arrive linear already.
// falloff gives 1 at the lamp, about 0.12 at half the range and 0 at the range, so a light culled
// by its range leaves no visible edge. The max(d, 1e-4) guards a point exactly at the lamp.
// Emissive light is added after shading but still fades into fog: density 0.1 at 10 units keeps
// about 37 percent.
const char* const kSceneFragment = R"GLSL(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;

uniform sampler2D u_texture;
uniform vec4 u_color;      // linear
uniform vec3 u_emissive;   // linear
uniform int u_double_sided;

uniform vec3 u_camera_pos;
uniform vec3 u_ambient;
uniform vec3 u_moon_dir;   // toward the moon
uniform vec3 u_moon_color; // times intensity
uniform int u_spot_on;
uniform vec3 u_spot_pos;
uniform vec3 u_spot_dir;
uniform vec3 u_spot_color;
uniform vec3 u_spot_params;  // cos of the outer edge, cos of the inner edge, 1 / range
uniform int u_point_count;
uniform vec4 u_point_pos[8];   // xyz, 1 / range
uniform vec3 u_point_color[8];
uniform vec4 u_fog;  // linear colour, density (0 = off)

layout(location = 0) out vec4 o_color;

vec3 to_linear(vec3 c) {
  return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

// Bright near the lamp, fading smoothly to exactly nothing at its range.
float falloff(float d, float inv_range) {
  float x = d * inv_range;
  float x2 = x * x;
  float w = clamp(1.0 - x2 * x2, 0.0, 1.0);
  return w * w / (1.0 + 25.0 * x2);
}

void main() {
  vec4 tex = texture(u_texture, v_uv);
  vec3 albedo = to_linear(tex.rgb) * u_color.rgb;
  float alpha = tex.a * u_color.a;
  vec3 n = normalize(v_normal);
  if (u_double_sided != 0 && !gl_FrontFacing) n = -n;

  vec3 light = u_ambient + u_moon_color * max(dot(n, u_moon_dir), 0.0);
  if (u_spot_on != 0) {
    vec3 l = u_spot_pos - v_world;
    float d = length(l);
    l /= max(d, 1e-4);
    float cone = smoothstep(u_spot_params.x, u_spot_params.y, dot(-l, u_spot_dir));
    light += u_spot_color * (max(dot(n, l), 0.0) * falloff(d, u_spot_params.z) * cone * cone);
  }
  for (int i = 0; i < 8; ++i) {
    if (i >= u_point_count) break;
    vec3 l = u_point_pos[i].xyz - v_world;
    float d = length(l);
    l /= max(d, 1e-4);
    light += u_point_color[i] * (max(dot(n, l), 0.0) * falloff(d, u_point_pos[i].w));
  }

  vec3 color = albedo * light + u_emissive;
  if (u_fog.w > 0.0) {
    float keep = exp(-u_fog.w * distance(v_world, u_camera_pos));
    color = mix(u_fog.rgb, color, keep);
  }
  o_color = vec4(color, alpha);
}
)GLSL";

// Vertices 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), hence corners (-1, -1), (3, -1) and (-1,
// 3). Clipping leaves the full screen, over which v_uv runs from 0 to 1.
const char* const kPostVertex = R"GLSL(
out vec2 v_uv;
void main() {
  // One triangle that covers the screen, no vertex buffer needed.
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  v_uv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

// Exposure is applied on every read, so the edge test sees the brightness that will be shown. With
// l_max 0.8, a contrast under 0.1 counts as flat. The wider blur b is used unless its brightness
// leaves the local range, a sign that it reached past the edge; then a is kept. At a corner dot(d,
// d) is 0.5, so a vignette of 0.3 leaves 0.7 of the light. Noise comes after the encoding because
// its size is one 8-bit step.
const char* const kPostFragment = R"GLSL(
in vec2 v_uv;
uniform sampler2D u_scene;  // linear light, filtered so half-texel reads blend neighbours
uniform vec2 u_texel;       // 1 / target size
uniform vec3 u_params;      // exposure, vignette, edge smoothing on (1) or off (0)
layout(location = 0) out vec4 o_color;

vec3 to_srgb(vec3 c) {
  c = clamp(c, 0.0, 1.0);
  return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(0.0031308, c));
}

vec3 scene_at(vec2 uv) { return texture(u_scene, uv).rgb * u_params.x; }
// Perceived brightness; the square root stands in for the gamma curve.
float luma(vec3 c) { return sqrt(dot(c, vec3(0.299, 0.587, 0.114))); }

// Edge smoothing after the fashion of FXAA: find the local edge direction from
// four diagonal neighbours and blur along it, never across it.
vec3 smoothed(vec2 uv) {
  vec3 m = scene_at(uv);
  float l_nw = luma(scene_at(uv + vec2(-0.5, -0.5) * u_texel));
  float l_ne = luma(scene_at(uv + vec2(0.5, -0.5) * u_texel));
  float l_sw = luma(scene_at(uv + vec2(-0.5, 0.5) * u_texel));
  float l_se = luma(scene_at(uv + vec2(0.5, 0.5) * u_texel));
  float l_m = luma(m);
  float l_min = min(l_m, min(min(l_nw, l_ne), min(l_sw, l_se)));
  float l_max = max(l_m, max(max(l_nw, l_ne), max(l_sw, l_se)));
  if (l_max - l_min < max(0.03, l_max * 0.125)) return m;  // flat enough: leave it sharp
  vec2 dir = vec2(-((l_nw + l_ne) - (l_sw + l_se)), (l_nw + l_sw) - (l_ne + l_se));
  float reduce = max((l_nw + l_ne + l_sw + l_se) * (0.25 / 8.0), 1.0 / 128.0);
  float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
  dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
  vec3 a = 0.5 * (scene_at(uv + dir * (1.0 / 3.0 - 0.5)) + scene_at(uv + dir * (2.0 / 3.0 - 0.5)));
  vec3 b = a * 0.5 + 0.25 * (scene_at(uv - dir * 0.5) + scene_at(uv + dir * 0.5));
  float l_b = luma(b);
  return (l_b < l_min || l_b > l_max) ? a : b;
}

void main() {
  vec3 c = u_params.z > 0.5 ? smoothed(v_uv) : scene_at(v_uv);
  vec2 d = v_uv - 0.5;
  c *= clamp(1.0 - u_params.y * dot(d, d) * 2.0, 0.0, 1.0);
  vec3 s = to_srgb(c);
  // Half a step of noise hides the banding that dark fog gradients show in 8 bits.
  float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  s += (noise - 0.5) / 255.0;
  o_color = vec4(s, 1.0);
}
)GLSL";

// With a target 1920 wide, u_scale.x is 2 / 1920: pixel 0 lands on -1, 960 on 0 and 1920 on 1.
// Pixel (0, 0) is the bottom left corner.
const char* const kUiVertex = R"GLSL(
layout(location = 0) in vec2 a_position;  // pixels, y up
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_scale;  // 2 / target size
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position * u_scale - 1.0, 0.0, 1.0);
}
)GLSL";

// For glyphs the red channel becomes alpha over white, so text takes its colour from the vertices
// alone. Nothing is converted to linear, since this pass draws on the already encoded picture.
const char* const kUiFragment = R"GLSL(
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform int u_coverage;  // the texture is a glyph atlas: red is coverage
layout(location = 0) out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (u_coverage != 0) t = vec4(1.0, 1.0, 1.0, t.r);
  o_color = t * v_color;
}
)GLSL";

}  // namespace nw::gfx::shaders
