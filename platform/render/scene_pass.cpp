// The 3D pass: cull, sort, batch items that share mesh and material into
// instanced draws, light them, fog them; then resolve and the gamma step.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/render/color_space.h"
#include "platform/render/renderer_impl.h"
#include "platform/render/transform_math.h"

namespace nw::gfx {
namespace {

// A point p is inside when dot(n, p) + d >= 0. frustum_planes makes n unit length, so that sum is
// a distance in world units.
struct Plane {
  Vec3 n;
  float d;
};

// The six planes of the view volume, from the combined matrix (inward normals).
void frustum_planes(const Mat4& m, Plane out[6]) {
  auto row = [&](int r) { return Vec4{m.at(r, 0), m.at(r, 1), m.at(r, 2), m.at(r, 3)}; };
  Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // Clip space keeps -w <= x <= w, and each clip coordinate is a matrix row times (x, y, z, 1). So
  // -w <= x becomes (r3 + r0) . p >= 0 and x <= w becomes (r3 - r0) . p >= 0; y and z follow the
  // same way.
  Vec4 p[6] = {{r3.x + r0.x, r3.y + r0.y, r3.z + r0.z, r3.w + r0.w}, {r3.x - r0.x, r3.y - r0.y, r3.z - r0.z, r3.w - r0.w},
               {r3.x + r1.x, r3.y + r1.y, r3.z + r1.z, r3.w + r1.w}, {r3.x - r1.x, r3.y - r1.y, r3.z - r1.z, r3.w - r1.w},
               {r3.x + r2.x, r3.y + r2.y, r3.z + r2.z, r3.w + r2.w}, {r3.x - r2.x, r3.y - r2.y, r3.z - r2.z, r3.w - r2.w}};
  for (int i = 0; i < 6; ++i) {
    Vec3 n{p[i].x, p[i].y, p[i].z};
    float len = n.length();
    // Dividing d by the same length keeps the plane in place and lets sphere_visible compare the
    // result with a radius.
    out[i] = {n / len, p[i].w / len};
  }
}

// Conservative: a sphere is rejected only when it lies wholly behind one plane, so one near a
// corner may pass while out of sight. At a signed distance of -3, radius 2 is rejected and radius
// 4 is kept.
bool sphere_visible(const Plane planes[6], Vec3 c, float r) {
  for (int i = 0; i < 6; ++i)
    if (dot(planes[i].n, c) + planes[i].d < -r) return false;
  return true;
}

bool same_batch(const DrawItem& a, const DrawItem& b) { return a.mesh == b.mesh && a.material == b.material; }

// Picks only the bucket; same_batch has the final say. A collision therefore costs a longer walk
// and never merges different materials, and equal items that hashed apart would merely take an
// extra draw.
size_t hash_batch(const DrawItem& it) {
  const Material& m = it.material;
  size_t h = std::hash<uint32_t>()(it.mesh.id);
  auto mix = [&h](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    h ^= bits + 0x9e3779b9 + (h << 6) + (h >> 2);
  };
  mix(m.color.r); mix(m.color.g); mix(m.color.b); mix(m.color.a);
  mix(m.emissive.r); mix(m.emissive.g); mix(m.emissive.b);
  mix(m.main_texture_offset.x); mix(m.main_texture_offset.y);
  mix(m.main_texture_scale.x); mix(m.main_texture_scale.y);
  h ^= std::hash<uint32_t>()(m.texture.id) + (m.alpha_blend ? 17 : 0) + (m.double_sided ? 31 : 0);
  return h;
}

}  // namespace

// Adds to the counters in stats without zeroing them, so they must be reset before each frame.
// Depth test, blending and culling are off again on return, which draw_post relies on.
void Renderer::Impl::draw_scene(const FrameDesc& frame, Rect vp) {
  const CameraDesc& cam = frame.camera;
  RenderTargets& t = targets;
  glBindFramebuffer(GL_FRAMEBUFFER, t.scene_fbo);
  glViewport(0, 0, t.scene_size.width, t.scene_size.height);
  // The viewport arrives in picture pixels but the scene target may be smaller. With a picture
  // 1920 wide and a scene 960 wide, sx is 0.5 and a viewport at x 100, width 800 becomes x 50,
  // width 400.
  float sx = float(t.scene_size.width) / float(std::max(1, t.size.width));
  float sy = float(t.scene_size.height) / float(std::max(1, t.size.height));
  vp = Rect{vp.x * sx, vp.y * sy, vp.width * sx, vp.height * sy};
  // glClear obeys both the scissor and the depth mask, so leftovers of either would leave part of
  // the target uncleared. This first clear also blackens whatever lies outside the camera's
  // viewport.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  GLint vx = GLint(std::floor(vp.x)), vy = GLint(std::floor(vp.y));
  GLsizei vw = GLsizei(std::lround(vp.width)), vh = GLsizei(std::lround(vp.height));
  glViewport(vx, vy, vw, vh);
  // The viewport does not limit glClear, the scissor does; it confines the camera's clear colour
  // to its own rectangle.
  glScissor(vx, vy, vw, vh);
  glEnable(GL_SCISSOR_TEST);
  // The target holds linear light, so the colour is converted here and draw_post encodes it back.
  Color clear = to_linear(cam.clear_color);
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);

  Mat4 view = view_matrix(cam.position, cam.rotation);
  float aspect = vh > 0 ? float(vw) / float(vh) : 1.0f;
  // Keeps near above zero and far beyond near, so the projection never gets an empty depth range.
  // Near 0.1 with far 0 gives a far plane of 0.1001.
  float near_plane = std::max(cam.near_plane, 1e-4f);
  float far_plane = std::max(cam.far_plane, near_plane * 1.001f);
  Mat4 view_proj = multiply(perspective_matrix(cam.fov_y, aspect, near_plane, far_plane), view);
  Plane planes[6];
  frustum_planes(view_proj, planes);
  Vec3 forward = rotate(cam.rotation, Vec3::forward());

  // Cull and sort: opaque near to far (less shading hidden behind), blended far to near.
  opaque.clear();
  transparent.clear();
  for (int i = 0; i < int(frame.items.size()); ++i) {
    const DrawItem& it = frame.items[i];
    // A material without a texture is fine and draws white later; one whose texture has been
    // destroyed drops the item. The draw loop dereferences the mesh without a check because of
    // this test.
    const GpuMesh* m = meshes.get(it.mesh.id);
    if (!m || (it.material.texture.valid() && !textures.get(it.material.texture.id))) {
      ++stats.stale_handles;
      continue;
    }
    Vec3 c = transform_point(it.world, m->bounds_centre);
    // The largest axis scale keeps the sphere around a mesh that is stretched unevenly: radius 1
    // scaled by 1, 3 and 2 is tested as 3.
    float r = m->bounds_radius * max_axis_scale(it.world);
    if (!sphere_visible(planes, c, r)) {
      ++stats.culled;
      continue;
    }
    // Measured along the view direction to the centre of the bounds, not as a straight-line
    // distance.
    float depth = dot(c - cam.position, forward);
    (it.material.alpha_blend ? transparent : opaque).push_back({i, depth});
  }
  std::sort(opaque.begin(), opaque.end(), [](const ItemRef& a, const ItemRef& b) { return a.depth < b.depth; });
  std::sort(transparent.begin(), transparent.end(), [](const ItemRef& a, const ItemRef& b) { return a.depth > b.depth; });

  // Opaque batches: every item joins the first batch of its mesh and
  // material, so the order of batches follows their nearest member.
  batches.clear();
  batch_of.resize(opaque.size());
  batch_by_hash.clear();
  for (size_t k = 0; k < opaque.size(); ++k) {
    const DrawItem& it = frame.items[opaque[k].index];
    // The map holds the newest batch for each hash, and next_same_hash links back to older ones
    // until -1.
    size_t h = hash_batch(it);
    auto head = batch_by_hash.find(h);
    int b = head == batch_by_hash.end() ? -1 : head->second;
    while (b >= 0 && !same_batch(frame.items[batches[b].first_item], it)) b = batches[b].next_same_hash;
    if (b < 0) {
      b = int(batches.size());
      // The new batch becomes the head of its chain. Its count starts at 0 because the shared
      // increment below counts this item too.
      batches.push_back({opaque[k].index, 0, 0, head == batch_by_hash.end() ? -1 : head->second});
      batch_by_hash[h] = b;
    }
    ++batches[b].count;
    batch_of[k] = b;
  }
  // Instances laid out batch by batch, near to far within each.
  size_t opaque_batches = batches.size();
  // A running sum: batches of 3, 1 and 2 items start at instances 0, 3 and 4.
  size_t start = 0;
  for (Batch& b : batches) {
    b.first_instance = start;
    start += size_t(b.count);
  }
  order.resize(opaque.size());
  cursor.resize(batches.size());
  for (size_t b = 0; b < batches.size(); ++b) cursor[b] = batches[b].first_instance;
  // Items are visited near to far and each takes the next free slot of its batch, so that order
  // survives. With batch_of 0, 1, 0 the slots filled are 0, 2, 1.
  for (size_t k = 0; k < opaque.size(); ++k) order[cursor[batch_of[k]]++] = opaque[k].index;
  // Blended runs: neighbours in the far-to-near order that can share a draw.
  for (const ItemRef& ref : transparent) {
    // Only the last batch may grow, since joining an earlier one would break the far-to-near
    // order: A, A, B, A takes three draws. The size test stops the first blended item from joining
    // an opaque batch.
    if (batches.size() > opaque_batches && same_batch(frame.items[batches.back().first_item], frame.items[ref.index])) {
      ++batches.back().count;
    } else {
      batches.push_back({ref.index, 1, order.size(), -1});
    }
    order.push_back(ref.index);
  }

  // One upload of every instance matrix for the frame.
  instance_data.resize(order.size() * 16);
  for (size_t k = 0; k < order.size(); ++k) std::memcpy(&instance_data[k * 16], frame.items[order[k]].world.m, 16 * sizeof(float));
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
  size_t bytes = instance_data.size() * sizeof(float);
  if (bytes > instance_capacity) {
    // At least doubles, so a slowly growing scene seldom enlarges the buffer. A matrix is 64
    // bytes: going from 10 items (640) to 11 (704) reserves 1280.
    instance_capacity = std::max(bytes, instance_capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instance_capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instance_data.data());

  // Frame-wide uniforms: camera, lights, fog.
  glUseProgram(scene.id);
  glUniformMatrix4fv(scene.view_proj, 1, GL_FALSE, view_proj.m);
  glUniform3f(scene.camera_pos, cam.position.x, cam.position.y, cam.position.z);
  Color amb = to_linear(frame.ambient);
  glUniform3f(scene.ambient, amb.r, amb.g, amb.b);
  // The description gives the way the light travels; the shader wants the direction toward the
  // moon.
  Vec3 to_moon = -frame.moon.direction.normalized();
  glUniform3f(scene.moon_dir, to_moon.x, to_moon.y, to_moon.z);
  Color moon = to_linear(frame.moon.color);
  float mi = std::max(frame.moon.intensity, 0.0f);
  glUniform3f(scene.moon_color, moon.r * mi, moon.g * mi, moon.b * mi);
  if (frame.flashlight && frame.flashlight->range > 0) {
    const SpotLight& s = *frame.flashlight;
    Vec3 d = s.direction.normalized();
    Color c = to_linear(s.color);
    // The angle is the full cone in degrees. 60 gives a half angle of 30, so the cosines sent are
    // about 0.866 for the outer edge and 0.924 for the inner. The lower clamp keeps the two apart,
    // as smoothstep needs.
    float half = std::clamp(s.angle, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    glUniform1i(scene.spot_on, 1);
    glUniform3f(scene.spot_pos, s.position.x, s.position.y, s.position.z);
    glUniform3f(scene.spot_dir, d.x, d.y, d.z);
    glUniform3f(scene.spot_color, c.r * s.intensity, c.g * s.intensity, c.b * s.intensity);
    // The soft edge is the outer quarter of the cone.
    glUniform3f(scene.spot_params, std::cos(half), std::cos(half * 0.75f), 1.0f / s.range);
  } else {
    glUniform1i(scene.spot_on, 0);
  }
  // Point lights: those that can reach the view, nearest first, at most 8.
  light_candidates.clear();
  auto& lights = light_candidates;
  for (const PointLight& p : frame.point_lights) {
    // Unlit entries are passed over without counting as dropped; this also keeps the 1 / range
    // below finite.
    if (p.range <= 0 || p.intensity <= 0) continue;
    if (!sphere_visible(planes, p.position, p.range)) {
      ++stats.point_lights_dropped;
      continue;
    }
    // Scores by distance to the edge of the light's reach, negative when the camera is inside it.
    // A light 25 away with range 20 scores 5 and beats one 10 away with range 2, which scores 8.
    lights.push_back({&p, distance(p.position, cam.position) - p.range});
  }
  std::sort(lights.begin(), lights.end(), [](const LightCandidate& a, const LightCandidate& b) { return a.score < b.score; });
  int used = std::min<int>(int(lights.size()), FrameDesc::kMaxPointLights);
  stats.point_lights = used;
  stats.point_lights_dropped += int(lights.size()) - used;
  // Whole arrays are uploaded whatever the count, so unused slots are zeroed. The limit must agree
  // with the array sizes and loop bound in kSceneFragment.
  float pos[4 * FrameDesc::kMaxPointLights] = {};
  float col[3 * FrameDesc::kMaxPointLights] = {};
  for (int i = 0; i < used; ++i) {
    const PointLight& p = *lights[i].light;
    Color c = to_linear(p.color);
    pos[i * 4 + 0] = p.position.x; pos[i * 4 + 1] = p.position.y; pos[i * 4 + 2] = p.position.z;
    pos[i * 4 + 3] = 1.0f / p.range;
    col[i * 3 + 0] = c.r * p.intensity; col[i * 3 + 1] = c.g * p.intensity; col[i * 3 + 2] = c.b * p.intensity;
  }
  glUniform1i(scene.point_count, used);
  glUniform4fv(scene.point_pos, FrameDesc::kMaxPointLights, pos);
  glUniform3fv(scene.point_color, FrameDesc::kMaxPointLights, col);
  Color fog = to_linear(frame.fog.color);
  glUniform4f(scene.fog, fog.r, fog.g, fog.b, frame.fog.enabled ? std::max(frame.fog.density, 0.0f) : 0.0f);
  glUniform1i(scene.texture, 0);
  glActiveTexture(GL_TEXTURE0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Triangles that run clockwise on screen are the fronts. This decides what culling removes and
  // also gl_FrontFacing, by which the shader flips normals of double-sided materials.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);

  for (size_t b = 0; b < batches.size(); ++b) {
    const Batch& batch = batches[b];
    const DrawItem& first = frame.items[batch.first_item];
    const Material& m = first.material;
    const GpuMesh& mesh = *meshes.get(first.mesh.id);
    // True once, at the first blended batch. Blended items are still hidden by opaque ones, but
    // write no depth so that they cannot hide each other.
    if (b == opaque_batches) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    if (m.double_sided) glDisable(GL_CULL_FACE);
    else glEnable(GL_CULL_FACE);
    Color c = to_linear(m.color);
    Color e = to_linear(m.emissive);
    // Alpha is coverage, not light, so it skips the linear conversion.
    glUniform4f(scene.color, c.r, c.g, c.b, m.color.a);
    glUniform3f(scene.emissive, e.r, e.g, e.b);
    glUniform4f(scene.uv_transform, m.main_texture_scale.x, m.main_texture_scale.y, m.main_texture_offset.x, m.main_texture_offset.y);
    glUniform1i(scene.double_sided, m.double_sided ? 1 : 0);
    const GpuTexture* tex = textures.get(m.texture.id);
    glBindTexture(GL_TEXTURE_2D, tex ? tex->id : white_texture);

    glBindVertexArray(mesh.vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this must come
    // first. The pointers are set again for each batch because the byte offset stands in for a
    // base instance: first_instance 3, column 2 gives (48 + 8) * 4 = 224. Attributes 4 to 7 are
    // a_model0 to a_model3.
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
    for (GLuint col_i = 0; col_i < 4; ++col_i)
      glVertexAttribPointer(4 + col_i, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                            reinterpret_cast<void*>((batch.first_instance * 16 + col_i * 4) * sizeof(float)));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_INT, nullptr, batch.count);
    ++stats.scene_draw_calls;
    stats.instances += batch.count;
    stats.triangles += int64_t(mesh.index_count / 3) * batch.count;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);

  // When both names are the same framebuffer, the scene is already in resolve_tex. Otherwise the
  // blit averages the samples; a multisample resolve needs equal rectangles, so any scaling is
  // left to draw_post.
  if (t.scene_fbo != t.resolve_fbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.scene_fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolve_fbo);
    glBlitFramebuffer(0, 0, t.scene_size.width, t.scene_size.height, 0, 0, t.scene_size.width, t.scene_size.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
}

// Runs after draw_scene and reads its resolved picture. Viewport and source may differ in size, so
// texture filtering scales the scene up here.
void Renderer::Impl::draw_post(const FrameDesc& frame) {
  glBindFramebuffer(GL_FRAMEBUFFER, targets.output_fbo);
  glViewport(0, 0, targets.size.width, targets.size.height);
  glUseProgram(post.id);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, targets.resolve_tex);
  glUniform1i(post.scene, 0);
  // One texel of the scene, not of the picture, because the edge smoothing steps through the
  // source texture.
  glUniform2f(post.texel, 1.0f / targets.scene_size.width, 1.0f / targets.scene_size.height);
  glUniform3f(post.params, std::max(frame.post.exposure, 0.0f), std::clamp(frame.post.vignette, 0.0f, 1.0f), fxaa ? 1.0f : 0.0f);
  // A core profile context refuses to draw without a vertex array bound, even though the shader
  // reads no attributes.
  glBindVertexArray(empty_vao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
}

}  // namespace nw::gfx
