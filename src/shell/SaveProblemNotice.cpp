/*
 * Shows a banner once per run when the settings store reports that progress cannot be saved. Start
 * makes the first check, and Check reschedules itself until a problem turns up; it then logs the
 * problem, shows the banner for kShowSeconds and stops polling.
 */
#include "shell/SaveProblemNotice.h"

#include "engine/Canvas.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "engine/SettingsStore.h"

namespace Quillet {
namespace {

// Above the ad cover (100) and the popups.
constexpr int kSortingOrder = 110;

// Shared by all instances, so a notice built again with a new scene does not repeat the message.
bool& ToldFlag() {
  static bool told = false;
  return told;
}

}  // namespace

bool SaveProblemNotice::Told() { return ToldFlag(); }
void SaveProblemNotice::ResetForTests() { ToldFlag() = false; }

engine::Node& SaveProblemNotice::Build(engine::Node& root) {
  engine::Node& layer = root.AddChild("SaveProblemCanvas");
  layer.Transform().SetAnchors({0, 0}, {1, 1});
  layer.Transform().sizeDelta = {0, 0};
  engine::Canvas& canvas = layer.AddCanvas();
  // Without the override the sorting order below would not lift this nested canvas above the
  // others.
  canvas.overrideSorting = true;
  canvas.sortingOrder = kSortingOrder;

  engine::Node& banner = layer.AddChild("SaveProblemNotice");
  banner.Transform().SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  banner.Transform().pivot = {0.5f, 1.0f};
  banner.Transform().anchoredPosition = {0, -40};
  banner.Transform().sizeDelta = {960, 150};
  engine::Image& image = banner.AddImage();
  image.sprite = "ui/notice";
  image.type = engine::ImageType::Sliced;
  image.color = engine::Color{0.75f, 0.2f, 0.15f, 1.0f};
  image.raycastTarget = false;
  engine::Node& label = banner.AddChild("Content");
  label.Transform().SetAnchors({0, 0}, {1, 1});
  // With stretched anchors the size is relative to the banner: 960 x 150 less 70 and 20 leaves 890
  // x 130 for the text.
  label.Transform().sizeDelta = {-70, -20};
  engine::Text& text = label.AddText();
  text.text = kText;
  text.fontSize = 42;
  text.bestFit = true;
  text.color = engine::Color::White();
  // Only the banner is hidden. The component sits on the layer, which stays active so that Start
  // and the timed checks can run.
  banner.SetActive(false);

  layer.AddComponent<SaveProblemNotice>().banner_ = &banner;
  return layer;
}

void SaveProblemNotice::Start() { Check(); }

void SaveProblemNotice::Check() {
  if (ToldFlag()) return;
  const engine::SettingsStore* store = engine::Services::Current().store;
  // A missing store counts as no problem, so the checks go on.
  const std::string problem = store != nullptr ? store->SaveProblem() : std::string();
  if (problem.empty()) {
    After(kCheckSeconds, [this] { Check(); });
    return;
  }
  // Set before the banner is touched, so the problem is logged once even if there is no banner to
  // show.
  ToldFlag() = true;
  engine::Log::Error("Store: progress cannot be saved: " + problem);
  if (banner_ == nullptr) return;
  banner_->SetActive(true);
  After(kShowSeconds, [this] { banner_->SetActive(false); });
}

}  // namespace Quillet
