// A hidden window and renderer for tests that draw and read real pixels.
// Without a GL context (no display, no EGL) the tests are skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/render.h"

namespace nw::gfx::testing {

struct Rgb {
  int r, g, b;
  int luma() const { return (r * 299 + g * 587 + b * 114) / 1000; }
};

class GlTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160, kHeight = 120;

  void SetUp() override;
  void TearDown() override;

  // Replaces the renderer with one made with `options`.
  void recreate(const RendererOptions& options);

  // Pixel of the last frame, x from the left, y from the bottom.
  Rgb pixel(int x, int y);
  Rgb pixel(const Image& img, int x, int y);

  // A camera at the origin looking down +z, the background `clear`, no fog, no moon.
  FrameDesc dark_frame(Color clear = {0, 0, 0, 1});

  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  GraphicsApi api_ = GraphicsApi::Gl33;
};

#define NW_REQUIRE_GL()                                      \
  do {                                                       \
    if (!renderer_) GTEST_SKIP() << skip_reason();           \
  } while (0)

std::string skip_reason();

}  // namespace nw::gfx::testing
