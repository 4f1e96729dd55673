/*
 * Builds one gfx::FrameDesc from the live state of a World and hands it to the renderer. With a
 * live camera, build fills in the view, fog, lights, meshes and terrains; the UI, the advert card
 * and the overlay text follow with or without one. Mesh, terrain and texture handles are created
 * on first use and kept in maps, so later frames look them up instead of uploading again. Fog
 * colour, density, ambient and vignette come from a system attached to the World, which takes them
 * from the scene's settings.
 */
#include "app/scene_renderer.h"

#include "platform/ads/ads_service.h"
#include "platform/app/app_services.h"
#include "platform/scene/scene_components.h"
#include "app/ui_bridge.h"

namespace nw {

namespace {

// Scene-wide look, from the scene file's "settings": fog colour and density,
// ambient and moonlight. The fog switch itself is the application's.
struct LookSettings : System {
  Color fog_color{0.02f, 0.025f, 0.04f, 1};
  float fog_density = 0.045f;
  Color ambient{0.04f, 0.05f, 0.08f, 1};
  float vignette = 0.35f;
  // Starts again from the defaults, so a key that this scene leaves out does not keep the previous
  // scene's value.
  void scene_settings(World&, const nlohmann::json& s) override {
    auto color = [](const nlohmann::json& j, Color& c) {
      // Three numbers give alpha 1, so [0.1, 0.2, 0.3] becomes (0.1, 0.2, 0.3, 1); a fourth sets
      // alpha. A shorter array or another type leaves the colour as it was.
      if (j.is_array() && j.size() >= 3) c = {j[0], j[1], j[2], j.size() > 3 ? j[3].get<float>() : 1.0f};
    };
    *this = LookSettings{};
    if (s.contains("fog_color")) color(s["fog_color"], fog_color);
    if (s.contains("fog_density") && s["fog_density"].is_number()) fog_density = s["fog_density"];
    if (s.contains("ambient")) color(s["ambient"], ambient);
    if (s.contains("vignette") && s["vignette"].is_number()) vignette = s["vignette"];
  }
};

LookSettings& look(World& w) {
  if (auto* l = w.system<LookSettings>()) return *l;
  return w.add_system<LookSettings>();
}

}  // namespace

// Called for its side effect: look adds the system when it is absent, so it is in place to receive
// scene_settings before the first build.
void install_look_settings(World& w) { look(w); }

// Returns the cached handle for a built-in shape name or an asset path. A failure is remembered in
// mesh_failed_, so a bad name logs one warning instead of one per frame; the empty handle makes
// build skip that object.
gfx::MeshHandle SceneRenderer::mesh(World& w, const std::string& name) {
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  if (mesh_failed_.count(name)) return {};
  gfx::MeshData data;
  if (name == "box") data = gfx::make_box();
  else if (name == "plane") data = gfx::make_plane({1, 1}, 1, 1);
  else if (name == "quad") data = gfx::make_plane({1, 1}, 1, 1);
  else if (name == "cylinder") data = gfx::make_cylinder(0.5f, 1.0f, 12);
  else if (name == "cone") data = gfx::make_cone(0.5f, 1.0f, 10);
  else if (name == "sphere") data = gfx::make_sphere(0.5f, 16, 10);
  else {
    auto parts = gfx::load_gltf(w.assets().resolve(name));
    if (!parts) {
      w.log().warning("render: " + parts.error());
      mesh_failed_[name] = true;
      return {};
    }
    // All parts of the model merge into one mesh, so a MeshRenderer draws it with a single
    // material.
    for (auto& p : parts.value()) gfx::append_mesh(data, p.mesh, Mat4::identity());
  }
  auto h = renderer_.create_mesh(data);
  if (!h) {
    w.log().warning("render: mesh \"" + name + "\": " + h.error());
    mesh_failed_[name] = true;
    return {};
  }
  meshes_[name] = h.value();
  return h.value();
}

// The map is keyed by address, which a new Terrain may reuse after an old one is gone; the stored
// life flag tells whether the entry still counts. While it does, later changes to the heights are
// not picked up. A failed upload is stored too, as an empty handle, and is not retried.
gfx::MeshHandle SceneRenderer::terrain_mesh(Terrain& t) {
  auto it = terrains_.find(&t);
  if (it != terrains_.end() && *it->second.first) return it->second.second;
  const auto& h = t.heights();
  int n = std::max(2, t.samples);
  gfx::MeshData m;
  // n samples span n - 1 cells: 101 samples over 100 units give a step of 1. The minimum of 2
  // above keeps this from dividing by zero.
  float dx = t.size_x / (n - 1), dz = t.size_z / (n - 1);
  // Heights are stored row by row with x running fastest.
  auto at = [&](int x, int z) { return h[static_cast<size_t>(z) * n + x]; };
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      m.positions.push_back({x * dx, at(x, z), z * dz});
      float hl = at(std::max(0, x - 1), z), hr = at(std::min(n - 1, x + 1), z);
      float hd = at(x, std::max(0, z - 1)), hu = at(x, std::min(n - 1, z + 1));
      // The slope comes from the neighbours on both sides. With dx 1, left height 1 and right
      // height 3, x is (1 - 3) / 2 = -1, so the normal leans toward the lower side.
      m.normals.push_back(Vec3{(hl - hr) / (2 * dx), 1.0f, (hd - hu) / (2 * dz)}.normalized());
      // The texture repeats every 4 units (8 units give u = 2), which relies on the repeat option
      // that texture sets for non-UI pictures.
      m.uvs.push_back({x * dx / 4.0f, z * dz / 4.0f});
    }
  for (int z = 0; z + 1 < n; ++z)
    for (int x = 0; x + 1 < n; ++x) {
      // With n = 3 the first cell has a = 0, b = 1, c = 3, d = 4, giving triangles 0 3 1 and 1 3
      // 4.
      uint32_t a = static_cast<uint32_t>(z * n + x), b = a + 1, c = a + static_cast<uint32_t>(n), d = c + 1;
      // Front faces wind clockwise seen from above in the game's left-handed space.
      m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
    }
  auto r = renderer_.create_mesh(m);
  gfx::MeshHandle handle = r ? r.value() : gfx::MeshHandle{};
  terrains_[&t] = {t.life(), handle};
  return handle;
}

gfx::TextureHandle SceneRenderer::texture(const std::shared_ptr<const Picture>& p, bool ui) {
  if (!p) return {};
  if (auto it = textures_.find(p->id); it != textures_.end()) return it->second;
  gfx::Image img;
  img.width = p->width;
  img.height = p->height;
  img.rgba = p->rgba;
  gfx::TextureOptions o;
  o.repeat = !ui;
  o.mipmaps = !ui;
  auto r = renderer_.create_texture(img, o);
  gfx::TextureHandle h = r ? r.value() : gfx::TextureHandle{};
  textures_[p->id] = h;
  return h;
}

static gfx::Rect rect(const UiRect& r) { return {r.x, r.y, r.w, r.h}; }

void SceneRenderer::add_ui(World& w, gfx::FrameDesc& f) {
  for (const UiDrawItem& it : collect_ui_draw_list(w)) {
    if (it.kind == UiDrawItem::Kind::Quad) {
      gfx::UiImage im;
      im.rect = rect(it.rect);
      im.color = it.color;
      im.texture = texture(it.picture, true);
      im.uv = rect(it.uv);
      f.ui.push_back(im);
    } else {
      gfx::UiText t;
      t.text = it.text;
      t.font_size = it.font_size;
      t.rect = rect(it.rect);
      t.color = it.color;
      // Casts by number, so the enumerators on both sides must keep matching values; the same
      // holds for v_align.
      t.h_align = static_cast<gfx::HAlign>(static_cast<int>(it.h_align));
      t.v_align = static_cast<gfx::VAlign>(static_cast<int>(it.v_align));
      t.wrap = it.wrap;
      f.ui.push_back(t);
    }
  }
}

gfx::FrameDesc SceneRenderer::build(World& w, const std::string& overlay) {
  gfx::FrameDesc f;
  gfx::Size size = renderer_.target_size();
  LookSettings& lk = look(w);
  f.ambient = lk.ambient;
  f.post.vignette = lk.vignette;
  if (Camera* cam = Camera::live(w)) {
    f.camera.position = cam->transform().position();
    f.camera.rotation = cam->transform().rotation();
    f.camera.fov_y = cam->field_of_view;
    f.camera.near_plane = cam->near_clip;
    f.camera.far_plane = cam->far_clip;
    f.camera.clear_color = cam->background;
    f.fog.enabled = app(w).fog();
    f.fog.color = lk.fog_color;
    f.fog.density = lk.fog_density;
    // With fog on, the background takes the fog colour, so distant geometry fades into it without
    // a visible edge.
    f.camera.clear_color = f.fog.enabled ? lk.fog_color : cam->background;

    bool have_moon = false;
    for (Light* l : w.find_objects_of_type<Light>()) {
      if (!l->enabled()) continue;
      Transform& t = l->transform();
      switch (l->kind) {
        case LightKind::Directional:
          // This break leaves the switch, not the loop: the first enabled directional light wins
          // and later ones are ignored, as with spots below.
          if (have_moon) break;
          have_moon = true;
          f.moon.direction = t.forward();
          f.moon.color = l->color;
          f.moon.intensity = l->intensity;
          break;
        case LightKind::Spot:
          if (f.flashlight) break;
          f.flashlight = gfx::SpotLight{t.position(), t.forward(), l->spot_angle, l->range, l->color, l->intensity};
          break;
        case LightKind::Point:
          f.point_lights.push_back({t.position(), l->range, l->color, l->intensity});
          break;
      }
    }
    if (!have_moon) f.moon.intensity = 0;

    for (MeshRenderer* m : w.find_objects_of_type<MeshRenderer>()) {
      if (!m->enabled()) continue;
      gfx::MeshHandle h = mesh(w, m->mesh);
      if (!h.valid()) continue;
      gfx::DrawItem d;
      d.mesh = h;
      // The mesh's own scale and offset apply before the object's transform: a vertex at x = 1
      // with scale 3 and offset 2, on an unrotated, unscaled object at x = 10, lands at 15.
      d.world = m->transform().local_to_world() * Mat4::trs(m->mesh_offset, Quat::identity(), m->mesh_scale);
      const Material& mat = m->material();
      d.material.color = mat.color;
      d.material.emissive = mat.emissive;
      d.material.main_texture_offset = mat.main_texture_offset;
      d.material.main_texture_scale = mat.main_texture_scale;
      d.material.alpha_blend = mat.transparent;
      // Flat shapes have no thickness, so they are drawn from both sides.
      d.material.double_sided = m->mesh == "plane" || m->mesh == "quad";
      d.material.texture = texture(mat.texture.shared(), false);
      f.items.push_back(d);
    }
    for (Terrain* t : w.find_objects_of_type<Terrain>()) {
      if (!t->enabled()) continue;
      gfx::DrawItem d;
      d.mesh = terrain_mesh(*t);
      if (!d.mesh.valid()) continue;
      d.world = t->transform().local_to_world();
      d.material.color = t->color;
      d.material.texture = texture(t->texture.shared(), false);
      f.items.push_back(d);
    }
  }
  add_ui(w, f);
  // The advert card of the advertising substitute covers everything.
  const auto& card = ads(w).card();
  if (card.visible) {
    float W = static_cast<float>(size.width), H = static_cast<float>(size.height);
    f.ui.push_back(gfx::UiImage{{0, 0, W, H}, {0.02f, 0.02f, 0.03f, 0.97f}, {}, {0, 0, 1, 1}});
    f.ui.push_back(gfx::UiImage{{W * 0.2f, H * 0.25f, W * 0.6f, H * 0.5f}, {0.12f, 0.03f, 0.03f, 1}, {}, {0, 0, 1, 1}});
    gfx::UiText title;
    title.text = card.title;
    title.font_size = H * 0.07f;
    title.rect = {W * 0.2f, H * 0.5f, W * 0.6f, H * 0.2f};
    title.h_align = gfx::HAlign::Center;
    title.v_align = gfx::VAlign::Middle;
    title.color = {0.95f, 0.85f, 0.75f, 1};
    f.ui.push_back(title);
    // Copying the title carries over its centred alignment; the fields that differ are replaced
    // below.
    gfx::UiText body = title;
    body.text = card.text + (card.hint.empty() ? "" : "\n\n" + card.hint);
    body.font_size = H * 0.03f;
    body.rect = {W * 0.22f, H * 0.27f, W * 0.56f, H * 0.25f};
    body.wrap = true;
    body.color = {0.8f, 0.75f, 0.7f, 1};
    f.ui.push_back(body);
  }
  // Added last, so it follows even the advert card in the UI list.
  if (!overlay.empty()) {
    gfx::UiText t;
    t.text = overlay;
    t.font_size = 16;
    t.rect = {8, static_cast<float>(size.height) - 28, 600, 24};
    t.color = {0.6f, 1, 0.6f, 1};
    f.ui.push_back(t);
  }
  return f;
}

gfx::RenderStats SceneRenderer::draw(World& w, const std::string& overlay) {
  gfx::FrameDesc f = build(w, overlay);
  return renderer_.draw(f);
}

}  // namespace nw
