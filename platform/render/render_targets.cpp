/*
 * Creates and frees the offscreen framebuffers a frame is drawn into. resize_targets builds a
 * scene target at the render scale, multisampled if asked for, with a single-sampled resolve
 * texture, and an 8-bit output target at full size. It tries colour formats in turn until the
 * driver accepts one, calling release_targets between tries. The GL names live in Impl's targets,
 * where zero means not created.
 */
#include <string>

#include "platform/render/renderer_impl.h"

namespace nw::gfx {

// Also works on a half-built set, since GL skips names that are zero. Resetting the struct clears
// the size as well, so the next resize_targets builds afresh.
void Renderer::Impl::release_targets() {
  RenderTargets& t = targets;
  GLuint fbos[] = {t.scene_fbo, t.resolve_fbo, t.output_fbo};
  glDeleteFramebuffers(3, fbos);
  GLuint rbs[] = {t.scene_color_rb, t.scene_depth_rb};
  glDeleteRenderbuffers(2, rbs);
  GLuint texs[] = {t.resolve_tex, t.output_tex};
  glDeleteTextures(2, texs);
  t = RenderTargets{};
}

namespace {

GLuint make_target_texture(GLenum internal, GLenum format, GLenum type, Size size, GLint filter = GL_NEAREST) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glTexImage2D(GL_TEXTURE_2D, 0, GLint(internal), size.width, size.height, 0, format, type, nullptr);
  // The default minifying filter expects mipmaps, and a texture without them would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

bool complete(GLuint fbo) {
  // Leaves fbo bound, so callers bind again what they need next.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

Status Renderer::Impl::resize_targets(Size size) {
  // scene_fbo is tested too: when no format worked the size is already stored, and the zero name
  // is what makes the next call try again.
  if (targets.size == size && targets.scene_fbo) return {};
  release_targets();
  RenderTargets& t = targets;
  t.size = size;
  const Size out = size;
  // A scale of 0.5 turns 1280 x 720 into 640 x 360; the lower bound of 1 keeps a tiny window from
  // asking for an empty target.
  size = {std::max(1, int(std::lround(size.width * render_scale))), std::max(1, int(std::lround(size.height * render_scale)))};
  t.scene_size = size;

  // Linear light needs more than 8 bits or the dark end bands; half floats
  // where the driver can draw into them (GLES needs an extension for that).
  const GLenum formats[] = {GL_RGBA16F, GL_R11F_G11F_B10F, GL_RGBA8};
  for (GLenum format : formats) {
    // One sample is plain drawing, so it counts as 0; 4 requested with a limit of 2 gives 2.
    int samples = std::min(requested_samples > 1 ? requested_samples : 0, max_samples);
    GLenum type = format == GL_RGBA8 ? GL_UNSIGNED_BYTE : GL_HALF_FLOAT;
    GLenum pixel = format == GL_R11F_G11F_B10F ? GL_RGB : GL_RGBA;
    // Filtered: the edge smoothing reads between texels.
    t.resolve_tex = make_target_texture(format, pixel, type, size, GL_LINEAR);
    glGenFramebuffers(1, &t.resolve_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolve_fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolve_tex, 0);

    glGenRenderbuffers(1, &t.scene_depth_rb);
    glBindRenderbuffer(GL_RENDERBUFFER, t.scene_depth_rb);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.width, size.height);
    if (samples > 0) {
      glGenRenderbuffers(1, &t.scene_color_rb);
      glBindRenderbuffer(GL_RENDERBUFFER, t.scene_color_rb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.width, size.height);
      glGenFramebuffers(1, &t.scene_fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, t.scene_fbo);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.scene_color_rb);
    } else {
      // No multisampling: draw straight into the texture the gamma step reads.
      t.scene_fbo = t.resolve_fbo;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, t.scene_fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.scene_depth_rb);
    // With multisampling these are two framebuffers with different attachments, and the driver has
    // to accept both.
    if (complete(t.scene_fbo) && complete(t.resolve_fbo)) {
      t.samples = samples;
      t.scene_format = format;
      break;
    }
    // Both fields hold one framebuffer here; dropping the copy leaves a single name to delete.
    if (t.scene_fbo == t.resolve_fbo) t.scene_fbo = 0;
    release_targets();
    t.size = out;
  }
  if (!t.resolve_fbo) return Error{"render: the driver cannot draw into any colour format tried for the scene"};

  t.output_tex = make_target_texture(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glGenFramebuffers(1, &t.output_fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.output_fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.output_tex, 0);
  if (!complete(t.output_fbo)) return Error{"render: the driver cannot draw into an 8-bit colour target"};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (glGetError() == GL_OUT_OF_MEMORY)
    return Error{"render: out of graphics memory for a " + std::to_string(size.width) + " x " +
                 std::to_string(size.height) + " target"};
  return {};
}

}  // namespace nw::gfx
