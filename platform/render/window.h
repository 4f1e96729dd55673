// The game's window and its OpenGL context, on SDL2. With SDL_VIDEODRIVER=offscreen
// SDL renders through EGL with no display at all; the renderer draws into its
// own framebuffer either way and can read the picture back.
#pragma once

#include <memory>
#include <string>

#include "platform/render/result.h"
#include "platform/render/types.h"

struct SDL_Window;

namespace nw::gfx {

enum class GraphicsApi {
  Gl33,    // desktop OpenGL 3.3 core
  Gles30,  // OpenGL ES 3.0, as phones have
};

struct WindowDesc {
  std::string title = "Nightwood";
  int width = 1280, height = 720;  // in screen units; the drawable may be larger on high-DPI screens
  bool resizable = true;
  bool fullscreen = false;  // desktop-sized borderless full screen
  bool hidden = false;
  bool vsync = true;
  bool high_dpi = true;
  GraphicsApi api = GraphicsApi::Gl33;
};

class Window {
 public:
  // Fails with one line the caller can show, e.g. when there is no display.
  static Result<std::unique_ptr<Window>> create(const WindowDesc& desc = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  Size drawable_size() const;  // pixels the renderer fills
  Size window_size() const;    // screen units, which touches and mouse report in
  float pixel_scale() const;   // drawable pixels per screen unit

  // Each returns whether the system did what was asked.
  bool resize(int width, int height);  // screen units
  bool set_fullscreen(bool on);
  bool fullscreen() const;
  bool set_vsync(bool on);
  bool vsync() const;
  void set_title(const std::string& title);

  // Refresh rate of the display's current mode in Hz, 0 when unknown.
  int refresh_rate() const;
  GraphicsApi api() const;
  const std::string& video_driver() const;
  // "OpenGL 4.5 (Core Profile) Mesa 22.3.6 / llvmpipe (LLVM 15.0.6, 256 bits)"
  const std::string& gl_description() const;

  void swap();
  SDL_Window* sdl_window() const;

 private:
  struct Impl;
  explicit Window(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace nw::gfx
