/*
 * Builds a small scene in code and puts one component on its button, which ties the other nodes
 * together. A click raises a count in the settings store, and the label is then rewritten from the
 * store, so it shows what was stored and not a tally of its own. A timer started with the
 * component reveals the marker node.
 */
#include "app/Sandbox.h"

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PointerReceiver.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"
#include "engine/Text.h"

namespace app {
namespace {

// Counts clicks into the store; the label shows the stored count, and after two seconds of
// engine time a "ready" marker appears (so scripts can check timing).
class TapCounter final : public engine::Component, public engine::PointerReceiver {
 public:
  TapCounter(engine::Text& label, engine::Node& ready) : label_(label), ready_(ready) {}

  void Start() override {
    // Gives the label its text before the first click, including a count already in the store.
    Show();
    After(2.0, [this] {
      ready_.SetActive(true);
      engine::Log::Info("sandbox ready");
    });
  }

  void OnPointerClick(const engine::PointerEvent&) override {
    engine::SettingsStore& store = engine::Services::Store();
    // A key not yet stored reads as 0, so the first click stores 1.
    store.SetInt(kSandboxTapsKey, store.GetInt(kSandboxTapsKey, 0) + 1);
    engine::Log::Info("sandbox tap " + std::to_string(store.GetInt(kSandboxTapsKey, 0)));
    Show();
  }

 private:
  void Show() { label_.text = "Taps: " + std::to_string(engine::Services::Store().GetInt(kSandboxTapsKey, 0)); }

  engine::Text& label_;
  engine::Node& ready_;
};

}  // namespace

void BuildSandboxScene(engine::Scene& scene) {
  engine::Node& root = scene.Root();
  engine::Node& background = root.AddChild("Background");
  background.Transform().SetAnchors({0, 0}, {1, 1});
  background.Transform().sizeDelta = {0, 0};
  background.AddImage().color = engine::Color{0.93f, 0.95f, 0.98f, 1.0f};

  engine::Node& button = root.AddChild("TapButton");
  button.Transform().sizeDelta = {480, 200};
  button.SetInterfaceElement(true);
  engine::Image& image = button.AddImage();
  image.color = engine::Color{0.20f, 0.55f, 0.90f, 1.0f};
  image.raycastTarget = true;

  engine::Node& label = root.AddChild("TapLabel");
  label.Transform().anchoredPosition = {0, 300};
  label.Transform().sizeDelta = {800, 120};
  engine::Text& text = label.AddText();
  text.fontSize = 64;

  engine::Node& ready = root.AddChild("Ready");
  ready.Transform().anchoredPosition = {0, -300};
  ready.Transform().sizeDelta = {400, 100};
  ready.AddText().text = "ready";
  // Hidden here so that only the component's timer brings it up.
  ready.SetActive(false);

  // Added last because its constructor takes the label's text and the marker by reference; both
  // must exist by now and stay alive as long as the component uses them.
  button.AddComponent<TapCounter>(text, ready);
}

}  // namespace app
