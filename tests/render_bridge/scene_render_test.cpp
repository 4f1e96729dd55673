/*
 * Draws a scene described in JSON through the game's own world and scene renderer and checks the
 * picture that comes out. SetUp opens an offscreen window, builds a renderer on it and fills a
 * world with types and modules; without a GL context the test is skipped. The test loads the
 * scene, steps the world once, draws it and reads back the pixels. It compares average brightness
 * between places and between fog on and off, not exact colours.
 */
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "app/scene_renderer.h"
#include "platform/app/app_services.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/scene/scene_components.h"
#include "tests/support/world_helpers.h"

using namespace nw;

namespace {

// Members are destroyed in reverse order, so the renderer goes before the window it was built on.
// Keep the window declared first.
struct SceneRender : ::testing::Test {
  std::unique_ptr<gfx::Window> window;
  std::unique_ptr<gfx::Renderer> renderer;
  World w;
  Settings settings;
  void SetUp() override {
    auto win = gfx::Window::create({"test", 320, 240, false, false, true, false, false});
    // A skip in SetUp returns at once and the test body does not run, so the null renderer is not
    // touched.
    if (!win) GTEST_SKIP() << "no offscreen GL context: " << win.error();
    window = std::move(win.value());
    auto r = gfx::Renderer::create(*window);
    if (!r) GTEST_SKIP() << "no renderer: " << r.error();
    renderer = std::move(r.value());
    // The types are registered before the test loads its scene, which names components by type.
    register_all_types(w.types());
    add_modules(w, settings, true);
    w.assets().set_root(".");
    // The world is given the size of the render target, so screen points and image pixels use the
    // same units.
    gfx::Size s = renderer->target_size();
    input(w).set_screen_size({static_cast<float>(s.width), static_cast<float>(s.height)});
  }
  // Mean brightness of a small square around (x, y), y from the bottom.
  float brightness(const gfx::Image& img, int x, int y) {
    // Averages a square of 7 x 7 pixels, which evens out single odd pixels. Nothing is clamped, so
    // the centre has to lie at least 3 pixels inside the image.
    float sum = 0;
    int n = 0;
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        // Turns y from the bottom into a row from the top, as the image stores them.
        const uint8_t* p = img.pixel(x + dx, img.height - 1 - (y + dy));
        sum += (p[0] + p[1] + p[2]) / 3.0f;
        ++n;
      }
    return sum / n;
  }
};

// The far wall stands at z = 60, well within the far clip of 200, so fog and not clipping has to
// hide it. It is placed off to the side, where the box in the middle does not cover it.
const char* kNight = R"({
  "scene": "RenderFixture", "settings": { "fog": true, "fog_density": 0.08, "fog_color": [0.05, 0.06, 0.09] },
  "objects": [
    { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera", "far_clip": 200 } ] },
    { "name": "Box", "position": [0, 0, 4], "rotation": [20, 30, 0],
      "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [0.8, 0.7, 0.6, 1] } ] },
    { "name": "Lamp", "position": [0, 1.5, 2.5], "components": [ { "type": "Light", "kind": 1, "range": 6, "intensity": 3 } ] },
    { "name": "Far", "position": [25, 10, 60], "scale": [6, 6, 1],
      "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [1, 1, 1, 1], "emissive": [1, 1, 1, 1] } ] }
  ] })";

TEST_F(SceneRender, ALitBoxIsBrighterThanTheFoggedBackgroundAndFogHidesTheDistance) {
  ASSERT_TRUE(nw::test::load_scene_text(w, kNight));
  w.frame(0.02f);
  SceneRenderer sr(*renderer);
  sr.draw(w);
  gfx::Image img = renderer->read_pixels();
  int cx = img.width / 2, cy = img.height / 2;
  float box = brightness(img, cx, cy);
  // At 8 pixels from the corner the sampled square still fits, covering 5 to 11 both ways.
  float corner = brightness(img, 8, 8);
  EXPECT_GT(box, corner + 30) << "box " << box << " background " << corner;
  // The far glowing wall is swallowed by the fog; with the fog off it shows.
  Vec3 far = Camera::live(w)->world_to_screen_point({25, 10, 60});
  float fogged = brightness(img, static_cast<int>(far.x), static_cast<int>(far.y));
  app(w).set_fog(false);
  // The world is not stepped again, so the camera and the screen point stay the same and the fog
  // switch has to take effect in the draw itself.
  sr.draw(w);
  gfx::Image clear = renderer->read_pixels();
  float unfogged = brightness(clear, static_cast<int>(far.x), static_cast<int>(far.y));
  EXPECT_GT(unfogged, fogged + 60) << "fogged " << fogged << " clear " << unfogged;
}

}  // namespace
