// Everything one frame shows, as plain data. The scene walker fills this from
// the game objects; the renderer only reads it.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/font.h"
#include "platform/render/material.h"
#include "platform/render/types.h"

namespace nw::gfx {

struct CameraDesc {
  Vec3 position;
  Quat rotation;  // looks along its rotated +z
  float fov_y = 60;  // degrees, vertical
  float near_plane = 0.3f;
  float far_plane = 1000;
  Rect viewport;  // pixels from the bottom-left; empty = the whole target
  Color clear_color{0.02f, 0.03f, 0.05f, 1};  // sRGB
};

// The moon: light that travels along `direction`.
struct DirectionalLight {
  Vec3 direction{0.3f, -0.8f, 0.5f};
  Color color{0.55f, 0.65f, 1.0f, 1};  // sRGB
  float intensity = 0.25f;
};

// The flashlight.
struct SpotLight {
  Vec3 position;
  Vec3 direction{0, 0, 1};
  float angle = 50;  // full cone, degrees
  float range = 20;
  Color color{1.0f, 0.9f, 0.7f, 1};  // sRGB
  float intensity = 1.5f;
};

struct PointLight {
  Vec3 position;
  float range = 10;
  Color color{1.0f, 0.75f, 0.45f, 1};  // sRGB
  float intensity = 1;
};

// Exponential fog: a surface at distance d keeps exp(-density * d) of its own colour.
struct FogDesc {
  bool enabled = false;
  Color color{0.03f, 0.04f, 0.06f, 1};  // sRGB
  float density = 0.05f;
};

struct DrawItem {
  MeshHandle mesh;
  Mat4 world;
  Material material;
};

// Interface pieces, in screen pixels with the origin at the bottom-left, y up.
struct UiImage {
  Rect rect;
  Color color{1, 1, 1, 1};  // sRGB with alpha; multiplies the texture
  TextureHandle texture;     // none = a plain coloured rectangle
  Rect uv{0, 0, 1, 1};       // part of the texture shown; (0,0) is its bottom-left
};

struct UiText {
  std::string text;  // UTF-8; "\n" breaks a line
  float font_size = 24;  // pixels per em
  Rect rect;
  HAlign h_align = HAlign::Left;
  VAlign v_align = VAlign::Top;
  bool wrap = false;
  Color color{1, 1, 1, 1};
  FontHandle font;  // none = the renderer's default font
};

using UiItem = std::variant<UiImage, UiText>;

// Colour grading after the 3D pass, before the interface.
struct PostDesc {
  float exposure = 1;
  float vignette = 0;  // 0 none, 1 strong darkening toward the corners
};

struct FrameDesc {
  static constexpr int kMaxPointLights = 8;

  CameraDesc camera;
  DirectionalLight moon;
  Color ambient{0.05f, 0.06f, 0.09f, 1};  // sRGB
  std::optional<SpotLight> flashlight;
  std::vector<PointLight> point_lights;  // the kMaxPointLights nearest the view are used
  FogDesc fog;
  PostDesc post;
  std::vector<DrawItem> items;
  std::vector<UiItem> ui;  // drawn in order, after the 3D pass
};

}  // namespace nw::gfx
