/*
 * Opens an SDL window with an OpenGL context and answers questions about it. The order in create
 * matters: video subsystem, context attributes, window, context, make current, load functions,
 * swap interval. A failure at any step up to loading the functions returns an Error, and the
 * partly filled Impl then releases whatever exists so far. Sizes and full-screen state are asked
 * of SDL on every call, while the vsync flag, the API and the two description strings are stored
 * in Impl.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include "platform/render/gl_api.h"

namespace nw::gfx {

// Owns the SDL objects. It is created only after SDL_InitSubSystem has succeeded, so its
// destructor balances that call exactly once.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  GraphicsApi api = GraphicsApi::Gl33;
  std::string driver;
  std::string description;
  bool vsync = false;
  ~Impl() {
    // The context goes before the window it was made for. The null checks serve a create that
    // stopped halfway.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

std::string no_window(const std::string& what) {
  return "render: cannot open a window (" + what + "); run with --headless to play without one";
}

void request_context(GraphicsApi api) {
  // These attributes are global to SDL and are read when the window and context are created, so
  // this must run before SDL_CreateWindow. The reset clears values left from an earlier window.
  SDL_GL_ResetAttributes();
  if (api == GraphicsApi::Gles30) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // The scene is drawn into the renderer's own framebuffers; the window's needs no depth.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

}  // namespace

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because the unique_ptr can only delete Impl where the type is complete.
Window::~Window() = default;

Result<std::unique_ptr<Window>> Window::create(const WindowDesc& desc) {
  // Returns before Impl exists, so a failed start is not matched by a quit.
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{no_window(std::string("no video device: ") + SDL_GetError())};
  auto impl = std::make_unique<Impl>();
  const char* driver = SDL_GetCurrentVideoDriver();
  impl->driver = driver ? driver : "unknown";
  impl->api = desc.api;
  request_context(desc.api);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (desc.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (desc.high_dpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (desc.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // A zero or negative size is raised to 1.
  impl->window = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  std::max(1, desc.width), std::max(1, desc.height), flags);
  if (!impl->window)
    return Error{no_window("video driver '" + impl->driver + "' made no window: " + SDL_GetError())};
  impl->context = SDL_GL_CreateContext(impl->window);
  if (!impl->context)
    return Error{no_window("video driver '" + impl->driver + "' has no OpenGL " +
                           (desc.api == GraphicsApi::Gles30 ? "ES 3.0" : "3.3") + " context: " + SDL_GetError())};
  if (SDL_GL_MakeCurrent(impl->window, impl->context) != 0)
    return Error{no_window("cannot use the OpenGL context: " + std::string(SDL_GetError()))};
  // Needs the context to be current, as do the glGetString calls below.
  std::string missing = load_gl_functions();
  if (!missing.empty()) return Error{no_window("the OpenGL driver lacks " + missing)};
  auto str = [](GLenum e) {
    const GLubyte* s = glGetString(e);
    return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
  };
  impl->description = "OpenGL " + str(GL_VERSION) + " / " + str(GL_RENDERER);
  // Records what the driver granted, not what was asked: a refused interval leaves vsync false and
  // the window still opens.
  impl->vsync = desc.vsync && SDL_GL_SetSwapInterval(1) == 0;
  // Set explicitly, since the interval of a new context need not be 0.
  if (!desc.vsync) SDL_GL_SetSwapInterval(0);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Size Window::drawable_size() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return {w, h};
}

Size Window::window_size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return {w, h};
}

float Window::pixel_scale() const {
  Size d = drawable_size(), w = window_size();
  // Only widths are compared: 2560 pixels over 1280 units gives 2. A window with no width reads as
  // 1, which avoids dividing by zero.
  return w.width > 0 ? float(d.width) / float(w.width) : 1.0f;
}

bool Window::resize(int width, int height) {
  if (width <= 0 || height <= 0) return false;
  SDL_SetWindowSize(impl_->window, width, height);
  // SDL_SetWindowSize reports no result and the system may refuse or limit the size, so the answer
  // comes from reading it back.
  Size now = window_size();
  return now.width == width && now.height == height;
}

bool Window::set_fullscreen(bool on) {
  return SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const {
  return (SDL_GetWindowFlags(impl_->window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

bool Window::set_vsync(bool on) {
  bool done = SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
  // A refused change keeps the old flag, so vsync() goes on telling the setting last accepted.
  if (done) impl_->vsync = on;
  return done;
}

bool Window::vsync() const { return impl_->vsync; }

void Window::set_title(const std::string& title) { SDL_SetWindowTitle(impl_->window, title.c_str()); }

int Window::refresh_rate() const {
  int display = SDL_GetWindowDisplayIndex(impl_->window);
  SDL_DisplayMode mode;
  // The display index is negative when SDL cannot tell which display holds the window.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

GraphicsApi Window::api() const { return impl_->api; }
const std::string& Window::video_driver() const { return impl_->driver; }
const std::string& Window::gl_description() const { return impl_->description; }
void Window::swap() { SDL_GL_SwapWindow(impl_->window); }
SDL_Window* Window::sdl_window() const { return impl_->window; }

}  // namespace nw::gfx
