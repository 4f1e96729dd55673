/*
 * Bakes TrueType glyphs into single-channel atlases with stb_truetype and lays out UTF-8 text as
 * textured quads over them. Loading keeps the file's bytes and lists the wanted characters the
 * font has; layout decodes the text, splits it into lines, aligns the block in a rectangle whose y
 * axis points up, and emits one quad per visible glyph. Measuring runs the same layout, so both
 * agree on size. Atlases are baked on first use and cached per whole pixel size, so even const
 * calls may change shared state and need a lock if threads share a font.
 */
#include "platform/render/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <unordered_map>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace nw::gfx {
namespace {

// Latin-1 covers the game's Swedish and English texts; a few typographic marks on top.
std::vector<int> glyph_set() {
  std::vector<int> cps;
  for (int c = 32; c < 127; ++c) cps.push_back(c);
  for (int c = 160; c < 256; ++c) cps.push_back(c);
  for (int c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC}) cps.push_back(c);
  return cps;
}

std::vector<uint32_t> decode_utf8(std::string_view s) {
  std::vector<uint32_t> out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The leading bits give the sequence length; a continuation byte in this place gives 0.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {  // broken byte: show it as a replacement and move on
      out.push_back('?');
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. For C3 A9 the length is 2, the mask 0x1F
    // leaves 3, and (3 << 6) | 0x29 is 0xE9, é.
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool bad = false;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = s[i + k];
      if ((cc & 0xC0) != 0x80) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(bad ? '?' : cp);
    // A broken sequence uses up only its first byte, so C3 41 becomes '?' followed by 'A' and the
    // good letter is not lost.
    i += bad ? 1 : len;
  }
  return out;
}

constexpr int kMinBaked = 6;
constexpr int kMaxBaked = 128;

}  // namespace

struct Font::Impl {
  std::string path;
  // info points into these bytes, so they must not change or move while the font is in use.
  std::vector<unsigned char> ttf;
  stbtt_fontinfo info{};
  // A glyph has the same position here and in Baked::chars, and index_of maps a code point to it.
  std::vector<int> codepoints;
  std::unordered_map<uint32_t, int> index_of;
  int ascent = 0, descent = 0, line_gap = 0;  // font units
  struct Baked {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    std::vector<stbtt_packedchar> chars;
  };
  // Map entries stay where they are when others are added, so references from bake and pixel
  // pointers from atlas remain good for the font's lifetime.
  mutable std::map<int, Baked> baked;

  float scale(float px) const { return stbtt_ScaleForMappingEmToPixels(&info, px); }

  const Baked& bake(int px) const {
    auto it = baked.find(px);
    if (it != baked.end()) return it->second;
    Baked b;
    b.chars.resize(codepoints.size());
    // Small text gets horizontal oversampling so it stays sharp at fractional positions.
    int over = px < 40 ? 2 : 1;
    // Packing starts over on a cleared sheet of twice the side until all glyphs fit, and 4096 is
    // the last size tried.
    for (int side = 256;; side *= 2) {
      b.width = side;
      b.height = side;
      b.pixels.assign(size_t(side) * side, 0);
      stbtt_pack_context ctx;
      if (!stbtt_PackBegin(&ctx, b.pixels.data(), side, side, 0, 1, nullptr)) break;
      stbtt_PackSetOversampling(&ctx, over, 1);
      stbtt_pack_range range{};
      // The macro asks for sizes by em square, the same measure scale() uses, so baked glyphs and
      // line metrics agree.
      range.font_size = STBTT_POINT_SIZE(float(px));
      range.array_of_unicode_codepoints = const_cast<int*>(codepoints.data());
      range.num_chars = int(codepoints.size());
      range.chardata_for_range = b.chars.data();
      int ok = stbtt_PackFontRanges(&ctx, ttf.data(), 0, &range, 1);
      stbtt_PackEnd(&ctx);
      if (ok || side >= 4096) break;
    }
    return baked.emplace(px, std::move(b)).first->second;
  }

  int glyph_index(uint32_t cp) const {
    auto it = index_of.find(cp);
    if (it != index_of.end()) return it->second;
    // load enters '?' whatever the font contains, so this lookup always succeeds.
    return index_of.at('?');
  }
};

Font::Font(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return Error{"render: font file '" + path + "' cannot be opened"};
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  impl->ttf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (impl->ttf.size() < 12) return Error{"render: font file '" + path + "' is empty or cut short"};
  int offset = stbtt_GetFontOffsetForIndex(impl->ttf.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->ttf.data(), offset))
    return Error{"render: font file '" + path + "' is not a TrueType font"};
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->line_gap);
  for (int cp : glyph_set()) {
    // Index 0 is the font's missing-glyph mark. Such characters are left out and drawn as '?',
    // which is kept regardless because glyph_index falls back on it.
    if (stbtt_FindGlyphIndex(&impl->info, cp) == 0 && cp != '?') continue;
    impl->index_of[uint32_t(cp)] = int(impl->codepoints.size());
    impl->codepoints.push_back(cp);
  }
  if (!impl->index_of.count('?')) return Error{"render: font file '" + path + "' has no basic Latin letters"};
  return std::unique_ptr<Font>(new Font(std::move(impl)));
}

const std::string& Font::path() const { return impl_->path; }
// Descent is normally negative, so subtracting it adds height. Ascent 800, descent -200 and gap
// 100 in an em of 1000 units give 22 at 20 px.
float Font::line_height(float px) const { return (impl_->ascent - impl_->descent + impl_->line_gap) * impl_->scale(px); }
float Font::ascent(float px) const { return impl_->ascent * impl_->scale(px); }
float Font::descent(float px) const { return impl_->descent * impl_->scale(px); }

// 17.6 is baked at 18, and 200 at 128; layout stretches the latter by 200 / 128 = 1.5625.
int Font::atlas_size_for(float px) { return std::clamp(int(std::lround(px)), kMinBaked, kMaxBaked); }

GlyphAtlas Font::atlas(float px) const {
  int size = atlas_size_for(px);
  const Impl::Baked& b = impl_->bake(size);
  return {size, b.width, b.height, b.pixels.data()};
}

TextLayout Font::layout(std::string_view utf8, float px, Rect rect, TextLayoutOptions opt) const {
  TextLayout out;
  if (!(px > 0)) return out;
  int size = atlas_size_for(px);
  const Impl::Baked& b = impl_->bake(size);
  float s = px / float(size);  // baked metrics to the asked size
  float kern_scale = impl_->scale(px);
  std::vector<uint32_t> text = decode_utf8(utf8);

  auto advance = [&](uint32_t cp, uint32_t next) {
    float a = b.chars[impl_->glyph_index(cp)].xadvance * s;
    // Kerning comes in font units and is scaled straight to px, unlike the baked advance. A next
    // of 0 marks the end of a line, where there is nothing to kern against.
    if (next) a += stbtt_GetCodepointKernAdvance(&impl_->info, int(cp), int(next)) * kern_scale;
    return a;
  };
  auto width_of = [&](size_t from, size_t to) {
    float w = 0;
    for (size_t i = from; i < to; ++i) w += advance(text[i], i + 1 < to ? text[i + 1] : 0);
    return w;
  };

  // Lines as [begin, end) ranges of code points, trailing spaces left out of the width.
  struct Line { size_t begin, end; float width; };
  std::vector<Line> lines;
  size_t line_start = 0;
  auto finish_line = [&](size_t begin, size_t end) {
    size_t e = end;
    while (e > begin && text[e - 1] == ' ') --e;
    lines.push_back({begin, e, width_of(begin, e)});
  };
  bool wrap = opt.wrap && rect.width > 0;
  // The loop runs one past the end so the last paragraph is closed too. Empty text therefore still
  // gives one empty line, and lines.size() - 1 below cannot wrap around.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\n') {
      if (wrap) {
        // Greedy word wrap inside this paragraph.
        size_t begin = line_start, last_break = std::string::npos;
        for (size_t k = line_start; k < i; ++k) {
          if (text[k] == ' ') last_break = k;
          // When a letter crosses the edge, the line ends at its last space and the next begins
          // right after it. With room for five equal letters, "aa bb cc" breaks into "aa bb" and
          // "cc". A word wider than the rectangle has no space to break at and sticks out.
          if (k > begin && text[k] != ' ' && width_of(begin, k + 1) > rect.width && last_break != std::string::npos && last_break >= begin) {
            finish_line(begin, last_break);
            begin = last_break + 1;
            last_break = std::string::npos;
          }
        }
        finish_line(begin, i);
      } else {
        finish_line(line_start, i);
      }
      line_start = i + 1;
    }
  }

  float lh = line_height(px), asc = ascent(px), desc = descent(px);
  // Three lines with line height 22, ascent 16 and descent -4 take 2 × 22 + 20 = 64. Aligned to
  // the bottom, the first baseline is at 64 - 16 = 48 and the last at 4, leaving just the descent
  // below it.
  float block_h = (lines.size() - 1) * lh + asc - desc;
  float first_baseline = 0;
  switch (opt.v_align) {
    case VAlign::Top: first_baseline = rect.top() - asc; break;
    case VAlign::Middle: first_baseline = rect.y + rect.height * 0.5f + block_h * 0.5f - asc; break;
    case VAlign::Bottom: first_baseline = rect.y + block_h - asc; break;
  }
  out.atlas_size = size;
  out.lines = int(lines.size());
  out.size.y = block_h;
  float iw = 1.0f / b.width, ih = 1.0f / b.height;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    out.size.x = std::max(out.size.x, line.width);
    float x = rect.x;
    if (opt.h_align == HAlign::Center) x = rect.x + (rect.width - line.width) * 0.5f;
    if (opt.h_align == HAlign::Right) x = rect.right() - line.width;
    // Whole-pixel pens keep the glyph edges crisp.
    x = std::round(x);
    // Each baseline is rounded from the exact value, so rounding errors do not add up down the
    // block.
    float baseline = std::round(first_baseline - li * lh);
    for (size_t i = line.begin; i < line.end; ++i) {
      uint32_t cp = text[i];
      const stbtt_packedchar& c = b.chars[impl_->glyph_index(cp)];
      // A space has no pixels and gets no quad, but the pen still moves on below.
      if (c.x1 > c.x0 && c.y1 > c.y0) {
        GlyphQuad q;
        // stb_truetype counts offsets downwards from the baseline, so the quad's lower edge comes
        // from yoff2. With baseline 100, yoff -12 and yoff2 3 at scale 1, it spans 97 to 112. v0
        // belongs to the upper edge, as atlas rows also run downwards.
        q.screen = {x + c.xoff * s, baseline - c.yoff2 * s, (c.xoff2 - c.xoff) * s, (c.yoff2 - c.yoff) * s};
        q.u0 = c.x0 * iw;
        q.u1 = c.x1 * iw;
        q.v0 = c.y0 * ih;
        q.v1 = c.y1 * ih;
        out.glyphs.push_back(q);
      }
      x += advance(cp, i + 1 < line.end ? text[i + 1] : 0);
    }
  }
  return out;
}

// The rectangle's zero height does no harm, since it affects only where lines are placed and not
// the size. A wrap width of 0 or less means no wrapping.
Vec2 Font::measure(std::string_view utf8, float px, float wrap_width) const {
  TextLayoutOptions opt;
  opt.wrap = wrap_width > 0;
  return layout(utf8, px, Rect{0, 0, wrap_width, 0}, opt).size;
}

}  // namespace nw::gfx
