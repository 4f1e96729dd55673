// Draws small fixture scenes and checks the pixels a player would see.
#include <cmath>

#include "tests/render/gl_fixture.h"

namespace nw::gfx::testing {
namespace {

// Adds one shared box mesh to the GL fixture. The handle is made in SetUp by the renderer of that
// moment, so tests that call recreate() upload a box of their own instead of using box_.
class ScenePixels : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // Without a renderer there is nothing to upload to; the test body's NW_REQUIRE_GL deals with
    // that case.
    if (!renderer_) return;
    box_ = *renderer_->create_mesh(make_box());
  }
  // The size scales the box about its centre, so an item at z = 5 with size 2 has its near face at
  // z = 4. The pixel checks depend on that face, not on the centre.
  DrawItem item(Vec3 at, Vec3 size, Material m = {}) { return {box_, trs(at, Quat::identity(), size), m}; }
  MeshHandle box_;
};

// Draws the same frame three times, with no lamp, with a lamp in range, and with the lamp's range
// cut, so that any change in the centre pixel comes from the lamp alone.
TEST_F(ScenePixels, PointLitBoxStandsOutOfTheFoggedBackground) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  f.fog = {true, {0.12f, 0.14f, 0.2f, 1}, 0.04f};
  // Empty pixels get the fog's own colour, as if the fog went on behind the box.
  f.camera.clear_color = f.fog.color;
  Material grey;
  grey.color = {0.7f, 0.7f, 0.7f, 1};
  f.items.push_back(item({0, 0, 5}, {2, 2, 2}, grey));
  renderer_->draw(f);
  Rgb unlit = pixel(kWidth / 2, kHeight / 2);
  Rgb background = pixel(4, 4);

  // The lamp is about 1.6 units from the middle of the box's near face: 1.5 in depth and 0.5 in
  // height. A range of 6 reaches it, and the range of 1 set later does not.
  f.point_lights.push_back({{0, 0.5f, 2.5f}, 6, {1, 0.8f, 0.6f, 1}, 2});
  RenderStats s = renderer_->draw(f);
  Rgb lit = pixel(kWidth / 2, kHeight / 2);
  EXPECT_EQ(s.point_lights, 1);
  EXPECT_GT(lit.luma(), background.luma() + 60) << "lit " << lit.luma() << " background " << background.luma();
  EXPECT_GT(lit.luma(), unlit.luma() + 60);
  EXPECT_GT(lit.r, lit.b) << "a warm lamp lights warm";
  // Out of the lamp's range the box gets nothing from it.
  f.point_lights[0].range = 1;
  renderer_->draw(f);
  EXPECT_NEAR(pixel(kWidth / 2, kHeight / 2).luma(), unlit.luma(), 2);
}

// Compares two glowing boxes with the fog off and then on. The near box spans x = -1.1 to -0.5,
// which leaves the line of sight through the centre free for the far one.
TEST_F(ScenePixels, FogSwallowsTheDistanceButNotTheNear) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  Color fog_colour{0.2f, 0.25f, 0.35f, 1};
  f.camera.clear_color = fog_colour;
  Material glowing;
  // A black base colour leaves emission as the only source of light, so the pixels depend on
  // nothing but the glow and the fog.
  glowing.color = {0, 0, 0, 1};
  glowing.emissive = {1, 0.5f, 0, 1};
  f.items.push_back(item({0, 0, 40}, {12, 12, 1}, glowing));   // far, in the middle
  f.items.push_back(item({-0.8f, 0, 2}, {0.6f, 0.6f, 0.6f}, glowing));  // near, to the left

  f.fog = {false, fog_colour, 0.05f};
  renderer_->draw(f);
  Rgb far_clear = pixel(kWidth / 2, kHeight / 2);
  Rgb near_clear = pixel(kWidth / 2 - 42, kHeight / 2);
  f.fog.enabled = true;
  renderer_->draw(f);
  Rgb far_fog = pixel(kWidth / 2, kHeight / 2);
  Rgb near_fog = pixel(kWidth / 2 - 42, kHeight / 2);

  EXPECT_GT(far_clear.r, 240);
  // Red tells the two apart best: the box glows at full red, while the fog's red is only 0.2, or
  // 51 of 255.
  EXPECT_GT(far_clear.r - far_fog.r, 100) << "the far box fades into the fog";
  Rgb fog_px{int(std::lround(255 * fog_colour.r)), int(std::lround(255 * fog_colour.g)), int(std::lround(255 * fog_colour.b))};
  // The box emits no blue, so the blue found here is the fog's contribution. Near 89 (0.35 x 255)
  // means that the fog has almost fully replaced the box.
  EXPECT_LT(std::abs(far_fog.b - fog_px.b), 25);
  EXPECT_GT(near_fog.r, 220) << "two metres away the fog barely shows";
  EXPECT_LT(near_clear.r - near_fog.r, 25);
}

// The wall is 20 units wide with its face at z = 5.5, so both sampled pixels lie on it and a dark
// one means unlit wall, not background.
TEST_F(ScenePixels, FlashlightLightsItsConeOnly) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  f.items.push_back(item({0, 0, 6}, {20, 20, 1}));
  SpotLight torch;
  torch.position = {0, 0, 0};
  torch.direction = {0, 0, 1};
  // This is the full opening of the cone, 15 degrees to each side. The side pixel at about 27
  // degrees must be dark, which it would not be if 30 were the half angle.
  torch.angle = 30;
  torch.range = 20;
  torch.intensity = 2;
  f.flashlight = torch;
  renderer_->draw(f);
  Rgb centre = pixel(kWidth / 2, kHeight / 2);
  Rgb side = pixel(8, kHeight / 2);  // about 27 degrees off the beam
  EXPECT_GT(centre.luma(), 120);
  EXPECT_LT(side.luma(), 8);
  // Turned 90 degrees to the right, the beam leaves the wall dark.
  f.flashlight->direction = {1, 0, 0};
  renderer_->draw(f);
  EXPECT_LT(pixel(kWidth / 2, kHeight / 2).luma(), 8);
}

// Pins the look of the default moon by range rather than by exact value: blue clearly above red,
// bright enough to see, and well short of daylight.
TEST_F(ScenePixels, MoonlightIsDimAndBlue) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  f.moon = DirectionalLight{};  // the defaults are the night's moon
  // The direction is the way the light travels. The face towards the camera looks along -z, so
  // light going along +z strikes it head on.
  f.moon.direction = {0, 0, 1};  // straight onto the wall's face
  f.items.push_back(item({0, 0, 6}, {20, 20, 1}));
  renderer_->draw(f);
  Rgb p = pixel(kWidth / 2, kHeight / 2);
  EXPECT_GT(p.b, p.r + 15);
  EXPECT_GT(p.luma(), 20);
  EXPECT_LT(p.luma(), 160);
}

TEST_F(ScenePixels, LightingIsLinearAndOutputIsGammaEncoded) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame({0.5f, 0.5f, 0.5f, 1});
  // Ambient of linear 0.5 on white: sRGB 188, not 128 as light added in gamma space would give.
  float half_linear_in_srgb = 0.7354f;
  // Ambient is a picked, gamma-encoded colour. 0.7354 decodes to linear 0.5, white leaves it at
  // 0.5, and encoding gives 0.7354 x 255, about 188.
  f.ambient = {half_linear_in_srgb, half_linear_in_srgb, half_linear_in_srgb, 1};
  f.items.push_back(item({2, 0, 6}, {3, 3, 1}));
  renderer_->draw(f);
  Rgb lit = pixel(kWidth / 2 + 30, kHeight / 2);
  Rgb clear = pixel(4, 4);
  EXPECT_NEAR(lit.g, 188, 2);
  // 0.5 x 255 rounds to 128. A clear colour that was encoded on output without being decoded first
  // would come back as 188.
  EXPECT_NEAR(clear.g, 128, 2) << "a picked colour comes back as picked";
}

// Counts pixels that are neither background nor full white. The box glows white on all its faces,
// so its inner edges do not show and only the outline can give blended pixels.
TEST_F(ScenePixels, EdgesAreAntiAliasedInEitherMode) {
  NW_REQUIRE_GL();
  struct Case { AntiAliasing mode; bool smooth; };
  const Case cases[] = {{AntiAliasing::Msaa, true}, {AntiAliasing::Fxaa, true}, {AntiAliasing::Off, false}};
  for (const Case& c : cases) {
    RendererOptions o;
    o.anti_aliasing = c.mode;
    o.render_scale = 1;  // a smaller 3D pass is filtered up, which softens edges on its own
    recreate(o);
    EXPECT_EQ(renderer_->msaa_samples() > 1, c.mode == AntiAliasing::Msaa);
    EXPECT_EQ(renderer_->edge_smoothing(), c.mode == AntiAliasing::Fxaa);
    FrameDesc f = dark_frame();
    Material white;
    white.emissive = {1, 1, 1, 1};
    // box_ dates from before recreate(), so the mesh is uploaded again. The 20 degree tilt
    // matters: an upright edge could fall exactly between pixels and look hard in every mode.
    f.items.push_back({*renderer_->create_mesh(make_box()), trs({0, 0, 5}, axis_angle({0, 0, 1}, 20), {2, 2, 2}), white});
    renderer_->draw(f);
    Image img = renderer_->read_pixels();
    int partial = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        int g = pixel(img, x, y).g;
        // The comparison adds 1 or 0. The margins of 30 at either end keep near-black and
        // near-white pixels out of the count.
        partial += g > 30 && g < 225;
      }
    if (c.smooth) {
      EXPECT_GT(partial, 40) << "mode " << int(c.mode) << ": a tilted edge should have blended pixels";
    } else {
      EXPECT_LT(partial, 10) << "without anti-aliasing the edge stays hard";
    }
  }
}

TEST_F(ScenePixels, MainTextureOffsetScrollsOnlyThatItemsCopy) {
  NW_REQUIRE_GL();
  Image stripes{2, 1, {255, 0, 0, 255, 0, 255, 0, 255}};  // red left half, green right half
  TextureOptions nearest;
  // Nearest sampling without mipmaps keeps the two texels pure, so a sample is plainly red or
  // green and not a mix.
  nearest.smooth = false;
  nearest.mipmaps = false;
  auto tex = renderer_->create_texture(stripes, nearest);
  ASSERT_TRUE(tex.ok()) << tex.error();
  FrameDesc f = dark_frame();
  f.ambient = {1, 1, 1, 1};  // show the texture as it is
  Material water;
  water.texture = *tex;
  Material scrolled = water;
  // Moves u = 0.25, in the red half, to 0.75, in the green half.
  scrolled.main_texture_offset = {0.5f, 0};
  // Two boards side by side, same mesh and picture, one with its offset moved.
  f.items.push_back(item({-1.1f, 0, 4}, {2, 2, 0.1f}, water));
  f.items.push_back(item({1.1f, 0, 4}, {2, 2, 0.1f}, scrolled));
  RenderStats s = renderer_->draw(f);
  // The offset is part of the material, so the two boards cannot share a draw call although mesh
  // and texture are the same.
  EXPECT_EQ(s.scene_draw_calls, 2);
  // The quarter point of each board's face: u = 0.25.
  int y = kHeight / 2;
  // Projects a world x to pixels: x / (depth x tan 30), half of a 60 degree view, times half the
  // picture's height. The left board spans -2.1 to -0.1, so a quarter of the way along is -1.6;
  // the right one spans 0.1 to 2.1, giving 0.6.
  int left_quarter = kWidth / 2 - int(std::lround(1.6f / (4 * std::tan(30 * kDeg2Rad)) * (kHeight / 2.0f)));
  int right_quarter = kWidth / 2 + int(std::lround(0.6f / (4 * std::tan(30 * kDeg2Rad)) * (kHeight / 2.0f)));
  Rgb a = pixel(left_quarter, y), b = pixel(right_quarter, y);
  EXPECT_GT(a.r, 200); EXPECT_LT(a.g, 50);
  EXPECT_GT(b.g, 200); EXPECT_LT(b.r, 50);
}

// The grid of 10 by 10 boxes fits inside the view at depth 20, so culling takes none away. Twelve
// triangles per box make 1200.
TEST_F(ScenePixels, ItemsSharingMeshAndMaterialAreOneDrawCall) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  Material bark;
  bark.color = {0.3f, 0.2f, 0.1f, 1};
  for (int i = 0; i < 100; ++i) f.items.push_back(item({float(i % 10) - 4.5f, float(i / 10) - 4.5f, 20}, {0.5f, 0.5f, 0.5f}, bark));
  RenderStats s = renderer_->draw(f);
  EXPECT_EQ(s.scene_draw_calls, 1);
  EXPECT_EQ(s.instances, 100);
  EXPECT_EQ(s.triangles, 1200);

  // Half of the boxes turn green, and then the first ten, which hold both colours, become blended.
  // That leaves 90 opaque boxes in two materials.
  for (int i = 0; i < 100; i += 2) f.items[i].material.color = {0.1f, 0.3f, 0.1f, 1};
  for (int i = 0; i < 10; ++i) f.items[i].material.alpha_blend = true;
  s = renderer_->draw(f);
  EXPECT_EQ(s.instances, 100);
  // Two opaque colours, and the blended ones in far-to-near runs.
  EXPECT_GE(s.scene_draw_calls, 3);
  // Two calls for the opaque boxes, plus at most one for each of the ten blended ones, whose
  // drawing order limits how far they can be merged.
  EXPECT_LE(s.scene_draw_calls, 12);
}

TEST_F(ScenePixels, ItemsOutOfViewAreCulledAndStaleMeshesSkipped) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  Material white;
  white.emissive = {1, 1, 1, 1};
  f.items.push_back(item({0, 0, -5}, {1, 1, 1}, white));  // behind the camera
  f.items.push_back(item({0, 0, 5}, {1, 1, 1}, white));
  RenderStats s = renderer_->draw(f);
  EXPECT_EQ(s.culled, 1);
  EXPECT_EQ(s.instances, 1);

  // Destroying reports whether the handle was still live, so the second call on the same handle
  // gives false.
  MeshHandle gone = *renderer_->create_mesh(make_sphere());
  EXPECT_TRUE(renderer_->destroy_mesh(gone));
  EXPECT_FALSE(renderer_->destroy_mesh(gone));
  MeshHandle reused = *renderer_->create_mesh(make_sphere());  // may take the same slot
  // A slot number alone would make these two equal after reuse, and an old handle would then
  // silently draw the new mesh.
  EXPECT_NE(reused, gone);
  f.items.push_back({gone, trs({0, 0, 5}), white});
  s = renderer_->draw(f);
  EXPECT_EQ(s.stale_handles, 1);
  // Still the one box in front of the camera; the stale item is counted apart from drawn and
  // culled ones.
  EXPECT_EQ(s.instances, 1);
  EXPECT_EQ(renderer_->mesh_triangles(gone), 0u);
}

TEST_F(ScenePixels, SingleSidedFacesVanishFromBehind) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame();
  Material white;
  white.emissive = {1, 1, 1, 1};
  MeshHandle plane = *renderer_->create_mesh(make_plane({4, 4}));
  f.items.push_back({plane, trs({0, 1, 5}), white});  // above the eye, facing up: seen from below
  // The line of sight rises to y = 1 at z = 1 / tan 10, about 5.7. The plane covers z = 3 to 7, so
  // the centre pixel does look at its underside.
  f.camera.rotation = axis_angle({1, 0, 0}, -10);     // looking up at it
  renderer_->draw(f);
  EXPECT_LT(pixel(kWidth / 2, kHeight / 2).luma(), 5);
  f.items[0].material.double_sided = true;
  renderer_->draw(f);
  EXPECT_GT(pixel(kWidth / 2, kHeight / 2).luma(), 250);
}

// The white clear colour must fill the left half only; outside the camera's rectangle the picture
// stays black.
TEST_F(ScenePixels, ViewportLimitsTheCamera) {
  NW_REQUIRE_GL();
  FrameDesc f = dark_frame({1, 1, 1, 1});
  f.camera.viewport = {0, 0, kWidth / 2.0f, float(kHeight)};
  renderer_->draw(f);
  EXPECT_GT(pixel(10, 10).luma(), 250);
  EXPECT_LT(pixel(kWidth - 10, 10).luma(), 3);
}

// The scene is drawn at half size, but the picture read back must keep the full size. The wall
// starts at x = 0 and runs past the right edge, so a scene pass that was not stretched to the
// whole picture would leave that edge dark.
TEST_F(ScenePixels, AScaledDownScenePassStillFillsTheWholePicture) {
  NW_REQUIRE_GL();
  RendererOptions o;
  o.render_scale = 0.5f;
  recreate(o);
  FrameDesc f = dark_frame();
  Material white;
  white.emissive = {1, 1, 1, 1};
  // A wall covering the right half of the view.
  f.items.push_back({*renderer_->create_mesh(make_box()), trs({3, 0, 5}, Quat::identity(), {6, 20, 1}), white});
  renderer_->draw(f);
  Image img = renderer_->read_pixels();
  EXPECT_EQ(img.width, kWidth);
  EXPECT_EQ(img.height, kHeight);
  EXPECT_GT(pixel(img, kWidth - 4, kHeight / 2).g, 200);  // the far right edge is reached
  EXPECT_LT(pixel(img, 4, kHeight / 2).g, 60);
}

}  // namespace
}  // namespace nw::gfx::testing
