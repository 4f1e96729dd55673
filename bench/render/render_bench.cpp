// Frame rate of a busy night scene: about 50,000 triangles in 300 objects,
// the flashlight and 8 point lights, fog, at 1280 x 720 offscreen.
// Prints `figure render_fps`, `figure render_draw_calls` and friends.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "bench/render/demo_textures.h"
#include "platform/render/render.h"

using namespace nw;
using namespace nw::gfx;

namespace {

// Loads the meshes and textures into r and returns the frame description that main then reuses for
// every draw. The items add up to 300: 1 ground, 55 stones, 100 trunks with 100 cones, and 44
// crates.
FrameDesc build_scene(Renderer& r) {
  MeshHandle sphere = *r.create_mesh(make_sphere(0.5f, 24, 16));   // 720 triangles
  MeshHandle trunk = *r.create_mesh(make_cylinder(0.5f, 1, 16));   // 64
  MeshHandle cone = *r.create_mesh(make_cone(1, 1, 16));           // 32
  MeshHandle box = *r.create_mesh(make_box());                     // 12
  MeshHandle ground = *r.create_mesh(make_plane({120, 120}, 20, 30));  // 800
  TextureHandle floor = *r.create_texture(demo::forest_floor(256, 3));
  TextureHandle bark = *r.create_texture(demo::bark(128, 4));

  FrameDesc f;
  f.camera.position = {0, 1.7f, -20};
  f.camera.far_plane = 150;
  f.fog = {true, {0.05f, 0.06f, 0.09f, 1}, 0.035f};
  // Uses the fog colour as the background, so geometry lost in the fog blends into the empty part
  // of the picture instead of standing out as a silhouette.
  f.camera.clear_color = f.fog.color;
  f.post.vignette = 0.6f;
  Material earth;
  earth.texture = floor;
  earth.main_texture_scale = {1, 1};
  f.items.push_back({ground, trs({0, 0, 0}), earth});

  // The fixed seed gives the same layout on every run of one build. All placements draw from this
  // one sequence, so changing a count or adding a draw moves everything placed after it, and
  // figures from before and after no longer compare. The distribution may also give other values
  // under another standard library.
  std::mt19937 rng(42);
  std::uniform_real_distribution<float> pos(-25, 25), unit(0, 1);
  Material stone, wood, leaves[2], crate;
  stone.color = {0.4f, 0.4f, 0.42f, 1};
  wood.texture = bark;
  leaves[0].color = {0.15f, 0.25f, 0.14f, 1};
  leaves[1].color = {0.2f, 0.28f, 0.15f, 1};
  crate.color = {0.45f, 0.35f, 0.25f, 1};
  for (int i = 0; i < 55; ++i)
    f.items.push_back({sphere, trs({pos(rng), 0.4f, pos(rng)}, Quat::identity(), {1.2f, 0.8f, 1.0f}), stone});
  for (int i = 0; i < 100; ++i) {
    // Drawn once into variables because the trunk and its cone must share the same spot.
    float x = pos(rng), z = pos(rng);
    f.items.push_back({trunk, trs({x, 1.5f, z}, Quat::identity(), {0.35f, 3, 0.35f}), wood});
    f.items.push_back({cone, trs({x, 2.2f, z}, Quat::identity(), {1.6f, 3.2f, 1.6f}), leaves[i % 2]});
  }
  for (int i = 0; i < 44; ++i)
    f.items.push_back({box, trs({pos(rng), 0.5f, pos(rng)}, axis_angle({0, 1, 0}, unit(rng) * 90)), crate});

  // The factor 0.6 keeps the lights within 15 units of the centre on x and z, while the objects
  // spread out to 25.
  for (int i = 0; i < 8; ++i)
    f.point_lights.push_back({{pos(rng) * 0.6f, 1.5f, pos(rng) * 0.6f}, 9, {1.0f, 0.7f, 0.4f, 1}, 2.0f});
  // Position and direction are left out here: the frame lambda in main sets both before each draw.
  SpotLight torch;
  torch.range = 25;
  torch.angle = 45;
  torch.intensity = 2.5f;
  f.flashlight = torch;

  UiText fps;
  fps.text = "Keys 3/7";
  fps.rect = {20, 660, 300, 40};
  f.ui.push_back(fps);
  return f;
}

}  // namespace

// Returns 0 after a full run, 1 when the window or the renderer cannot be created, and 2 for a
// flag it does not know.
int main(int argc, char** argv) {
  int frames = 300;
  RendererOptions options;
  // Arguments are read in pairs of flag and value, so a last flag with no value after it is never
  // looked at.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string flag = argv[i];
    // atoi gives 0 for text that is not a number. The lower bound of 1 turns that into one frame
    // and keeps the divisions by frames below valid.
    if (flag == "--frames") frames = std::max(1, std::atoi(argv[i + 1]));
    else if (flag == "--msaa") options.msaa_samples = std::atoi(argv[i + 1]);
    else if (flag == "--aa" && std::string(argv[i + 1]) == "msaa") options.anti_aliasing = AntiAliasing::Msaa;
    else if (flag == "--aa" && std::string(argv[i + 1]) == "fxaa") options.anti_aliasing = AntiAliasing::Fxaa;
    else if (flag == "--aa" && std::string(argv[i + 1]) == "off") options.anti_aliasing = AntiAliasing::Off;
    else if (flag == "--aa" && std::string(argv[i + 1]) == "auto") options.anti_aliasing = AntiAliasing::Auto;
    else if (flag == "--scale") options.render_scale = static_cast<float>(std::atof(argv[i + 1]));
    else {
      // Also reached by --aa with a value other than the four above, since each of those tests
      // checks flag and value together.
      std::fprintf(stderr, "usage: nw_render_bench [--frames N] [--aa auto|msaa|fxaa|off] [--msaa SAMPLES] [--scale 0.25..1]\n");
      return 2;
    }
  }
  WindowDesc desc;
  desc.width = 1280;
  desc.height = 720;
  desc.hidden = true;
  desc.high_dpi = false;
  // With vsync on, present could wait for the display, and the figure would show the refresh rate
  // rather than the cost of drawing.
  desc.vsync = false;
  auto window = Window::create(desc);
  if (!window) {
    std::fprintf(stderr, "nw_render_bench: %s\n", window.error().c_str());
    return 1;
  }
  auto renderer = Renderer::create(**window, options);
  if (!renderer) {
    std::fprintf(stderr, "nw_render_bench: %s\n", renderer.error().c_str());
    return 1;
  }
  Renderer& r = **renderer;
  FrameDesc f = build_scene(r);
  // The label asks the renderer what it uses rather than repeating the options. The joined string
  // is a temporary that lives until the end of this printf call, so its c_str() stays valid for
  // it.
  std::printf("%s, %s, %zu objects\n", (*window)->gl_description().c_str(),
              r.msaa_samples() > 1 ? (std::to_string(r.msaa_samples()) + "x multisampling").c_str()
              : r.edge_smoothing() ? "edge smoothing" : "no anti-aliasing",
              f.items.size());

  // The player turns in place, looking over the whole field in one lap.
  auto frame = [&](int i) {
    // yaw runs from 0 to just under 360, but a quarter of it reaches the camera. With 300 frames
    // the heading is -45 degrees at frame 0, 0 at frame 150 and about 44.7 at frame 299, always
    // tilted by 8 degrees.
    float yaw = float(i) * 360.0f / float(frames);
    f.camera.rotation = compose(axis_angle({0, 1, 0}, yaw * 0.25f - 45), axis_angle({1, 0, 0}, 8));
    // The offset is in world axes and does not turn with the camera. As the camera never moves,
    // the light stays at (0.2, 1.4, -20) and only its direction changes.
    f.flashlight->position = f.camera.position + Vec3{0.2f, -0.3f, 0};
    f.flashlight->direction = rotate(f.camera.rotation, Vec3::forward());
    RenderStats s = r.draw(f);
    r.present();
    return s;
  };
  for (int i = 0; i < 20; ++i) frame(i);  // warm-up: shader variants, atlas, buffers
  // Drains the warm-up work before the clock starts, as the same call after the loop does for the
  // measured frames. Without it their cost would leak into the result.
  r.read_pixels();

  // Wide sums because --frames has no upper limit: at 50,528 triangles a frame, a 32-bit int would
  // overflow after about 42,500 frames.
  long long calls = 0, triangles = 0;
  int lights = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) {
    RenderStats s = frame(i);
    calls += s.draw_calls;
    triangles += s.triangles;  // what was submitted after culling
    lights = std::max(lights, s.point_lights);
  }
  r.read_pixels();  // waits for the last frame to finish
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // Counts a mesh once for each item that uses it, before culling: 800 + 55 x 720 + 100 x (64 +
  // 32) + 44 x 12 = 50,528.
  long long scene_triangles = 0;
  for (const DrawItem& it : f.items) scene_triangles += (long long)r.mesh_triangles(it.mesh);
  std::printf("scene: %lld triangles in %zu objects, %d point lights in use\n", scene_triangles, f.items.size(), lights);
  // For example, 300 frames in 2 seconds print 150.0 fps here and 6.67 ms below.
  std::printf("figure render_fps %.1f fps\n", frames / seconds);
  std::printf("figure render_frame_time %.2f ms\n", seconds * 1000.0 / frames);
  std::printf("figure render_draw_calls %.1f calls\n", double(calls) / frames);
  std::printf("figure render_triangles_drawn %.0f triangles\n", double(triangles) / frames);
  return 0;
}
