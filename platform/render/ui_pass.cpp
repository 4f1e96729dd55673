// The interface pass: images and texts in screen pixels over the finished
// picture. Colours blend as sRGB values, the way interface artists pick them.
#include <algorithm>

#include "platform/render/renderer_impl.h"

namespace nw::gfx {

// Keeps one texture per font and atlas pixel size. The first call uploads the coverage; later
// calls with the same key return that texture without reading the atlas pixels again.
GLuint Renderer::Impl::glyph_texture(size_t font_index, const GlyphAtlas& atlas) {
  auto key = std::make_pair(font_index, atlas.pixel_size);
  auto it = glyph_textures.find(key);
  if (it != glyph_textures.end()) return it->second;
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  // Rows are one byte per pixel with no padding. Under OpenGL's default alignment of 4, an atlas 5
  // wide would be read as if each row took 8 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.coverage);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glyph_textures.emplace(key, tex);
  return tex;
}

namespace {

// A stretch of neighbouring quads that share a texture and shader mode, drawn with one call.
// Positions count vertices, not floats.
struct Run {
  GLuint texture;
  bool coverage;
  size_t first_vertex;
  size_t vertex_count;
};

// Two triangles; `uv_bottom`/`uv_top` are the v at the quad's lower and upper edge.
void push_quad(std::vector<float>& v, Rect r, float u0, float u1, float v_bottom, float v_top, Color c) {
  float x0 = r.x, y0 = r.y, x1 = r.right(), y1 = r.top();
  const float corners[6][4] = {{x0, y0, u0, v_bottom}, {x0, y1, u0, v_top}, {x1, y1, u1, v_top},
                               {x0, y0, u0, v_bottom}, {x1, y1, u1, v_top}, {x1, y0, u1, v_bottom}};
  // Each vertex is 8 floats: position, uv, then colour. The divisions by 8 in draw_ui depend on
  // this layout.
  for (const auto& k : corners) v.insert(v.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a});
}

}  // namespace

// Works in two stages: the items become vertices and runs in list order, then one upload feeds all
// the draws. With no depth test, a later item covers an earlier one, so only neighbours may share
// a run; sorting by texture would change the picture.
void Renderer::Impl::draw_ui(const FrameDesc& frame) {
  if (frame.ui.empty()) return;
  ui_vertices.clear();
  std::vector<Run> runs;
  auto begin_run = [&](GLuint tex, bool coverage) {
    size_t at = ui_vertices.size() / 8;
    // Two images with the same texture followed by a text make two runs: vertices 0 to 11, then
    // the text from vertex 12.
    if (runs.empty() || runs.back().texture != tex || runs.back().coverage != coverage) runs.push_back({tex, coverage, at, 0});
  };
  // Counts from the start of the run, so it is right for a new run and for one that was just
  // extended. It needs begin_run first, as runs must not be empty.
  auto end_run = [&]() { runs.back().vertex_count = ui_vertices.size() / 8 - runs.back().first_vertex; };

  for (const UiItem& item : frame.ui) {
    if (const UiImage* img = std::get_if<UiImage>(&item)) {
      if (img->rect.width <= 0 || img->rect.height <= 0 || img->color.a <= 0) continue;
      // An image without a texture shows its plain colour through the white texture.
      GLuint tex = white_texture;
      if (img->texture.valid()) {
        const GpuTexture* t = texture(img->texture);
        // A handle that is set but no longer resolves is counted and skipped, not drawn as a white
        // box.
        if (!t) {
          ++stats.stale_handles;
          continue;
        }
        tex = t->id;
      }
      begin_run(tex, false);
      push_quad(ui_vertices, img->rect, img->uv.x, img->uv.right(), img->uv.y, img->uv.top(), img->color);
      end_run();
    } else if (const UiText* text = std::get_if<UiText>(&item)) {
      if (text->text.empty() || text->color.a <= 0 || text->font_size <= 0) continue;
      // Font ids start at 1, and 0 or an id past the end falls back to the first font. With three
      // fonts, id 3 gives index 2 and id 4 gives index 0. At least one font must be loaded.
      size_t fi = text->font.id == 0 || text->font.id > fonts.size() ? 0 : text->font.id - 1;
      const Font& font = *fonts[fi];
      TextLayout layout = font.layout(text->text, text->font_size, text->rect, {text->h_align, text->v_align, text->wrap});
      if (layout.glyphs.empty()) continue;
      GLuint tex = glyph_texture(fi, font.atlas(text->font_size));
      begin_run(tex, true);
      // The glyph's v1 belongs to its lower edge and v0 to its upper one, hence the swapped order.
      for (const GlyphQuad& g : layout.glyphs) push_quad(ui_vertices, g.screen, g.u0, g.u1, g.v1, g.v0, text->color);
      end_run();
    }
  }
  if (ui_vertices.empty()) return;

  glBindFramebuffer(GL_FRAMEBUFFER, targets.output_fbo);
  glViewport(0, 0, targets.size.width, targets.size.height);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The picture stays opaque: alpha accumulates but the screen shows colour only.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui.id);
  // Clip space is 2 units across, so on a target 1280 wide one pixel is 2 / 1280 = 0.0015625.
  glUniform2f(ui.scale, 2.0f / targets.size.width, 2.0f / targets.size.height);
  glUniform1i(ui.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(ui_vao);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo);
  size_t bytes = ui_vertices.size() * sizeof(float);
  // At least doubles when it grows, so a slowly growing interface does not resize every frame:
  // from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000.
  if (bytes > ui_capacity) ui_capacity = std::max(bytes, ui_capacity * 2);
  // Passing null gives the buffer fresh storage each frame, so the driver need not wait for
  // earlier draws that still read the old contents.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(ui_capacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), ui_vertices.data());
  for (const Run& run : runs) {
    if (run.vertex_count == 0) continue;
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glUniform1i(ui.coverage, run.coverage ? 1 : 0);
    glDrawArrays(GL_TRIANGLES, GLint(run.first_vertex), GLsizei(run.vertex_count));
    ++stats.ui_draw_calls;
  }
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace nw::gfx
