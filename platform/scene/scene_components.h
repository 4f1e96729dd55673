// What the renderer draws, kept as plain components so that the whole game,
// cameras included, runs headless: cameras, lights, mesh renderers, terrain.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/scene/picture.h"

namespace nw {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 point(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
  NW_TYPE(Camera, Component)
  float field_of_view = 60.0f;  // vertical, degrees
  float near_clip = 0.3f;
  float far_clip = 1000.0f;
  Color background{0.01f, 0.012f, 0.02f, 1};
  int depth = 0;  // the live camera is the enabled one with the highest depth
  void describe(Describe& d) override;

  // Screen points in pixels, origin at the bottom-left; the screen size is the input's.
  Ray screen_point_to_ray(Vec2 screen) const;
  // A screen point (x, y in pixels, z = distance from the camera) to the world.
  Vec3 screen_to_world_point(Vec3 screen) const;
  // A world point to (x, y pixels, z = depth in front of the camera).
  Vec3 world_to_screen_point(Vec3 world) const;
  Vec2 pixel_size() const;
  Mat4 projection() const;
  Mat4 view() const;

  // The camera tagged "MainCamera" (the first active one), or empty.
  static Ref<Camera> main(World& w);
  // The camera that renders: the active, enabled camera with the highest depth.
  static Camera* live(World& w);
};

enum class LightKind { Directional = 0, Point = 1, Spot = 2 };

class Light : public Component {
  NW_TYPE(Light, Component)
  LightKind kind = LightKind::Point;
  Color color{1, 0.85f, 0.6f, 1};
  float intensity = 1.0f;
  float range = 10.0f;
  float spot_angle = 40.0f;  // full cone angle, degrees
  void describe(Describe& d) override;
};

// Surface look of one renderer. Every renderer owns its copy, so scripts can
// change one (a scrolling water texture) without touching the others.
struct Material {
  Color color{1, 1, 1, 1};
  Color emissive{0, 0, 0, 1};
  Asset<Picture> texture;
  Vec2 main_texture_offset;
  Vec2 main_texture_scale{1, 1};
  bool transparent = false;
};

class MeshRenderer : public Component {
  NW_TYPE(MeshRenderer, Component)
  // "box", "plane", "cylinder", "cone", "sphere", "quad", or a glTF file under assets/.
  std::string mesh = "box";
  Vec3 mesh_scale{1, 1, 1};   // applied before the object's transform
  Vec3 mesh_offset{0, 0, 0};
  Material material_;
  bool static_batch = true;   // never moves: may be merged with its neighbours
  void describe(Describe& d) override;

  Material& material() { return material_; }
  const Material& material() const { return material_; }
};

// A height-field ground. The same samples feed the collider and the renderer.
// Heights are generated from the fields (rolling hills, flattened where the
// scene lists clearings) so that scenes stay small text files.
class Terrain : public Component {
  NW_TYPE(Terrain, Component)
  float size_x = 200, size_z = 200;
  int samples = 101;              // per side
  float hill_height = 3.0f;       // amplitude of the rolling hills
  float hill_scale = 40.0f;       // metres per hill
  int seed = 7;
  std::vector<float> flat_areas;  // x, z, radius, height per clearing
  Color color{0.16f, 0.2f, 0.12f, 1};
  Asset<Picture> texture;
  void describe(Describe& d) override;

  // Heights, row by row along z, sample (0,0) at the object's position.
  const std::vector<float>& heights() const;
  float height_at(float world_x, float world_z) const;

 private:
  mutable std::vector<float> heights_;
  mutable bool built_ = false;
};

void register_scene_types(TypeRegistry& r);

}  // namespace nw
