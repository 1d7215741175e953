#pragma once
// A general scene loader with a progress display, for layout-bound controls: LoadLevel shows
// the loading screen and opens the scene, QuitApp quits the application.
//
// The engine builds a scene in one step at the end of the frame it was asked for, so the
// display shows the request (0 %) for that frame and the new scene replaces it; there is no
// partial progress to show in between.

#include <string>

#include "engine/Component.h"

namespace engine {
class Node;
}  // namespace engine

namespace Quillet {

class LoadingManager final : public engine::Component {
 public:
  // The screen shown while loading, a slider (an image whose fill amount is the value, 0 .. 1)
  // and the percentage text; any may be null.
  LoadingManager(engine::Node* loadingScreen, engine::Node* sliderLoading, engine::Node* progressText);

  engine::Node* loadingScreen;
  engine::Node* sliderLoading;
  engine::Node* progressText;

  void LoadLevel(const std::string& sceneName);
  void QuitApp();

  // The shown value for a load progress (the engine reports 0 .. 0.9 while loading): progress
  // / 0.9 clamped to 0 .. 1.
  static float DisplayValue(float progress);
  // "{0}%" with value x 100 rounded to the nearest integer, halves to the even neighbour.
  static std::string PercentText(float value);

 private:
  void LoadAsynchronously(const std::string& sceneName);
  void ShowProgress(float progress);
};

}  // namespace Quillet
