/*
 * Sets up the GL state behind the renderer, turns meshes, pictures and fonts into resources
 * reached by handle, and runs each frame. init picks quality settings from the options and the
 * driver, builds the shader programs and shared buffers, then the render targets. draw fits the
 * targets to the window, runs the scene, post and interface passes in that order and leaves the
 * picture in the output target; present copies it to the window, read_pixels to memory. State
 * lives in one Impl, and calls that touch GL need its context current on the calling thread.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/render/renderer_impl.h"
#include "platform/render/shader_program.h"
#include "platform/render/shader_sources.h"

namespace nw::gfx {

namespace {

// Gives -1 for a name the linked program does not use; GL ignores a later upload to -1, so an
// unused uniform needs no special case.
GLint uniform(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

}  // namespace

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

// Needs the GL context still alive, so a renderer must go before its window. It also runs when
// init fails partway; GL skips names that are zero.
Renderer::Impl::~Impl() {
  if (!window) return;  // init never reached the context
  meshes.for_each([](GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  });
  textures.for_each([](GpuTexture& t) { glDeleteTextures(1, &t.id); });
  for (auto& [key, tex] : glyph_textures) glDeleteTextures(1, &tex);
  glDeleteTextures(1, &white_texture);
  release_targets();
  glDeleteProgram(scene.id);
  glDeleteProgram(post.id);
  glDeleteProgram(ui.id);
  glDeleteVertexArrays(1, &empty_vao);
  glDeleteVertexArrays(1, &ui_vao);
  glDeleteBuffers(1, &instance_vbo);
  glDeleteBuffers(1, &ui_vbo);
}

Status Renderer::Impl::init(Window& w, const RendererOptions& options) {
  // Stored first: the destructor takes a set window as the sign that there may be GL objects to
  // free. The window itself is not owned.
  window = &w;
  api = w.api();
  const GLubyte* renderer_name = glGetString(GL_RENDERER);
  gl_renderer = renderer_name ? reinterpret_cast<const char*>(renderer_name) : "";
  bool software = gl_renderer.find("llvmpipe") != std::string::npos || gl_renderer.find("softpipe") != std::string::npos ||
                  gl_renderer.find("SwiftShader") != std::string::npos;
  AntiAliasing aa = options.anti_aliasing;
  // Auto takes Fxaa on a software rasteriser and Msaa elsewhere; an explicit choice is kept. The
  // two exclude each other, so Fxaa leaves requested_samples at 0.
  if (aa == AntiAliasing::Auto) aa = software ? AntiAliasing::Fxaa : AntiAliasing::Msaa;
  requested_samples = aa == AntiAliasing::Msaa ? options.msaa_samples : 0;
  fxaa = aa == AntiAliasing::Fxaa;
  // A software rasteriser is bound by pixels shaded: a half-size 3D pass is
  // four times cheaper and, under fog and the edge smoothing, hardly shows.
  render_scale = options.render_scale > 0 ? std::clamp(options.render_scale, 0.25f, 1.0f) : (software ? 0.5f : 1.0f);
  // Anisotropic filtering on a software rasteriser halves the frame rate of a
  // forest floor seen at a grazing angle; graphics chips do it almost free.
  float max_anisotropy = 1;
  if (has_gl_extension("GL_EXT_texture_filter_anisotropic") || has_gl_extension("GL_ARB_texture_filter_anisotropic"))
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY, &max_anisotropy);
  float wanted = options.anisotropy > 0 ? float(options.anisotropy) : (software ? 1.0f : 4.0f);
  // Without the extension max_anisotropy is still 1, and so is the result. A wish for 16 on a
  // driver that allows 8 gives 8.
  anisotropy = std::clamp(wanted, 1.0f, std::max(1.0f, max_anisotropy));
  glGetIntegerv(GL_MAX_SAMPLES, &max_samples);

  auto font = Font::load(options.default_font);
  if (!font) return Error{font.error()};
  // The default font goes in first: font() falls back to entry 0 and relies on the list not being
  // empty.
  fonts.push_back(std::move(*font));

  auto sp = build_program(api, "scene", shaders::kSceneVertex, shaders::kSceneFragment);
  if (!sp) return Error{sp.error()};
  scene.id = *sp;
  GLuint p = scene.id;
  scene.view_proj = uniform(p, "u_view_proj");
  scene.uv_transform = uniform(p, "u_uv_transform");
  scene.texture = uniform(p, "u_texture");
  scene.color = uniform(p, "u_color");
  scene.emissive = uniform(p, "u_emissive");
  scene.double_sided = uniform(p, "u_double_sided");
  scene.camera_pos = uniform(p, "u_camera_pos");
  scene.ambient = uniform(p, "u_ambient");
  scene.moon_dir = uniform(p, "u_moon_dir");
  scene.moon_color = uniform(p, "u_moon_color");
  scene.spot_on = uniform(p, "u_spot_on");
  scene.spot_pos = uniform(p, "u_spot_pos");
  scene.spot_dir = uniform(p, "u_spot_dir");
  scene.spot_color = uniform(p, "u_spot_color");
  scene.spot_params = uniform(p, "u_spot_params");
  scene.point_count = uniform(p, "u_point_count");
  scene.point_pos = uniform(p, "u_point_pos");
  scene.point_color = uniform(p, "u_point_color");
  scene.fog = uniform(p, "u_fog");

  auto pp = build_program(api, "post", shaders::kPostVertex, shaders::kPostFragment);
  if (!pp) return Error{pp.error()};
  post.id = *pp;
  post.scene = uniform(post.id, "u_scene");
  post.params = uniform(post.id, "u_params");
  post.texel = uniform(post.id, "u_texel");

  auto up = build_program(api, "interface", shaders::kUiVertex, shaders::kUiFragment);
  if (!up) return Error{up.error()};
  ui.id = *up;
  ui.scale = uniform(ui.id, "u_scale");
  ui.texture = uniform(ui.id, "u_texture");
  ui.coverage = uniform(ui.id, "u_coverage");

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_texture);
  glBindTexture(GL_TEXTURE_2D, white_texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &empty_vao);
  glGenBuffers(1, &instance_vbo);
  glGenVertexArrays(1, &ui_vao);
  glGenBuffers(1, &ui_vbo);
  glBindVertexArray(ui_vao);
  // glVertexAttribPointer records the buffer bound at that moment, so ui_vbo has to be bound
  // before the layout is given. A vertex is 2 + 2 + 4 floats, 32 bytes, with its parts at bytes 0,
  // 8 and 16.
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);

  Size size = w.drawable_size();
  // A minimised window can report zero, and a framebuffer with an empty attachment is incomplete;
  // the lower bound of 1 lets setup go on.
  Status st = resize_targets({std::max(1, size.width), std::max(1, size.height)});
  if (!st) return st;
  if (GLenum e = glGetError(); e != GL_NO_ERROR)
    return Error{"render: the driver reported error " + std::to_string(e) + " while setting up"};
  return {};
}

// On failure impl goes out of scope and its destructor frees what init had made, so the caller
// gets either a working renderer or an error.
Result<std::unique_ptr<Renderer>> Renderer::create(Window& window, const RendererOptions& options) {
  auto impl = std::make_unique<Impl>();
  Status st = impl->init(window, options);
  if (!st) return Error{st.error()};
  return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
}

// Interleaves position, normal and uv into one buffer and measures a bounding sphere for the mesh.
// The validation at the top is what makes positions[0] and normals[i] valid to read.
Result<MeshHandle> Renderer::create_mesh(const MeshData& mesh) {
  std::string bad = validate_mesh(mesh);
  if (!bad.empty()) return Error{"render: cannot upload mesh: " + bad};
  std::vector<float> vertices;
  vertices.reserve(mesh.positions.size() * 8);
  Vec3 lo = mesh.positions[0], hi = lo;
  for (size_t i = 0; i < mesh.positions.size(); ++i) {
    Vec3 p = mesh.positions[i], n = mesh.normals[i];
    Vec2 uv = mesh.uvs.empty() ? Vec2{} : mesh.uvs[i];
    vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  GpuMesh g;
  g.index_count = GLsizei(mesh.indices.size());
  g.bounds_centre = (lo + hi) * 0.5f;
  // The box centre is found first, then the vertex farthest from it. The default cone spans y from
  // 0 to 1, so its centre is at 0.5 and its radius about 0.707, set by the base rim and not by the
  // tip at distance 0.5.
  for (const Vec3& p : mesh.positions) g.bounds_radius = std::max(g.bounds_radius, distance(p, g.bounds_centre));

  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  // A vertex array remembers its index buffer, so vao must be bound now and unbound at the end, or
  // a later index buffer binding could replace this one.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)), mesh.indices.data(), GL_STATIC_DRAW);
  const GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  // The per-instance matrix comes from the shared instance buffer, pointed at per batch.
  for (GLuint a = 4; a < 8; ++a) {
    // A 4 x 4 matrix takes four attributes of four floats. Divisor 1 moves them on once per
    // instance instead of once per vertex.
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);
  // The names are freed here because the mesh has not entered the pool, where the destructor looks
  // for them.
  if (glGetError() == GL_OUT_OF_MEMORY) {
    glDeleteVertexArrays(1, &g.vao);
    glDeleteBuffers(1, &g.vbo);
    glDeleteBuffers(1, &g.ibo);
    return Error{"render: out of graphics memory for a mesh of " + std::to_string(mesh.positions.size()) + " vertices"};
  }
  return MeshHandle{impl_->meshes.add(g)};
}

bool Renderer::destroy_mesh(MeshHandle mesh) {
  auto g = impl_->meshes.remove(mesh.id);
  if (!g) return false;
  glDeleteVertexArrays(1, &g->vao);
  glDeleteBuffers(1, &g->vbo);
  glDeleteBuffers(1, &g->ibo);
  return true;
}

size_t Renderer::mesh_triangles(MeshHandle mesh) const {
  const GpuMesh* g = impl_->meshes.get(mesh.id);
  return g ? size_t(g->index_count / 3) : 0;
}

Result<TextureHandle> Renderer::create_texture(const Image& image, const TextureOptions& options) {
  // The signs are tested before the product, and size_t comes first in it: 30000 x 30000 x 4 is
  // 3.6 billion, more than a 32-bit int holds.
  if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4)
    return Error{"render: cannot upload texture: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                 " picture with " + std::to_string(image.rgba.size()) + " bytes of pixels"};
  GLint max_size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &max_size);
  if (image.width > max_size || image.height > max_size)
    return Error{"render: cannot upload texture: " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                 " is larger than the driver's limit of " + std::to_string(max_size)};
  // GL's first row is the bottom one, so uv (0,0) lands on the picture's bottom-left.
  std::vector<uint8_t> flipped(image.rgba.size());
  size_t row = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y)
    std::memcpy(&flipped[size_t(image.height - 1 - y) * row], &image.rgba[size_t(y) * row], row);

  GpuTexture t;
  t.size = {image.width, image.height};
  glGenTextures(1, &t.id);
  glBindTexture(GL_TEXTURE_2D, t.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
  GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  GLint mag = options.smooth ? GL_LINEAR : GL_NEAREST;
  // Magnifying has no mipmap filters, so mipmaps change min alone. Without them min must be a
  // plain filter, or the texture would be incomplete.
  GLint min = options.mipmaps ? (options.smooth ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  if (options.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  // Ground textures seen at a grazing angle stay sharp.
  if (options.mipmaps && impl_->anisotropy > 1) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY, impl_->anisotropy);
  if (glGetError() == GL_OUT_OF_MEMORY) {
    glDeleteTextures(1, &t.id);
    return Error{"render: out of graphics memory for a " + std::to_string(image.width) + " x " +
                 std::to_string(image.height) + " texture"};
  }
  return TextureHandle{impl_->textures.add(t)};
}

Result<TextureHandle> Renderer::load_texture(const std::string& path, const TextureOptions& options) {
  auto img = load_image(path);
  if (!img) return Error{img.error()};
  auto tex = create_texture(*img, options);
  // load_image names the file in its own errors; create_texture knows no path, so it is added
  // here.
  if (!tex) return Error{tex.error() + " (from '" + path + "')"};
  return tex;
}

bool Renderer::destroy_texture(TextureHandle texture) {
  auto t = impl_->textures.remove(texture.id);
  if (!t) return false;
  glDeleteTextures(1, &t->id);
  return true;
}

Size Renderer::texture_size(TextureHandle texture) const {
  const GpuTexture* t = impl_->textures.get(texture.id);
  return t ? t->size : Size{};
}

Result<FontHandle> Renderer::load_font(const std::string& path) {
  auto f = Font::load(path);
  if (!f) return Error{f.error()};
  impl_->fonts.push_back(std::move(*f));
  // Ids are positions counted from 1: the default font is 1 and the first one loaded here is 2.
  return FontHandle{uint32_t(impl_->fonts.size())};
}

const Font& Renderer::font(FontHandle font) const {
  // Id 0 means the default font, and an id past the end falls back to it too, so there is a font
  // to return.
  size_t i = font.id == 0 ? 0 : font.id - 1;
  return *impl_->fonts[i < impl_->fonts.size() ? i : 0];
}

RenderStats Renderer::draw(const FrameDesc& frame) {
  Impl& r = *impl_;
  r.stats = RenderStats{};
  r.last_error.clear();
  Size size = r.window->drawable_size();
  if (size.width <= 0 || size.height <= 0) return r.stats;  // minimised: nothing to fill
  // draw returns statistics, not a Status, so a failure is left in last_error for the caller to
  // look up.
  if (Status st = r.resize_targets(size); !st) {
    r.last_error = st.error();
    return r.stats;
  }

  Rect vp = frame.camera.viewport;
  if (vp.width <= 0 || vp.height <= 0) vp = Rect{0, 0, float(size.width), float(size.height)};
  // Post reads the scene's picture, so it comes second; the interface goes last to lie on top.
  r.draw_scene(frame, vp);
  r.draw_post(frame);
  r.draw_ui(frame);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.stats.draw_calls = r.stats.scene_draw_calls + r.stats.ui_draw_calls + 1;  // + the gamma step
  return r.stats;
}

void Renderer::present() {
  Impl& r = *impl_;
  if (!r.targets.output_fbo) return;
  Size win = r.window->drawable_size();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.targets.output_fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // The target keeps the size of the last resize. If the window has changed since, the blit
  // stretches the picture to fit it.
  glBlitFramebuffer(0, 0, r.targets.size.width, r.targets.size.height, 0, 0, win.width, win.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  r.window->swap();
}

Size Renderer::target_size() const { return impl_->targets.size; }
// The count in use after the driver's limit, 0 without multisampling; it can be lower than the
// options asked for.
int Renderer::msaa_samples() const { return impl_->targets.samples; }
bool Renderer::edge_smoothing() const { return impl_->fxaa; }
// This reference and the one from last_error follow the live members, so the next draw changes
// what they show.
const RenderStats& Renderer::last_stats() const { return impl_->stats; }
const std::string& Renderer::last_error() const { return impl_->last_error; }

Image Renderer::read_pixels() const {
  const Impl& r = *impl_;
  Image img;
  if (!r.targets.output_fbo) return img;
  img.width = r.targets.size.width;
  img.height = r.targets.size.height;
  std::vector<uint8_t> raw(size_t(img.width) * img.height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, r.targets.output_fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Waits until the GPU has finished the drawing, so calling it every frame is slow.
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads bottom row first; files and Image want the top first.
  img.rgba.resize(raw.size());
  size_t row = size_t(img.width) * 4;
  for (int y = 0; y < img.height; ++y)
    std::memcpy(&img.rgba[size_t(y) * row], &raw[size_t(img.height - 1 - y) * row], row);
  return img;
}

Status Renderer::save_screenshot(const std::string& path) const {
  Image img = read_pixels();
  if (img.rgba.empty()) return Error{"render: cannot save '" + path + "': nothing has been drawn yet"};
  return write_png(path, img);
}

}  // namespace nw::gfx
