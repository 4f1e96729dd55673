/*
 * Lists the scene components' fields through describe, converts between screen and world for
 * cameras, chooses cameras, and generates terrain heights. The camera conversions share pixel_size
 * for their aspect ratio and treat local +z as forward. Terrain is built on demand: heights()
 * fills heights_ once and sets built_, height_at reads the same grid, and describe clears the
 * flag. A Terrain field changed directly after the first build has no effect on the heights until
 * describe runs again.
 */
#include "platform/scene/scene_components.h"

#include <cmath>

#include "platform/input/input.h"

namespace nw {

void Camera::describe(Describe& d) {
  d.field("field_of_view", field_of_view).field("near_clip", near_clip).field("far_clip", far_clip);
  d.field("background", background).field("depth", depth);
}

Vec2 Camera::pixel_size() const {
  Vec2 s = input(world()).screen_size();
  // At least 1 each way, so the aspect ratio and the divisions by screen size stay defined before
  // a real size is known.
  return {std::max(1.0f, s.x), std::max(1.0f, s.y)};
}

Mat4 Camera::projection() const {
  Vec2 s = pixel_size();
  return Mat4::perspective(field_of_view, s.x / s.y, near_clip, far_clip);
}

Mat4 Camera::view() const {
  const Transform& t = transform();
  // The object's scale is left out, so scaling a camera's object does not stretch the picture.
  return Mat4::trs(t.position(), t.rotation(), Vec3::one()).inverse();
}

Ray Camera::screen_point_to_ray(Vec2 screen) const {
  Vec2 s = pixel_size();
  float aspect = s.x / s.y;
  float tan_half = std::tan(field_of_view * kDeg2Rad * 0.5f);
  // Normalised device coordinates, -1..1, y up (screen points already are).
  float nx = (screen.x / s.x) * 2.0f - 1.0f;
  float ny = (screen.y / s.y) * 2.0f - 1.0f;
  // A point on the plane one unit ahead. With a 60 degree view on 1280 x 720, the top centre (640,
  // 720) gives nx = 0, ny = 1 and local (0, 0.577, 1), which is 30 degrees up.
  Vec3 local{nx * tan_half * aspect, ny * tan_half, 1.0f};
  const Transform& t = transform();
  Vec3 dir = (t.rotation() * local).normalized();
  // Starts the ray on the near plane, not at the camera. A slanted ray travels farther to reach
  // it: at 30 degrees and near 0.3 that is 0.3 / 0.866 = 0.346. The small floor avoids dividing by
  // zero.
  Vec3 origin = t.position() + dir * (near_clip / std::max(1e-6f, dot(dir, t.forward())));
  return {origin, dir};
}

Vec3 Camera::screen_to_world_point(Vec3 screen) const {
  Vec2 s = pixel_size();
  float aspect = s.x / s.y;
  float tan_half = std::tan(field_of_view * kDeg2Rad * 0.5f);
  float nx = (screen.x / s.x) * 2.0f - 1.0f;
  float ny = (screen.y / s.y) * 2.0f - 1.0f;
  // Here z is measured along the camera's forward axis, not along the ray, so equal z values lie
  // on one flat plane. With z = 0 every screen point gives the camera's own position.
  Vec3 local{nx * tan_half * aspect * screen.z, ny * tan_half * screen.z, screen.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::world_to_screen_point(Vec3 world_point) const {
  Vec2 s = pixel_size();
  float aspect = s.x / s.y;
  float tan_half = std::tan(field_of_view * kDeg2Rad * 0.5f);
  Vec3 local = transform().rotation().inverse() * (world_point - transform().position());
  // A point level with the camera has no projection and returns zero. A point behind it still gets
  // x and y, but mirrored and with negative z, so callers must check z before using them.
  if (std::fabs(local.z) < 1e-6f) return {0, 0, 0};
  float nx = local.x / (local.z * tan_half * aspect);
  float ny = local.y / (local.z * tan_half);
  return {(nx + 1) * 0.5f * s.x, (ny + 1) * 0.5f * s.y, local.z};
}

Ref<Camera> Camera::main(World& w) {
  // The first tagged object with an enabled camera wins; depth plays no part here.
  for (GameObject* o : w.find_all_with_tag("MainCamera"))
    if (auto c = o->get_component<Camera>(); c && c->enabled()) return Ref<Camera>(c.get(), "Camera.main");
  return Ref<Camera>(nullptr, "Camera.main");
}

Camera* Camera::live(World& w) {
  Camera* best = nullptr;
  for (Camera* c : w.find_objects_of_type<Camera>())
    if (c->enabled() && (!best || c->depth >= best->depth)) best = c;
  return best;
}

void Light::describe(Describe& d) {
  d.field("kind", kind).field("color", color).field("intensity", intensity).field("range", range).field("spot_angle", spot_angle);
}

void MeshRenderer::describe(Describe& d) {
  d.field("mesh", mesh).field("mesh_scale", mesh_scale).field("mesh_offset", mesh_offset);
  d.field("color", material_.color).field("emissive", material_.emissive).field("texture", material_.texture);
  d.field("main_texture_offset", material_.main_texture_offset).field("main_texture_scale", material_.main_texture_scale);
  d.field("transparent", material_.transparent).field("static_batch", static_batch);
}

void Terrain::describe(Describe& d) {
  d.field("size_x", size_x).field("size_z", size_z).field("samples", samples).field("hill_height", hill_height);
  d.field("hill_scale", hill_scale).field("seed", seed).field("flat_areas", flat_areas).field("color", color);
  d.field("texture", texture);
  // Marks the stored heights as stale, so the next heights() call rebuilds them from the fields.
  built_ = false;
}

namespace {
// Smooth value noise: deterministic hills from a seed, no tables to ship.
float hash2(int x, int z, int seed) {
  // Unsigned arithmetic wraps by definition, so negative coordinates and seeds are fine and the
  // result repeats from run to run.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  // Keeps 16 bits and scales them to 0..1, both ends included.
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}
float smooth_noise(float x, float z, int seed) {
  // Floor, not a plain cast, keeps cells even across zero: -0.5 falls in cell -1 with fraction
  // 0.5, where a cast would give cell 0.
  int xi = static_cast<int>(std::floor(x)), zi = static_cast<int>(std::floor(z));
  float fx = x - xi, fz = z - zi;
  // Eases the blend so its slope is zero at the cell corners, which hides creases between cells:
  // 0.25 becomes 0.156 and 0.5 stays 0.5.
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  float a = hash2(xi, zi, seed), b = hash2(xi + 1, zi, seed), c = hash2(xi, zi + 1, seed), d = hash2(xi + 1, zi + 1, seed);
  float u = s(fx), v = s(fz);
  return lerp(lerp(a, b, u), lerp(c, d, u), v);
}
}  // namespace

const std::vector<float>& Terrain::heights() const {
  if (built_) return heights_;
  // Two samples per side is the least that leaves a spacing to divide by. The default 101 samples
  // over 200 give steps of 2.
  int n = std::max(2, samples);
  heights_.assign(static_cast<size_t>(n) * n, 0.0f);
  float dx = size_x / (n - 1), dz = size_z / (n - 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      float wx = x * dx, wz = z * dz;
      float h = 0;
      // The weights add up to 1, so hills lie between 0 and hill_height. The second layer is finer
      // and uses another seed so it does not repeat the first.
      if (hill_height > 0 && hill_scale > 0)
        h = hill_height * (smooth_noise(wx / hill_scale, wz / hill_scale, seed) * 0.7f +
                           smooth_noise(wx / (hill_scale * 0.35f), wz / (hill_scale * 0.35f), seed + 1) * 0.3f);
      // Clearings: blend to their height within their radius, softly at the rim.
      for (size_t i = 0; i + 3 < flat_areas.size(); i += 4) {
        // Four numbers make one clearing, and an incomplete group at the end is ignored. Clearings
        // apply in order, so where two overlap the later one works on the earlier one's result.
        float cx = flat_areas[i], cz = flat_areas[i + 1], r = flat_areas[i + 2], fh = flat_areas[i + 3];
        float dist = std::sqrt((wx - cx) * (wx - cx) + (wz - cz) * (wz - cz));
        // A radius of 10 gives a rim of 7: at distance 13.5 the ground is halfway between the
        // clearing's height and the hill.
        float rim = r * 0.5f + 2.0f;
        if (dist < r) h = fh;
        else if (dist < r + rim) h = lerp(fh, h, (dist - r) / rim);
      }
      heights_[static_cast<size_t>(z) * n + x] = h;
    }
  built_ = true;
  return heights_;
}

float Terrain::height_at(float world_x, float world_z) const {
  const auto& h = heights();
  // Must match the count used in heights(), or the index below would land on the wrong row.
  int n = std::max(2, samples);
  // Only the object's position counts; its rotation and scale are not applied.
  Vec3 o = transform().position();
  float fx = (world_x - o.x) / (size_x / (n - 1)), fz = (world_z - o.z) / (size_z / (n - 1));
  // Points outside the terrain read its edge. With 101 samples the cap is 99.9999, so xi is at
  // most 99 and xi + 1 stays on the last sample.
  fx = std::clamp(fx, 0.0f, static_cast<float>(n - 1) - 1e-4f);
  fz = std::clamp(fz, 0.0f, static_cast<float>(n - 1) - 1e-4f);
  int xi = static_cast<int>(fx), zi = static_cast<int>(fz);
  float u = fx - xi, v = fz - zi;
  auto at = [&](int x, int z) { return h[static_cast<size_t>(z) * n + x]; };
  return o.y + lerp(lerp(at(xi, zi), at(xi + 1, zi), u), lerp(at(xi, zi + 1), at(xi + 1, zi + 1), u), v);
}

void register_scene_types(TypeRegistry& r) {
  r.add<Camera>();
  r.add<Light>();
  r.add<MeshRenderer>();
  r.add<Terrain>();
}

}  // namespace nw
