// The renderer's insides, shared by its passes. Not part of the interface.
#pragma once

#include <map>
#include <unordered_map>
#include <vector>

#include "platform/render/gl_api.h"
#include "platform/render/handle_pool.h"
#include "platform/render/renderer.h"

namespace nw::gfx {

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
  Vec3 bounds_centre;  // local space
  float bounds_radius = 0;
};

struct GpuTexture {
  GLuint id = 0;
  Size size;
};

// The framebuffers one frame passes through: multisampled scene, its resolved
// linear copy, and the 8-bit sRGB picture that the interface is drawn on.
struct RenderTargets {
  Size size;        // the picture: interface and output
  Size scene_size;  // the 3D pass, at the render scale
  int samples = 0;
  GLenum scene_format = GL_RGBA16F;
  GLuint scene_fbo = 0, scene_color_rb = 0, scene_depth_rb = 0;
  GLuint resolve_fbo = 0, resolve_tex = 0;
  GLuint output_fbo = 0, output_tex = 0;
};

struct SceneProgram {
  GLuint id = 0;
  GLint view_proj, uv_transform, texture, color, emissive, double_sided, camera_pos, ambient, moon_dir, moon_color,
      spot_on, spot_pos, spot_dir, spot_color, spot_params, point_count, point_pos, point_color, fog;
};

struct PostProgram {
  GLuint id = 0;
  GLint scene, texel, params;
};

struct UiProgram {
  GLuint id = 0;
  GLint scale, texture, coverage;
};

struct Renderer::Impl {
  Window* window = nullptr;
  GraphicsApi api = GraphicsApi::Gl33;
  int requested_samples = 4;
  bool fxaa = false;  // edge smoothing in the gamma step instead of multisampling
  std::string gl_renderer;
  int max_samples = 0;
  float anisotropy = 1;  // for mipmapped textures

  HandlePool<GpuMesh> meshes;
  HandlePool<GpuTexture> textures;
  std::vector<std::unique_ptr<Font>> fonts;  // [0] is the default
  std::map<std::pair<size_t, int>, GLuint> glyph_textures;  // (font index, baked size)
  GLuint white_texture = 0;

  RenderTargets targets;
  SceneProgram scene;
  PostProgram post;
  UiProgram ui;
  GLuint empty_vao = 0;
  GLuint instance_vbo = 0;
  size_t instance_capacity = 0;  // bytes
  GLuint ui_vao = 0, ui_vbo = 0;
  size_t ui_capacity = 0;  // bytes

  RenderStats stats;
  std::string last_error;

  // Per-frame scratch, kept to avoid allocating every frame.
  struct ItemRef { int index; float depth; };
  struct Batch {
    int first_item;         // the item whose mesh and material the batch draws
    int count;
    size_t first_instance;  // into the frame's instance matrices
    int next_same_hash;     // the next batch whose key hashes alike, or -1
  };
  struct LightCandidate { const PointLight* light; float score; };
  std::vector<ItemRef> opaque, transparent;
  std::vector<Batch> batches;
  std::vector<int> batch_of;      // per opaque item
  std::vector<size_t> cursor;     // per batch, while laying out instances
  std::vector<int> order;         // item indices in instance order
  std::unordered_map<size_t, int> batch_by_hash;
  std::vector<LightCandidate> light_candidates;
  std::vector<float> instance_data;
  std::vector<float> ui_vertices;

  ~Impl();
  Status init(Window& w, const RendererOptions& options);
  Status resize_targets(Size size);
  float render_scale = 1;
  void release_targets();
  void draw_scene(const FrameDesc& frame, Rect viewport);
  void draw_post(const FrameDesc& frame);
  void draw_ui(const FrameDesc& frame);
  GLuint glyph_texture(size_t font_index, const GlyphAtlas& atlas);
  const GpuTexture* texture(TextureHandle h) const { return textures.get(h.id); }
};

}  // namespace nw::gfx
