/*
 * Opens a hidden window, creates a renderer on it and reads drawn pixels back. When no window can
 * be made, SetUp keeps the reason in g_reason and returns without failing, which leaves renderer_
 * null; a test must therefore use NW_REQUIRE_GL before it touches the renderer.
 */
#include "tests/render/gl_fixture.h"

#include <cstdio>

namespace nw::gfx::testing {

namespace {
std::string g_reason;
}

std::string skip_reason() { return "no OpenGL context, render test not run: " + g_reason; }

void GlTest::SetUp() {
  WindowDesc desc;
  desc.width = kWidth;
  desc.height = kHeight;
  desc.hidden = true;
  desc.high_dpi = false;
  desc.vsync = false;
  desc.api = api_;
  auto w = Window::create(desc);
  if (!w) {
    g_reason = w.error();
    std::fprintf(stderr, "%s\n", skip_reason().c_str());
    return;
  }
  window_ = std::move(*w);
  auto r = Renderer::create(*window_);
  ASSERT_TRUE(r.ok()) << r.error();  // a context that cannot run our shaders is a real failure
  renderer_ = std::move(*r);
}

void GlTest::recreate(const RendererOptions& options) {
  // The old renderer is destroyed first, so two never exist on the same window.
  renderer_.reset();
  auto r = Renderer::create(*window_, options);
  ASSERT_TRUE(r.ok()) << r.error();
  renderer_ = std::move(*r);
}

void GlTest::TearDown() {
  // The renderer was created on the window, so it has to go before it.
  renderer_.reset();
  window_.reset();
}

Rgb GlTest::pixel(const Image& img, int x, int y) {
  // Image rows count from the top: at height 120, y = 0 reads row 119.
  const uint8_t* p = img.pixel(x, img.height - 1 - y);
  return {p[0], p[1], p[2]};
}

Rgb GlTest::pixel(int x, int y) { return pixel(renderer_->read_pixels(), x, y); }

FrameDesc GlTest::dark_frame(Color clear) {
  FrameDesc f;
  f.camera.position = {0, 0, 0};
  f.camera.rotation = Quat::identity();
  f.camera.fov_y = 60;
  f.camera.clear_color = clear;
  f.moon.intensity = 0;
  f.ambient = {0, 0, 0, 1};
  f.fog.enabled = false;
  return f;
}

}  // namespace nw::gfx::testing
