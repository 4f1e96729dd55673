// The renderer: uploads meshes, textures and fonts, and draws one FrameDesc
// per frame: a lit, fogged, anti-aliased 3D pass in linear light, a gamma step,
// then the interface on top in screen pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/font.h"
#include "platform/render/frame_desc.h"
#include "platform/render/image.h"
#include "platform/render/mesh_data.h"
#include "platform/render/result.h"
#include "platform/render/types.h"
#include "platform/render/window.h"

#ifndef NW_DATA_DIR
#define NW_DATA_DIR "."
#endif

namespace nw::gfx {

enum class AntiAliasing {
  Auto,  // multisampling on graphics chips; edge smoothing on software rasterisers,
         // where 4x multisampling costs three times the rest of the frame
  Msaa,  // multisampled scene target with `msaa_samples`
  Fxaa,  // edge smoothing in the gamma step: cheap, slightly soft
  Off,
};

struct RendererOptions {
  AntiAliasing anti_aliasing = AntiAliasing::Auto;
  int msaa_samples = 4;
  int anisotropy = 0;  // texture filtering samples; 0 = 4 on graphics chips, 1 on software rasterisers
  // The 3D pass is drawn at this fraction of the screen's size and filtered up
  // (the interface stays sharp); 0 = 1 on graphics chips, 0.5 on software rasterisers.
  float render_scale = 0;
  std::string default_font = std::string(NW_DATA_DIR) + "/assets/fonts/DejaVuSans.ttf";
};

struct TextureOptions {
  bool repeat = true;   // false: clamp at the edges (interface pictures)
  bool mipmaps = true;
  bool smooth = true;   // false: nearest texel, for pixel art
};

// What the last draw() cost.
struct RenderStats {
  int draw_calls = 0;        // every draw call of the frame
  int scene_draw_calls = 0;  // of which the 3D pass
  int ui_draw_calls = 0;     // of which the interface
  int64_t triangles = 0;     // 3D triangles submitted
  int instances = 0;         // 3D items drawn
  int culled = 0;            // 3D items outside the view
  int point_lights = 0;      // point lights used
  int point_lights_dropped = 0;  // beyond the limit or out of view
  int stale_handles = 0;     // items skipped because their mesh or texture is gone
};

class Renderer {
 public:
  // The window must outlive the renderer. Fails when the context cannot run
  // the shaders or the default font is missing.
  static Result<std::unique_ptr<Renderer>> create(Window& window, const RendererOptions& options = {});
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  Result<MeshHandle> create_mesh(const MeshData& mesh);
  // Returns false for a handle that is already gone.
  bool destroy_mesh(MeshHandle mesh);
  size_t mesh_triangles(MeshHandle mesh) const;  // 0 for a stale handle

  // `image` rows run from the top down, as in files.
  Result<TextureHandle> create_texture(const Image& image, const TextureOptions& options = {});
  Result<TextureHandle> load_texture(const std::string& path, const TextureOptions& options = {});
  bool destroy_texture(TextureHandle texture);
  Size texture_size(TextureHandle texture) const;  // 0 x 0 for a stale handle

  Result<FontHandle> load_font(const std::string& path);
  // The font behind a handle; the default font for none or an unknown handle.
  const Font& font(FontHandle font = {}) const;
  // Size of the laid-out text; wrap_width 0 keeps each paragraph on one line.
  Vec2 measure_text(std::string_view utf8, float pixels, FontHandle font = {}, float wrap_width = 0) const {
    return this->font(font).measure(utf8, pixels, wrap_width);
  }

  // Draws into the renderer's own target, sized to the window's drawable.
  RenderStats draw(const FrameDesc& frame);
  // Copies the last frame to the window and swaps.
  void present();

  Size target_size() const;
  int msaa_samples() const;  // what the driver granted; 0 when not multisampling
  bool edge_smoothing() const;  // the gamma step smooths edges
  const RenderStats& last_stats() const;
  // Why the last draw() drew nothing, e.g. no memory for a new target size; empty otherwise.
  const std::string& last_error() const;

  // The last frame, rows from the top down.
  Image read_pixels() const;
  Status save_screenshot(const std::string& path) const;

  struct Impl;

 private:
  explicit Renderer(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace nw::gfx
