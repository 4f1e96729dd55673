// Renders the night forest and the menu canvas to docs/screenshots, to see
// the renderer as a player would: nw_render_demo [output folder]
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "bench/render/demo_textures.h"
#include "platform/render/render.h"

using namespace nw;
using namespace nw::gfx;

namespace {

// A triangular prism along z: the body of a gable roof, ridge on top.
MeshData make_roof(float width, float height, float depth) {
  // Vertices are not shared between faces, so each face keeps its own flat normal: two slopes of
  // four and two gables of three make 14 vertices and 18 indices. The underside has no face.
  MeshData m;
  float hw = width / 2, hd = depth / 2;
  Vec3 l{-hw, 0, 0}, r{hw, 0, 0}, t{0, height, 0};
  auto face = [&](Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvscale) {  // clockwise from the front
    Vec3 n = cross(b - a, c - a).normalized();
    uint32_t base = uint32_t(m.positions.size());
    // The uvs run along the ridge in x and from eaves to ridge in y, so {2, 1} repeats the texture
    // twice along the roof.
    for (auto [p, uv] : {std::pair{a, Vec2{0, 0}}, {b, Vec2{0, uvscale.y}}, {c, uvscale}, {d, Vec2{uvscale.x, 0}}}) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back(uv);
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  };
  Vec3 f{0, 0, -hd}, b{0, 0, hd};
  face(l + f, t + f, t + b, l + b, {2, 1});  // left slope, seen from the left
  face(r + b, t + b, t + f, r + f, {2, 1});  // right slope
  // Gable ends as triangles.
  for (int side = 0; side < 2; ++side) {
    // The back gable swaps left and right, which keeps its corner order the same when seen from
    // outside and so points its normal along +z; the front one points along -z.
    Vec3 o = side ? b : f;
    Vec3 a = side ? r + o : l + o, c = side ? l + o : r + o, top = t + o;
    Vec3 n = cross(top - a, c - a).normalized();
    uint32_t base = uint32_t(m.positions.size());
    for (Vec3 p : {a, top, c}) {
      m.positions.push_back(p);
      m.normals.push_back(n);
      m.uvs.push_back({p.x / width + 0.5f, p.y / height});
    }
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
  }
  return m;
}

struct Assets {
  MeshHandle box, ground, trunk, cone, sphere, roof;
  TextureHandle floor, bark, planks, button, ring;
};

// Unwraps a result or ends the program with the label in the message, so callers need no error
// paths. std::exit does not run the destructors of main's locals.
template <class T>
T must(Result<T> r, const char* what) {
  if (!r) {
    std::fprintf(stderr, "nw_render_demo: %s: %s\n", what, r.error().c_str());
    std::exit(1);
  }
  return std::move(*r);
}

Assets load_assets(Renderer& r) {
  Assets a;
  a.box = must(r.create_mesh(make_box()), "box");
  a.ground = must(r.create_mesh(make_plane({240, 240}, 24, 60)), "ground");
  a.trunk = must(r.create_mesh(make_cylinder(0.5f, 1, 12)), "trunk");
  a.cone = must(r.create_mesh(make_cone(1, 1, 14)), "cone");
  a.sphere = must(r.create_mesh(make_sphere(0.5f, 16, 10)), "sphere");
  // Larger than the 8 x 6 walls in add_house, so the roof hangs 0.6 over on each side. Change the
  // two together.
  a.roof = must(r.create_mesh(make_roof(9.2f, 2.6f, 7.2f)), "roof");
  a.floor = must(r.create_texture(demo::forest_floor(256, 11)), "floor texture");
  a.bark = must(r.create_texture(demo::bark(128, 5)), "bark texture");
  a.planks = must(r.create_texture(demo::planks(256, 9)), "plank texture");
  TextureOptions ui;
  ui.repeat = false;
  // Same 320 x 80 as the button rectangles in add_menu, so the border is not stretched.
  a.button = must(r.create_texture(demo::button_panel(320, 80), ui), "button picture");
  a.ring = must(r.create_texture(demo::ring(256), ui), "joystick picture");
  return a;
}

Material textured(TextureHandle t, Color c, Vec2 tiling = {1, 1}) {
  Material m;
  m.texture = t;
  m.color = c;
  m.main_texture_scale = tiling;
  return m;
}

Material plain(Color c) {
  Material m;
  m.color = c;
  return m;
}

// Plants from a fixed seed, so repeated runs give the same forest. The draws form one sequence: an
// extra or missing call on rng changes the trees and rocks that come after it.
void add_forest(FrameDesc& f, const Assets& a) {
  std::mt19937 rng(1234);
  std::uniform_real_distribution<float> x_at(-45, 45), z_at(-25, 70), unit(0, 1);
  const Material trunk = textured(a.bark, {0.8f, 0.75f, 0.7f, 1}, {2, 3});
  const Material needles[3] = {plain({0.16f, 0.24f, 0.15f, 1}), plain({0.13f, 0.21f, 0.14f, 1}), plain({0.19f, 0.26f, 0.16f, 1})};
  int planted = 0;
  auto plant = [&](float x, float z, float s, float yaw) {
    Quat q = axis_angle({0, 1, 0}, yaw);
    f.items.push_back({a.trunk, trs({x, 1.6f * s, z}, q, {0.32f * s, 3.2f * s, 0.32f * s}), trunk});
    const Material& leaf = needles[planted % 3];
    // The cones overlap: at s = 1 they cover heights 1.6 to 4.2, 3.0 to 5.2 and 4.2 to 6.1, hiding
    // the trunk's top at 3.2.
    const float tiers[3][3] = {{1.6f, 2.0f, 2.6f}, {3.0f, 1.6f, 2.2f}, {4.2f, 1.1f, 1.9f}};  // base y, radius, height
    for (const auto& t : tiers)
      f.items.push_back({a.cone, trs({x, t[0] * s, z}, q, {t[1] * s, t[2] * s, t[1] * s}), leaf});
    ++planted;
  };
  // A few near the path, where the torch finds them.
  plant(3.8f, 2.5f, 1.1f, 20);
  plant(-6.5f, 4.0f, 1.3f, 75);
  plant(9.0f, 5.5f, 1.0f, 140);
  plant(-11.0f, 13.0f, 1.2f, 200);
  // The four trees above count towards the 170 and skip the tests below. The cap on tries ends the
  // loop even if too many spots are rejected.
  for (int tries = 0; planted < 170 && tries < 5000; ++tries) {
    float x = x_at(rng), z = z_at(rng);
    bool clearing = std::abs(x) < 9 && z > 3 && z < 19;       // around the house
    // The strip is 6 wide and its middle shifts with z: x = 0 at z = 10, x = 1.5 at z = -8.
    bool path = std::abs(x + 1.5f * (z - 10) / 18) < 3 && z < 10;  // the walk up to it
    bool camera = std::abs(x + 2.5f) < 4 && z < 1 && z > -10;
    if (clearing || path || camera) continue;
    plant(x, z, 0.8f + 0.6f * unit(rng), unit(rng) * 360);
  }
  // Rocks half sunk in the moss.
  const Material stone = plain({0.35f, 0.36f, 0.38f, 1});
  // Up to 30 rocks, as those falling in the clearing are dropped and not replaced. Scaling z by
  // 0.6 draws them in to -15..42.
  for (int i = 0; i < 30; ++i) {
    float x = x_at(rng), z = z_at(rng) * 0.6f;
    if (std::abs(x) < 9 && z > 3 && z < 19) continue;
    float s = 0.4f + unit(rng) * 0.9f;
    // With radius 0.5 the squashed sphere reaches 0.35 * s above and below its centre at 0.1 * s,
    // so it runs from -0.25 * s to 0.45 * s.
    f.items.push_back({a.sphere, trs({x, 0.1f * s, z}, axis_angle({0, 1, 0}, unit(rng) * 180), {1.6f * s, 0.7f * s, 1.2f * s}), stone});
  }
}

void add_house(FrameDesc& f, const Assets& a) {
  const Vec3 at{1.5f, 0, 12};
  const Quat turn = axis_angle({0, 1, 0}, -12);
  // Takes positions in the house's own axes, with the front wall at z = -3 and the ground at y =
  // 0. Change at or turn and the parts and both lights follow; the fence below does not.
  auto place = [&](Vec3 local, Vec3 size) { return trs(at + rotate(turn, local), turn, size); };
  const Material walls = textured(a.planks, {0.85f, 0.8f, 0.75f, 1}, {2, 1});
  f.items.push_back({a.box, place({0, 1.6f, 0}, {8, 3.2f, 6}), walls});
  // The mesh already has its real size, so the scale is 1, and its base sits on the wall tops at
  // 3.2.
  f.items.push_back({a.roof, place({0, 3.2f, 0}, {1, 1, 1}), textured(a.planks, {0.4f, 0.32f, 0.3f, 1}, {3, 3})});
  f.items.push_back({a.box, place({2.2f, 4.2f, 1}, {0.6f, 1.8f, 0.6f}), plain({0.3f, 0.27f, 0.26f, 1})});  // chimney
  // Centred just past the wall face at -3: the door spans -3.06 to -2.98, so the two front
  // surfaces do not coincide and flicker.
  f.items.push_back({a.box, place({-1.2f, 1.05f, -3.02f}, {1.1f, 2.1f, 0.08f}), plain({0.18f, 0.12f, 0.09f, 1})});  // door
  Material window = plain({0.1f, 0.1f, 0.1f, 1});
  window.emissive = {0.95f, 0.62f, 0.28f, 1};
  f.items.push_back({a.box, place({1.6f, 1.7f, -3.02f}, {1.2f, 0.9f, 0.06f}), window});
  Material dim = window;
  dim.emissive = {0.45f, 0.26f, 0.12f, 1};
  f.items.push_back({a.box, place({-4.02f, 1.7f, 0.8f}, {0.06f, 0.9f, 1.2f}), dim});
  // Porch steps and the lamp by the door.
  f.items.push_back({a.box, place({-1.2f, 0.12f, -3.6f}, {2.0f, 0.24f, 1.0f}), walls});
  f.items.push_back({a.trunk, place({-2.4f, 1.2f, -3.4f}, {0.08f, 2.4f, 0.08f}), plain({0.1f, 0.1f, 0.1f, 1})});
  Material bulb = plain({1, 1, 1, 1});
  bulb.emissive = {1.0f, 0.8f, 0.5f, 1};
  f.items.push_back({a.sphere, place({-2.4f, 2.5f, -3.4f}, {0.28f, 0.28f, 0.28f}), bulb});
  // Placed 0.4 in front of the bulb, outside its surface; the next light stands likewise before
  // the bright window.
  f.point_lights.push_back({at + rotate(turn, {-2.4f, 2.4f, -3.8f}), 11, {1.0f, 0.72f, 0.42f, 1}, 3.0f});
  f.point_lights.push_back({at + rotate(turn, {1.6f, 1.7f, -3.6f}), 5, {1.0f, 0.65f, 0.3f, 1}, 0.9f});
  // A leaning fence along the path.
  const Material fence = textured(a.bark, {0.55f, 0.5f, 0.45f, 1});
  for (int i = 0; i < 7; ++i) {
    float z = 1.0f + i * 1.6f;
    f.items.push_back({a.box, trs({-5.5f + i * 0.15f, 0.6f, z}, axis_angle({0, 0, 1}, (i % 3 - 1) * 4.0f), {0.12f, 1.2f, 0.12f}), fence});
  }
  // The rail is centred on the middle post (x = -5.05, z = 5.8), and its length of 9.8 covers the
  // posts from z = 1.0 to 10.6. Its 5 degree turn follows their sideways drift of 0.9.
  f.items.push_back({a.box, trs({-5.05f, 0.95f, 5.8f}, axis_angle({0, 1, 0}, 5), {0.06f, 0.1f, 9.8f}), fence});
}

FrameDesc night_scene(const Assets& a, Size size) {
  FrameDesc f;
  f.camera.position = {-2.5f, 1.7f, -5};
  f.camera.rotation = compose(axis_angle({0, 1, 0}, 8), axis_angle({1, 0, 0}, 4));
  f.camera.fov_y = 60;
  f.camera.near_plane = 0.1f;
  f.camera.far_plane = 200;
  f.fog = {true, {0.055f, 0.065f, 0.095f, 1}, 0.055f};
  // The background matches the fog, so far trees fade into it instead of standing out as shapes.
  f.camera.clear_color = f.fog.color;
  f.moon.direction = {0.4f, -0.7f, 0.6f};
  f.moon.color = {0.55f, 0.65f, 1.0f, 1};
  f.moon.intensity = 0.3f;
  f.ambient = {0.07f, 0.08f, 0.12f, 1};
  f.post.vignette = 0.8f;
  SpotLight torch;
  torch.position = f.camera.position + Vec3{0.25f, -0.35f, 0};
  // Tilts forward by 3 degrees first and then applies the camera's rotation, so the beam is
  // pitched 3 more than the view's 4.
  torch.direction = rotate(f.camera.rotation, rotate(axis_angle({1, 0, 0}, 3), Vec3::forward()));
  torch.angle = 42;
  torch.range = 24;
  torch.intensity = 2.6f;
  f.flashlight = torch;
  f.items.push_back({a.ground, trs({0, 0, 20}), textured(a.floor, {0.8f, 0.8f, 0.8f, 1})});
  add_forest(f, a);
  add_house(f, a);
  (void)size;
  return f;
}

// Adds to f.ui from back to front: shade, title, buttons, then the corner pieces. Rectangles count
// y upwards, so h - 230 is near the top.
void add_menu(FrameDesc& f, const Assets& a, FontHandle title_font, Size size) {
  float w = float(size.width), h = float(size.height);
  // Darken the forest behind the menu so the words carry.
  UiImage shade;
  shade.rect = {0, 0, w, h};
  shade.color = {0, 0, 0, 0.35f};
  f.ui.push_back(shade);
  UiText title;
  title.text = "NIGHTWOOD";
  title.font_size = 96;
  title.rect = {0, h - 230, w, 140};
  title.h_align = HAlign::Center;
  title.v_align = VAlign::Middle;
  title.color = {0.86f, 0.82f, 0.76f, 1};
  title.font = title_font;
  // Copied once the title is complete, so the shadow shares its text, font and box, and pushed
  // before it so as to lie underneath.
  UiText glow = title;  // a red shadow a few pixels down gives the title weight
  glow.rect.x += 3;
  glow.rect.y -= 4;
  glow.color = {0.55f, 0.05f, 0.04f, 0.85f};
  f.ui.push_back(glow);
  f.ui.push_back(title);
  UiText sub;
  sub.text = "Do not let her see you.";
  sub.font_size = 26;
  sub.rect = {0, h - 285, w, 40};
  sub.h_align = HAlign::Center;
  sub.color = {0.7f, 0.7f, 0.72f, 0.9f};
  f.ui.push_back(sub);
  const char* labels[3] = {"EASY", "MEDIUM", "HARD"};
  for (int i = 0; i < 3; ++i) {
    // At 1280 x 720 the boxes start at x = 480 and at y = 300, 200 and 100, with gaps of 20
    // between them.
    Rect r{w / 2 - 160, h / 2 - 60 - i * 100.0f, 320, 80};
    UiImage button;
    button.rect = r;
    button.texture = a.button;
    button.color = i == 2 ? Color{1, 0.75f, 0.72f, 1} : Color{1, 1, 1, 1};
    f.ui.push_back(button);
    UiText label;
    label.text = labels[i];
    label.font_size = 34;
    label.rect = r;
    label.h_align = HAlign::Center;
    label.v_align = VAlign::Middle;
    label.color = {0.92f, 0.9f, 0.86f, 1};
    f.ui.push_back(label);
  }
  UiText hint;
  hint.text = "Find the seven keys. Open the chest. Leave the forest before dawn.";
  hint.font_size = 20;
  hint.rect = {w - 420, 30, 390, 80};
  hint.h_align = HAlign::Right;
  hint.v_align = VAlign::Bottom;
  hint.wrap = true;
  hint.color = {0.6f, 0.62f, 0.66f, 1};
  f.ui.push_back(hint);
  UiImage stick;
  stick.rect = {40, 40, 180, 180};
  stick.texture = a.ring;
  stick.color = {1, 1, 1, 0.35f};
  f.ui.push_back(stick);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = argc > 1 ? argv[1] : std::string(NW_DATA_DIR) + "/docs/screenshots";
  WindowDesc desc;
  desc.width = 1280;
  desc.height = 720;
  desc.hidden = true;
  desc.high_dpi = false;
  desc.vsync = false;
  auto window = Window::create(desc);
  if (!window) {
    std::fprintf(stderr, "nw_render_demo: %s\n", window.error().c_str());
    return 1;
  }
  // Declared after the window it is built on, so it is destroyed first.
  auto renderer = Renderer::create(**window);
  if (!renderer) {
    std::fprintf(stderr, "nw_render_demo: %s\n", renderer.error().c_str());
    return 1;
  }
  Renderer& r = **renderer;
  std::printf("%s, %s\n", (*window)->gl_description().c_str(),
              r.msaa_samples() > 1 ? "multisampled" : r.edge_smoothing() ? "edge smoothing" : "no anti-aliasing");
  Assets a = load_assets(r);
  std::error_code ec;
  std::filesystem::create_directories(out, ec);

  FrameDesc night = night_scene(a, r.target_size());
  RenderStats s = r.draw(night);
  std::printf("night: %zu items, %d draw calls, %lld triangles, %d culled, %d point lights\n", night.items.size(), s.draw_calls,
              static_cast<long long>(s.triangles), s.culled, s.point_lights);
  // Saved before the menu is drawn, since both pictures come from the same renderer.
  if (Status st = r.save_screenshot(out + "/render_night.png"); !st) {
    std::fprintf(stderr, "nw_render_demo: %s\n", st.error().c_str());
    return 1;
  }
  // A copy of the whole night scene, so the trees and house are not built again; it can reuse the
  // mesh and texture handles because the renderer is the same.
  FrameDesc menu = night;
  menu.flashlight.reset();
  menu.camera.rotation = compose(axis_angle({0, 1, 0}, 14), axis_angle({1, 0, 0}, -3));
  FontHandle serif = must(r.load_font(std::string(NW_DATA_DIR) + "/assets/fonts/DejaVuSerif-Bold.ttf"), "title font");
  add_menu(menu, a, serif, r.target_size());
  s = r.draw(menu);
  std::printf("menu: %d draw calls (%d for the interface)\n", s.draw_calls, s.ui_draw_calls);
  if (Status st = r.save_screenshot(out + "/render_ui.png"); !st) {
    std::fprintf(stderr, "nw_render_demo: %s\n", st.error().c_str());
    return 1;
  }
  std::printf("wrote %s/render_night.png and %s/render_ui.png\n", out.c_str(), out.c_str());
  return 0;
}
