// Uploads and their failures: every bad input names the file or the fault.
#include <filesystem>
#include <fstream>

#include "tests/render/gl_fixture.h"

namespace nw::gfx::testing {
namespace {

using Resources = GlTest;

// Three kinds of failure must come back as an error holding the path: a picture that does not
// exist, one that exists but cannot be decoded, and a missing font.
TEST_F(Resources, MissingOrBrokenFilesNameThemselves) {
  NW_REQUIRE_GL();
  auto missing = renderer_->load_texture("assets/pictures/no_such_map.png");
  ASSERT_FALSE(missing.ok());
  EXPECT_NE(missing.error().find("assets/pictures/no_such_map.png"), std::string::npos) << missing.error();

  auto junk_path = std::filesystem::temp_directory_path() / "nw_junk.png";
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // load.
  std::ofstream(junk_path) << "not a picture";
  auto junk = renderer_->load_texture(junk_path.string());
  // Removed before the assertions, since a failing ASSERT would leave the test and the file
  // behind.
  std::filesystem::remove(junk_path);
  ASSERT_FALSE(junk.ok());
  EXPECT_NE(junk.error().find(junk_path.string()), std::string::npos) << junk.error();

  auto font = renderer_->load_font("assets/fonts/Missing.ttf");
  ASSERT_FALSE(font.ok());
  EXPECT_NE(font.error().find("assets/fonts/Missing.ttf"), std::string::npos);
}

TEST_F(Resources, BadDataIsRefusedNotDrawn) {
  NW_REQUIRE_GL();
  MeshData broken = make_box();
  // Three indices are added so that the count stays a multiple of 3 and the index 400 is the only
  // fault.
  broken.indices.push_back(400);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  auto mesh = renderer_->create_mesh(broken);
  ASSERT_FALSE(mesh.ok());
  EXPECT_NE(mesh.error().find("past the last vertex"), std::string::npos) << mesh.error();

  // A 4 x 4 picture at four bytes per pixel needs 64 bytes; this one has 10.
  auto tex = renderer_->create_texture(Image{4, 4, std::vector<uint8_t>(10)});
  ASSERT_FALSE(tex.ok());
  EXPECT_NE(tex.error().find("4 x 4"), std::string::npos) << tex.error();
}

TEST_F(Resources, TexturesLoadFromPngAndGoStale) {
  NW_REQUIRE_GL();
  Image img{3, 2, std::vector<uint8_t>(3 * 2 * 4, 200)};
  auto path = (std::filesystem::temp_directory_path() / "nw_tex.png").string();
  ASSERT_TRUE(write_png(path, img).ok());
  auto tex = renderer_->load_texture(path);
  // The file goes before the texture is used, so the size below has to come from the uploaded
  // copy.
  std::filesystem::remove(path);
  ASSERT_TRUE(tex.ok()) << tex.error();
  EXPECT_EQ(renderer_->texture_size(*tex), (Size{3, 2}));
  EXPECT_TRUE(renderer_->destroy_texture(*tex));
  // The handle's value has not changed, but after the destroy it no longer resolves, and its size
  // reads as zero.
  EXPECT_EQ(renderer_->texture_size(*tex), (Size{0, 0}));

  // A material naming the destroyed texture is skipped, and counted.
  FrameDesc f = dark_frame();
  Material m;
  m.texture = *tex;
  // The mesh is valid here, so the stale texture alone must keep the item from being drawn.
  // Together with the interface image below, that makes two stale handles and no instances.
  f.items.push_back({*renderer_->create_mesh(make_box()), trs({0, 0, 5}), m});
  UiImage stale;
  stale.rect = {0, 0, 10, 10};
  stale.texture = *tex;
  f.ui.push_back(stale);
  RenderStats s = renderer_->draw(f);
  EXPECT_EQ(s.stale_handles, 2);
  EXPECT_EQ(s.instances, 0);
}

TEST_F(Resources, MeasuresTextWithTheDefaultFont) {
  NW_REQUIRE_GL();
  // The bounds are loose on purpose of the font's exact metrics: seven letters at size 24 may
  // average roughly 9 to 17 pixels each.
  Vec2 size = renderer_->measure_text("Options", 24);
  EXPECT_GT(size.x, 60);
  EXPECT_LT(size.x, 120);
  // An unknown font handle falls back to the default rather than failing mid-frame.
  EXPECT_EQ(renderer_->measure_text("Options", 24, FontHandle{99}), size);
}

}  // namespace
}  // namespace nw::gfx::testing
