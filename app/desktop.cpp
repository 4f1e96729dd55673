/*
 * Drives the game from a desktop process, either offscreen for pictures, scenarios and timing, or
 * in a window for play. Both entry points boot the world and settings first, then open a Screen,
 * load the start scene and step the world, drawing through a SceneRenderer. The offscreen path
 * advances by the fixed opt.dt, while the windowed one uses measured time. Each returns a process
 * exit code, with errors printed to stderr.
 */
#include "app/desktop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "app/desktop_input.h"
#include "app/game_setup.h"
#include "app/scenario.h"
#include "app/scene_renderer.h"
#include "app/ui_bridge.h"
#include "platform/app/app_services.h"
#include "platform/input/input.h"
#include "platform/render/render.h"

namespace nw {

namespace {

// The window is declared first so that the renderer created from it is destroyed before it.
struct Screen {
  std::unique_ptr<gfx::Window> window;
  std::unique_ptr<gfx::Renderer> renderer;
};

bool open_screen(const Options& o, const Settings& s, bool hidden, Screen& out, std::string& error) {
  gfx::WindowDesc d;
  // The size in the options counts only if it differs from 1280x720, and then both numbers come
  // from there. For example, 1280x1080 is used as given, while exactly 1280x720 falls back to the
  // settings.
  d.width = o.width != 1280 || o.height != 720 ? o.width : s.get_int("graphics.width");
  d.height = o.width != 1280 || o.height != 720 ? o.height : s.get_int("graphics.height");
  d.fullscreen = !hidden && s.get_bool("graphics.fullscreen");
  d.vsync = !hidden && s.get_bool("graphics.vsync");
  d.hidden = hidden;
  auto w = gfx::Window::create(d);
  if (!w) {
    error = w.error();
    return false;
  }
  out.window = std::move(w.value());
  gfx::RendererOptions ro;
  ro.msaa_samples = s.get_int("graphics.msaa");
  ro.render_scale = static_cast<float>(s.get_number("graphics.render_scale"));
  auto r = gfx::Renderer::create(*out.window, ro);
  if (!r) {
    error = r.error();
    return false;
  }
  out.renderer = std::move(r.value());
  return true;
}

// Turns boot problems into stderr lines and an exit code: 0 on success, 1 on failure. The look
// settings are installed only on a world that booted.
int boot(World& world, Settings& settings, const Options& o, bool headless) {
  std::vector<std::string> problems;
  if (!boot_world(world, settings, o, problems)) {
    for (auto& p : problems) std::cerr << "nightwood: " << p << "\n";
    return 1;
  }
  install_look_settings(world);
  return 0;
}

}  // namespace

int run_screenshot(const Options& o) {
  // Offscreen rendering needs no display: SDL's offscreen driver makes an EGL context.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  World world;
  Settings settings;
  Options opt = o;
  opt.headless = true;  // no sound device for a picture
  if (int rc = boot(world, settings, opt, true)) return rc;
  // Gives the scene a size to read while it loads; the renderer's real target size replaces it
  // after the join.
  input(world).set_screen_size({static_cast<float>(o.width), static_cast<float>(o.height)});
  // The scene loads while the graphics driver starts: neither needs the other.
  std::string scene_error;
  // Written by the loader thread, as is scene_error, so neither may be read before the join.
  bool scene_ok = false;
  std::thread loader([&] { scene_ok = load_start_scene(world, opt, scene_error); });
  Screen screen;
  std::string error;
  Options sized = o;
  bool screen_ok = open_screen(sized, settings, true, screen, error);
  // Must come before the early returns below: destroying a thread that is still joinable
  // terminates the process. Until this point the world belongs to the loader.
  loader.join();
  if (!screen_ok) {
    std::cerr << "nightwood: cannot render offscreen: " << error << "\n"
              << "  (no display and no EGL); run the game headless instead: nightwood --headless\n";
    return 1;
  }
  gfx::Size size = screen.renderer->target_size();
  input(world).set_screen_size({static_cast<float>(size.width), static_cast<float>(size.height)});
  if (!scene_ok) {
    std::cerr << "nightwood: " << scene_error << "\n";
    return 1;
  }
  SceneRenderer sr(*screen.renderer);
  if (!o.scenario.empty()) {
    // A scenario drives the game and takes pictures where it says "screenshot FILE".
    Scenario sc;
    sc.add_command("screenshot", 1, [&](Scenario& s, World& w, const ScenarioLine& l) {
      sr.draw(w);
      auto st = screen.renderer->save_screenshot(l.args[0]);
      if (!st.ok()) {
        s.fail(l, st.error());
        return CommandStatus::Failed;
      }
      s.emit({{"t", s.now()}, {"screenshot", l.args[0]}});
      return CommandStatus::Done;
    });
    sc.set_output(&std::cout);
    std::string err;
    // Exit codes tell the outcomes apart: 2 for a scenario that does not load, 3 for one that
    // fails while running, and 1 for boot, graphics, scene or file errors.
    if (!sc.load(o.scenario, err)) {
      std::cerr << "nightwood: bad scenario: " << err << "\n";
      return 2;
    }
    double now = 0;
    uint64_t frames = 0;
    // The limit counts simulated seconds, not wall-clock time.
    while (!sc.finished() && now < 3600) {
      sc.before_frame(world, now);
      // Commands run before the frame, so a scenario that finishes there does not advance the
      // world once more.
      if (sc.finished()) break;
      world.frame(opt.dt);
      // Computed from the frame count instead of by repeated addition, so rounding errors do not
      // build up over a long scenario.
      now = ++frames * static_cast<double>(opt.dt);
    }
    if (sc.failed()) {
      std::cerr << "nightwood: scenario failed: " << sc.failure() << "\n";
      return 3;
    }
    return 0;
  }
  if (o.measure_fps) {
    // Every frame drawn and finished, as a player's screen would be.
    int frames = std::max(1, o.frames);
    auto t0 = std::chrono::steady_clock::now();
    gfx::RenderStats st;
    for (int i = 0; i < frames; ++i) {
      world.frame(opt.dt);
      st = sr.draw(world);
      (void)screen.renderer->read_pixels();  // waits for the frame, as a swap would
    }
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The time covers simulation, drawing and reading the pixels back; 300 frames in 2.5 s print
    // as 120.0 fps.
    std::printf("figure %s_fps %.1f fps\n", world.active_scene_name().c_str(), frames / secs);
    std::printf("figure %s_draw_calls %d calls\n", world.active_scene_name().c_str(), st.draw_calls);
  } else {
    // Only the last state is drawn, since the frames before it are needed just to advance the
    // game.
    for (int i = 0; i < std::max(1, o.frames); ++i) world.frame(opt.dt);
    sr.draw(world);
  }
  auto st = screen.renderer->save_screenshot(o.screenshot);
  if (!st.ok()) {
    std::cerr << "nightwood: " << st.error() << "\n";
    return 1;
  }
  std::cout << "wrote " << o.screenshot << " (" << size.width << "x" << size.height << ", "
            << screen.renderer->last_stats().draw_calls << " draw calls)\n";
  return 0;
}

int run_windowed(const Options& o) {
  World world;
  Settings settings;
  if (int rc = boot(world, settings, o, false)) return rc;
  Screen screen;
  std::string error;
  if (!open_screen(o, settings, false, screen, error)) {
    std::cerr << "nightwood: cannot open a window: " << error << "\n"
              << "  With no display, run the game headless: nightwood --headless [--scenario FILE]\n";
    return 1;
  }
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // real touches arrive once, as fingers
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Set before the scene loads, so code that runs during loading can already read the display's
  // rate.
  app(world).set_refresh_rate(screen.window->refresh_rate());
  if (!load_start_scene(world, o, error)) {
    std::cerr << "nightwood: " << error << "\n";
    return 1;
  }
  // The desktop player's sessions can be recorded for bug reports and replays.
  DesktopInput in(world, *screen.window);
  SessionRecorder recorder;
  if (!o.record.empty()) {
    // Opened after the scene has loaded because the recording is given the active scene's name.
    if (!recorder.open(o.record, o.seed, world.active_scene_name(), error)) {
      std::cerr << "nightwood: " << error << "\n";
      return 1;
    }
    in.record_into(&recorder);
  }
  SceneRenderer sr(*screen.renderer);
  bool overlay = false;
  auto last = std::chrono::steady_clock::now();
  double avg_ms = 16.7;
  bool vsync_on = screen.window->vsync();
  while (!in.quit() && !app(world).quit_requested()) {
    auto now = std::chrono::steady_clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    // A moving average that gives the newest frame 5 percent: from 16.7 ms, one 33.4 ms frame
    // raises it to about 17.5, which keeps the overlay readable.
    avg_ms = avg_ms * 0.95 + dt * 1000.0 * 0.05;
    // Polled before the world steps, so this frame already sees the new input.
    in.poll(dt);
    if (in.toggle_overlay()) overlay = !overlay;
    gfx::Size size = screen.renderer->target_size();
    input(world).set_screen_size({static_cast<float>(size.width), static_cast<float>(size.height)});
    world.frame(dt);
    recorder.frame_done(world, dt);
    // The game may switch vsync off (it paces to the display's rate itself).
    bool want_vsync = app(world).vsync_count() > 0;
    // If set_vsync returns false, vsync_on keeps its old value and the switch is tried again next
    // frame.
    if (want_vsync != vsync_on) vsync_on = screen.window->set_vsync(want_vsync) ? want_vsync : vsync_on;
    char text[96] = "";
    if (overlay) std::snprintf(text, sizeof text, "%.0f fps  %.2f ms", 1000.0 / avg_ms, avg_ms);
    sr.draw(world, text);
    screen.renderer->present();
    int pace = app(world).paced_frame_rate();
    if (!vsync_on && pace > 0) {
      // Counted from the start of the frame, so work already done shortens the sleep. At a pace of
      // 60 the deadline is about 16.7 ms after now, and a frame that took 5 ms sleeps for about
      // 11.7. One that overran does not sleep.
      auto frame_end = now + std::chrono::duration<double>(1.0 / pace);
      std::this_thread::sleep_until(frame_end);
    }
  }
  recorder.close();
  return 0;
}

}  // namespace nw
