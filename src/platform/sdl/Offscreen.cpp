/*
 * Renders a scene into an ordinary memory surface, from which the frame can be saved, sampled or
 * averaged. Each scene frame rebuilds the draw list, draws it, presents it and then ends the frame
 * so that the drawer's caches age. The free functions share one renderer, kept for as long as the
 * requested size stays the same.
 */
#include "platform/sdl/Offscreen.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/sdl/Renderer.h"

namespace sdl {

// On failure renderer_ and drawer_ stay null. Ok then reports false and the Render calls do
// nothing.
OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(width), height_(height) {
  if (width <= 0 || height <= 0) {
    engine::Log::Error("offscreen: bad size " + std::to_string(width) + "x" + std::to_string(height));
    return;
  }
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    engine::Log::Error(std::string("offscreen: cannot make a software renderer: ") + SDL_GetError());
    return;
  }
  drawer_ = std::make_unique<Renderer>(renderer_, surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  // The order matters: the drawer's textures belong to the SDL renderer, and that renderer draws
  // into the surface.
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(engine::Scene& scene) {
  if (!renderer_) return;
  list_.Rebuild(scene.Root());
  drawer_->Draw(list_, scene.Canvas());
  // Presenting carries out the commands SDL has queued, so the surface holds the whole frame
  // before it is read.
  SDL_RenderPresent(renderer_);
  drawer_->EndFrame();
}

void OffscreenRenderer::Render(engine::Scene& scene, std::vector<TextProbe>& probes) {
  if (!renderer_) return;
  drawer_->SetTextProbes(&probes);
  Render(scene);
  // The drawer keeps only a pointer to the caller's vector, so it is cleared before that vector
  // can go away.
  drawer_->SetTextProbes(nullptr);
}

void OffscreenRenderer::Render(engine::Engine& engine) {
  if (!renderer_) return;
  if (engine::Scene* scene = engine.ActiveScene()) {
    Render(*scene);
    return;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    engine::Log::Error("offscreen: cannot write " + path + ": " + IMG_GetError());
    return false;
  }
  return true;
}

std::uint32_t OffscreenRenderer::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // Rows are stepped by pitch, in bytes, because a row may be padded beyond width * 4.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  return reinterpret_cast<const Uint32*>(row)[x];
}

double OffscreenRenderer::MeanBrightness() const {
  if (!surface_ || width_ <= 0 || height_ <= 0) return 0.0;
  double total = 0.0;
  for (int y = 0; y < height_; ++y) {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    const auto* pixels = reinterpret_cast<const Uint32*>(row);
    double line = 0.0;
    for (int x = 0; x < width_; ++x) {
      const Uint32 p = pixels[x];
      line += 0.2126 * ((p >> 16) & 0xFF) + 0.7152 * ((p >> 8) & 0xFF) + 0.0722 * (p & 0xFF);
    }
    total += line;
  }
  return total / (static_cast<double>(width_) * static_cast<double>(height_));
}

// The result stays owned here and is valid until a call with another size replaces it. A size that
// failed is remembered and gives null again without another try.
OffscreenRenderer* SharedOffscreen(int width, int height) {
  static std::unique_ptr<OffscreenRenderer> shared;
  if (!shared || shared->Width() != width || shared->Height() != height) {
    shared.reset();
    shared = std::make_unique<OffscreenRenderer>(width, height);
  }
  return shared->Ok() ? shared.get() : nullptr;
}

bool RenderToPng(engine::Engine& engine, int width, int height, const std::string& path) {
  OffscreenRenderer* r = SharedOffscreen(width, height);
  if (!r) return false;
  r->Render(engine);
  return r->SavePng(path);
}

bool RenderToPng(engine::Scene& scene, int width, int height, const std::string& path) {
  OffscreenRenderer* r = SharedOffscreen(width, height);
  if (!r) return false;
  r->Render(scene);
  return r->SavePng(path);
}

double RenderMeanBrightness(engine::Engine& engine, int width, int height) {
  OffscreenRenderer* r = SharedOffscreen(width, height);
  // A real mean is never below 0, so -1 cannot be mistaken for a black frame.
  if (!r) return -1.0;
  r->Render(engine);
  return r->MeanBrightness();
}

}  // namespace sdl
