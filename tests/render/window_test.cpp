// The window and context: sizes, switches, the phone flavour of GL, and failure.
#include <cstdlib>

#include "tests/render/gl_fixture.h"

namespace nw::gfx::testing {
namespace {

using WindowBasics = GlTest;

// At a pixel scale of 1 the drawable area, the render target and the requested window size are the
// same.
TEST_F(WindowBasics, ReportsItsSizesAndSwitches) {
  NW_REQUIRE_GL();
  EXPECT_EQ(window_->drawable_size(), (Size{kWidth, kHeight}));
  EXPECT_EQ(renderer_->target_size(), (Size{kWidth, kHeight}));
  EXPECT_FLOAT_EQ(window_->pixel_scale(), 1.0f);
  EXPECT_GE(window_->refresh_rate(), 0);
  EXPECT_NE(window_->gl_description().find("OpenGL"), std::string::npos);
  // The game switches vsync off at start-up; what the driver grants is reported.
  bool granted = window_->set_vsync(false);
  // A driver may refuse the switch, so the state is checked only when the change was granted.
  if (granted) {
    EXPECT_FALSE(window_->vsync());
  }
  FrameDesc f = dark_frame();
  renderer_->draw(f);
  renderer_->present();  // must not disturb the picture that was drawn
  EXPECT_EQ(renderer_->read_pixels().width, kWidth);
}

TEST_F(WindowBasics, RenderTargetFollowsTheWindowSize) {
  NW_REQUIRE_GL();
  ASSERT_TRUE(window_->resize(200, 90));
  FrameDesc f = dark_frame({1, 1, 1, 1});
  // The sizes are read after a draw, so that the renderer has had a frame in which to take up the
  // new window size.
  renderer_->draw(f);
  EXPECT_EQ(renderer_->target_size(), (Size{200, 90}));
  Image img = renderer_->read_pixels();
  EXPECT_EQ(img.width, 200);
  EXPECT_EQ(img.height, 90);
  // The last column and the top row of the new size; a viewport kept from the old window would
  // miss this corner or leave it dark.
  EXPECT_GT(pixel(img, 199, 89).luma(), 250) << "the whole new area is drawn";
  // Going fullscreen may fail on some systems, and that is not an error here; a reported success
  // must be true, though.
  if (window_->set_fullscreen(true)) {
    EXPECT_TRUE(window_->fullscreen());
  }
  // A width of zero is refused, even though the height is valid.
  EXPECT_FALSE(window_->resize(0, 10));
}

// Runs the fixture on an OpenGL ES 3.0 context. The API is chosen before the base SetUp, which
// creates the window and would otherwise use the fixture's own choice.
class GlesWindow : public GlTest {
 protected:
  void SetUp() override {
    api_ = GraphicsApi::Gles30;
    GlTest::SetUp();
  }
};

// The shaders must compile as ESSL 3.00 for phones.
TEST_F(GlesWindow, SameShadersRunOnGles3) {
  NW_REQUIRE_GL();
  EXPECT_NE(window_->gl_description().find("OpenGL ES"), std::string::npos) << window_->gl_description();
  FrameDesc f = dark_frame();
  MeshHandle box = *renderer_->create_mesh(make_box());
  // A lit box, a point light and a text together put both the scene and the interface drawing to
  // work in one frame. The lamp stands one unit in front of the box's near face.
  f.items.push_back({box, trs({0, 0, 5}, Quat::identity(), {2, 2, 2}), {}});
  f.point_lights.push_back({{0, 0, 3}, 6, {1, 1, 1, 1}, 2});
  UiText t;
  t.text = "Play";
  t.rect = {0, 0, 80, 30};
  f.ui.push_back(t);
  renderer_->draw(f);
  EXPECT_GT(pixel(kWidth / 2, kHeight / 2).luma(), 80);
  EXPECT_LT(pixel(kWidth - 3, kHeight - 3).luma(), 5);
}

TEST(WindowFailure, NoVideoDeviceGivesOneLineThatSuggestsHeadless) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // The value is copied because setenv may invalidate the pointer that getenv returned.
  std::string saved = old ? old : "";
  setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
  auto w = Window::create({});
  // The variable is restored before the assertions, as it belongs to the whole process and later
  // tests create windows too. If it was unset, it is removed and not left empty.
  if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
  else unsetenv("SDL_VIDEODRIVER");
  ASSERT_FALSE(w.ok());
  EXPECT_NE(w.error().find("--headless"), std::string::npos) << w.error();
  EXPECT_EQ(w.error().find('\n'), std::string::npos) << w.error();
}

// Makes its own small hidden window because the renderer is expected to fail. The window outlives
// the renderer, being declared first.
TEST(RendererFailure, MissingDefaultFontIsNamed) {
  WindowDesc d;
  d.hidden = true;
  d.width = 64;
  d.height = 64;
  auto w = Window::create(d);
  if (!w) GTEST_SKIP() << "no OpenGL context, render test not run: " << w.error();
  RendererOptions o;
  o.default_font = "assets/fonts/NoSuchFont.ttf";
  auto r = Renderer::create(**w, o);
  ASSERT_FALSE(r.ok());
  EXPECT_NE(r.error().find("assets/fonts/NoSuchFont.ttf"), std::string::npos) << r.error();
}

}  // namespace
}  // namespace nw::gfx::testing
