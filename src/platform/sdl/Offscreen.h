#pragma once
// Drawing with no display: SDL's software renderer into a memory surface, for screenshots,
// tests and the renderer benchmark.
//
//   sdl::OffscreenRenderer shot(1080, 1920);
//   shot.Render(scene);            // or shot.Render(engine) for its active scene
//   shot.SavePng("frame.png");
//
// RenderToPng does the same in one call and matches the headless runner's screenshot hook.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DrawList.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {
class Engine;
class Scene;
}  // namespace engine

namespace sdl {

class Renderer;
struct TextProbe;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }

  // Draws the scene's current frame (its draw list as it stands).
  void Render(engine::Scene& scene);
  // The same, probing every text drawn (see Renderer::SetTextProbes); the probes' items stay
  // valid until the next Render.
  void Render(engine::Scene& scene, std::vector<TextProbe>& probes);
  // The engine's active scene; a black frame when there is none.
  void Render(engine::Engine& engine);
  bool SavePng(const std::string& path) const;
  // 0xAARRGGBB of an output pixel (0 outside).
  std::uint32_t Pixel(int x, int y) const;
  // Mean brightness of the frame as drawn, 0 (black) to 255 (white): the Rec. 709 luma of
  // every pixel's colour values, averaged.
  double MeanBrightness() const;
  Renderer& GetRenderer() { return *drawer_; }
  SDL_Surface* Surface() { return surface_; }

 private:
  int width_;
  int height_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Renderer> drawer_;
  engine::DrawList list_;
};

// The offscreen renderer of that size kept between calls (null when SDL cannot make one).
OffscreenRenderer* SharedOffscreen(int width, int height);

// Renders the active scene of `engine` at width x height into a PNG file. Keeps one offscreen
// renderer (with its loaded pictures and texts) between calls of the same size.
bool RenderToPng(engine::Engine& engine, int width, int height, const std::string& path);
bool RenderToPng(engine::Scene& scene, int width, int height, const std::string& path);
// Renders the active scene the same way and returns its mean brightness (see MeanBrightness);
// negative when there is no renderer.
double RenderMeanBrightness(engine::Engine& engine, int width, int height);

}  // namespace sdl
