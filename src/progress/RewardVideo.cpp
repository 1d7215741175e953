/*
 * Asks ServiceLinks for a rewarded video and supplies the notice for when none is ready. Request
 * starts the video only if Ready agrees, and its result tells the caller whether it did.
 * SayNotReady briefly shows a label such as the hidden one BuildNotice makes.
 */
#include "progress/RewardVideo.h"

#include "engine/TextShaper.h"
#include "state/GameData.h"

#include "engine/Component.h"
#include "engine/Node.h"
#include "progress/LabelText.h"
#include "uikit/ServiceLinks.h"

namespace Quillet {

bool RewardVideo::Ready() {
  const ServiceLinks& links = ServiceLinks::links();
  if (!links.showRewardAd) return false;
  // The readiness check is optional: with only showRewardAd set, a video counts as ready.
  return !links.isRewardADReady || links.isRewardADReady();
}

bool RewardVideo::Request() {
  if (!Ready()) return false;
  ServiceLinks::links().showRewardAd();
  return true;
}

void RewardVideo::SayNotReady(engine::Component& owner, engine::Node* notice) {
  if (notice == nullptr) return;
  // The language's own text; the built-in English one only where a language file lacks it.
  const std::string& text = GameData::language_no_video;
  SetLabel(notice, text.empty() ? std::string(kNotReadyText) : engine::ShapeRightToLeft(text));
  notice->SetActive(true);
  // The callback holds the bare pointer, so notice must still exist when the delay ends.
  owner.After(kNoticeSeconds, [notice] { notice->SetActive(false); });
}

engine::Node& RewardVideo::BuildNotice(engine::Node& parent, const char* name, float y) {
  engine::Node& notice = parent.AddChild(name);
  notice.Transform().anchoredPosition = {0, y};
  notice.Transform().sizeDelta = {820, 90};
  engine::Text& text = notice.AddText();
  text.fontSize = 40;
  text.bestFit = true;
  text.color = engine::Color{0.75f, 0.18f, 0.12f, 1.0f};
  notice.SetActive(false);
  return notice;
}

}  // namespace Quillet
