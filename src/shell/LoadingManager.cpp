/*
 * Opens a scene by name, showing the request on optional controls first. LoadLevel hands over to
 * LoadAsynchronously, which checks the scene, shows the screen at 0 % and only then asks the
 * engine to switch.
 */
#include "shell/LoadingManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "engine/Text.h"

namespace Quillet {

LoadingManager::LoadingManager(engine::Node* screen, engine::Node* slider, engine::Node* text)
    : loadingScreen(screen), sliderLoading(slider), progressText(text) {}

void LoadingManager::LoadLevel(const std::string& sceneName) { LoadAsynchronously(sceneName); }

void LoadingManager::QuitApp() {
  if (engine::Platform* platform = engine::Services::Current().platform) platform->Quit();
}

// Loading progress tops out at 0.9, so 0.45 shows as 0.5, and 0.9 or more as 1.
float LoadingManager::DisplayValue(float progress) { return std::clamp(progress / 0.9f, 0.0f, 1.0f); }

std::string LoadingManager::PercentText(float value) {
  // Rounded in double so that 0.125 x 100 is the exact half 12.5 and goes to 12.
  const double percent = std::nearbyint(static_cast<double>(value) * 100.0);
  // Halves go to the even neighbour in the default rounding mode: 0.375 gives 37.5 and then 38%.
  return std::to_string(static_cast<long long>(percent)) + "%";
}

void LoadingManager::ShowProgress(float progress) {
  const float value = DisplayValue(progress);
  if (sliderLoading != nullptr) sliderLoading->AddImage().fillAmount = value;
  if (progressText != nullptr) progressText->AddText().text = PercentText(value);
}

void LoadingManager::LoadAsynchronously(const std::string& sceneName) {
  engine::Engine* engine = engine::Engine::Current();
  // Checked before anything is shown, so an unknown scene leaves the display as it was and only
  // logs an error.
  if (engine == nullptr || !engine->HasScene(sceneName)) {
    engine::Log::Error("LoadingManager: cannot load the scene " + sceneName);
    return;
  }
  if (loadingScreen != nullptr) loadingScreen->SetActive(true);
  ShowProgress(0.0f);
  // Last: outside a frame the switch happens at once and this component goes with its scene.
  engine->LoadScene(sceneName);
}

}  // namespace Quillet
