// Turns the world into the renderer's frame description: the live camera,
// the moon, the flashlight and lamps, fog, every mesh renderer and the
// terrain, then the interface and the advert card on top.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/render/render.h"

namespace nw {

class Terrain;

class SceneRenderer {
 public:
  explicit SceneRenderer(gfx::Renderer& r) : renderer_(r) {}
  // Builds the frame; `overlay` is an extra line of text at the top left (frame times).
  gfx::FrameDesc build(World& w, const std::string& overlay = {});
  gfx::RenderStats draw(World& w, const std::string& overlay = {});
  gfx::Renderer& renderer() { return renderer_; }

 private:
  gfx::MeshHandle mesh(World& w, const std::string& name);
  gfx::MeshHandle terrain_mesh(Terrain& t);
  gfx::TextureHandle texture(const std::shared_ptr<const struct Picture>& p, bool ui);
  void add_ui(World& w, gfx::FrameDesc& f);

  gfx::Renderer& renderer_;
  std::map<std::string, gfx::MeshHandle> meshes_;
  std::map<std::string, bool> mesh_failed_;
  std::map<const Terrain*, std::pair<Life, gfx::MeshHandle>> terrains_;
  std::map<uint64_t, gfx::TextureHandle> textures_;
};

}  // namespace nw
