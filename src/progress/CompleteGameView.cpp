#include "progress/CompleteGameView.h"

#include <algorithm>

#include "ads/AdController.h"
#include "analytics/FlurryManager.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "progress/BonusWordBtn.h"
#include "progress/BrilliancePointText.h"
#include "progress/CompleteLevelViewController.h"
#include "progress/CompletedLevelProgress.h"
#include "progress/LabelText.h"
#include "progress/NextBtn.h"
#include "progress/PlayerCoinManager.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

namespace {

void OfferInterstitial(InterAdMoment moment) {
  if (AdController* ads = AdController::Instance()) ads->TryShowInterstitalADAt(moment);
}

void PlayInterfaceSound(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayUIAudio(std::string(name));
}

void GoToNextLevel() {
  if (GameInfoHolder* holder = GameInfoHolder::Instance()) holder->GoToNextLevel();
}

}  // namespace

// --- the completion ------------------------------------------------------------------------

int CompleteGameView::CompletedOrder() const {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  return holder != nullptr ? holder->completedLevel.order : 0;
}

bool CompleteGameView::IsNewCompletion() const {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  return holder != nullptr && holder->completedLevel.order == holder->lastUnlockLevel;
}

bool CompleteGameView::CompletedChapter() const { return BackgroundControl::IsChapterLastLevel(CompletedOrder()); }

void CompleteGameView::Start() {
  if (nextBtn == nullptr && objects[3] != nullptr) nextBtn = objects[3]->GetComponentInChildren<NextBtn>(true);
  if (controller == nullptr) controller = CompleteLevelViewController::Instance();
  if (controller != nullptr) subscriptions_.Add(controller->onViewWillAppear.Scoped([this] { prepareGameView(); }));
  if (nextBtn != nullptr) {
    if (auto* button = nextBtn->GetNode().GetComponent<engine::Button>()) {
      subscriptions_.Add(button->onClick.Scoped([this] { Continue(); }));
    }
  }
}

void CompleteGameView::OnDisable() {
  for (engine::Node* object : objects) SafeSetActive(object, false);
}

void CompleteGameView::prepareGameView() {
  OfferInterstitial(InterAdMoment::CompleteViewPrepared);
  // At a chapter's end the finished chapter's background stays; otherwise the reached level's.
  if (!CompletedChapter()) {
    if (BackgroundControl* backgrounds = BackgroundControl::Instance()) backgrounds->SetBackgrounImage();
  }
  // As the play screen's caption: right-to-left texts have no "{0}"; the number goes before them.
  const std::string order = std::to_string(CompletedOrder());
  SetLabel(titleText, BackgroundControl::is_ar_language ? order + " " + engine::ShapeRightToLeft(GameData::language_level_x)
                                                        : GUITextTool::Format(GameData::language_level_x, order));
  ShowCompleteView();
  After(kBonusPayoutDelay, [this] { CheckBonusWord(); });
}

void CompleteGameView::ShowCompleteView() {
  for (engine::Node* object : objects) SafeSetActive(object, false);
  if (IsNewCompletion()) StartRoutine(NewCompletionSequence());
  else StartRoutine(EarlyCompletionSequence());
}

void CompleteGameView::Reveal(size_t index) { SafeSetActive(objects[index], true); }

engine::Routine CompleteGameView::NewCompletionSequence() {
  Reveal(0);
  co_await engine::Wait{0.1};
  Reveal(1);
  co_await engine::Wait{0.2};
  determineBrilliancePointUpdate();
  co_await engine::Wait{0.35};
  Reveal(2);
  co_await engine::Wait{0.8};
  Reveal(3);
  determineNextBtnAppearence();
}

engine::Routine CompleteGameView::EarlyCompletionSequence() {
  Reveal(0);
  co_await engine::Wait{0.1};
  Reveal(1);
  co_await engine::Wait{0.1};
  Reveal(2);
  co_await engine::Wait{0.1};
  Reveal(3);
  determineNextBtnAppearence();
}

void CompleteGameView::CheckBonusWord() {
  if (!IsNewCompletion()) return;
  BonusWordBtn* bonus = BonusWordBtn::Instance();
  if (bonus != nullptr && bonus->BonusWordNumber > 0) bonus->DeliverBonusCredit();
}

void CompleteGameView::determineBrilliancePointUpdate() {
  if (!IsNewCompletion()) return;
  if (GameData* data = GameData::Instance()) data->UpdateBrilliancePointAfterPlayingANewLevel();
}

void CompleteGameView::determineNextBtnAppearence() {
  OfferInterstitial(InterAdMoment::NextButtonDecided);
  if (nextBtn != nullptr) {
    if (IsNewCompletion() && CompletedChapter()) nextBtn->SetViewAsCollectBonusLevelCompleted();
    else nextBtn->SetViewAsNext();
  }
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  FlurryManager::ReportLevelCompleted(holder != nullptr ? holder->lastUnlockLevel : 0);
}

// --- going on ------------------------------------------------------------------------------

void CompleteGameView::Continue() {
  if (nextBtn != nullptr) nextBtn->SetInteractable(false);
  OfferInterstitial(InterAdMoment::ContinueTapped);
  const bool fresh = IsNewCompletion();
  const bool chapter = CompletedChapter();
  if (fresh && chapter) {
    if (nextBtn != nullptr) nextBtn->PlayCoinAnimation();
    if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) {
      coins->PlayerFinishChapter();
    } else {
      engine::Log::Error("CompleteGameView: no coin manager; the chapter reward is not paid");
    }
    PlayInterfaceSound(SoundKey::click);
    After(1.0, [this] { RateCheck(); });
    After(0.55, [this] { completeToNext(); });
  } else if (fresh) {
    After(0.5, [this] { RateCheck(); });
    GoToNextLevel();
    PlayInterfaceSound(SoundKey::play);
    ShellLinks::links().switchToPlayGameScene();
  } else if (chapter) {
    SafeSetActive(objects[3], false);
    PlayInterfaceSound(SoundKey::click);
    ShellLinks::links().switchToSelectChapterScene();
  } else {
    GoToNextLevel();
    PlayInterfaceSound(SoundKey::play);
    ShellLinks::links().switchToPlayGameScene();
  }
}

void CompleteGameView::completeToNext() {
  GoToNextLevel();
  ShellLinks::links().switchToPlayGameScene();
}

void CompleteGameView::RateCheck() {
  const GameData* data = GameData::Instance();
  const GameConfig* config = GameConfig::Instance();
  if (data == nullptr || config == nullptr || data->isRated()) return;
  const std::vector<int>& levels = config->ReviewLevels;
  if (std::find(levels.begin(), levels.end(), CompletedOrder()) == levels.end()) return;
  if (GUIEventHandler* events = GUIEventHandler::Instance()) events->DisplayRateView();
}

}  // namespace Quillet

// --- layout --------------------------------------------------------------------------------

namespace Quillet {

namespace {

engine::Node& Part(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size) {
  engine::Node& node = parent.AddChild(name);
  node.SetActive(false);
  node.Transform().anchoredPosition = at;
  node.Transform().sizeDelta = size;
  return node;
}

engine::Node& Text(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, int fontSize,
                   const std::string& value, engine::Color colour = engine::Color::White()) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().anchoredPosition = at;
  node.Transform().sizeDelta = size;
  engine::Text& text = node.AddText();
  text.text = value;
  text.fontSize = fontSize;
  text.color = colour;
  text.bestFit = true;
  return node;
}

engine::Node& Picture(engine::Node& parent, const char* name, const char* sprite, engine::Vec2 at, engine::Vec2 size) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().anchoredPosition = at;
  node.Transform().sizeDelta = size;
  engine::Image& image = node.AddImage();
  image.sprite = sprite;
  image.raycastTarget = false;
  return node;
}

}  // namespace

CompleteLevelViewController& CompleteGameView::Build(engine::Node& screenRoot) {
  auto& viewController = screenRoot.AddComponent<CompleteLevelViewController>();
  viewController.view.Bind(screenRoot);

  engine::Node& content = screenRoot.AddChild("CompleteView");
  content.Transform().SetAnchors({0, 0}, {1, 1});
  content.Transform().sizeDelta = {0, 0};
  engine::Node& panel = Picture(content, "Background", "ui/panel", {0, 60}, {940, 1280});
  if (engine::Image* image = panel.GetImage()) {
    image->type = engine::ImageType::Sliced;
    image->color = engine::Color{0.10f, 0.08f, 0.22f, 0.55f};  // white texts read on it
  }

  engine::Node& title = Part(content, "TitleArea", {0, 540}, {900, 200});
  engine::Node& titleText = Text(title, "LevelTitle", {0, 0}, {860, 170}, 110, "");

  engine::Node& brilliance = Part(content, "BrillianceArea", {0, 260}, {800, 260});
  Text(brilliance, "BrillianceCaption", {0, 70}, {700, 90}, 56, GameData::language_brilliance);
  Picture(brilliance, "BrillianceStar", "ui/star", {-170, -50}, {110, 110});
  engine::Node& points = Text(brilliance, "CompleteBrillianceText", {40, -50}, {320, 120}, 90, "");
  points.AddComponent<BrilliancePointText>();

  engine::Node& progressArea = Part(content, "ProgressArea", {0, -60}, {820, 200});
  engine::Node& bar = progressArea.AddChild("ProgressBar");
  bar.Transform().sizeDelta = {760, 70};
  engine::Image& track = bar.AddImage();
  track.sprite = "ui/progress_track";
  track.type = engine::ImageType::Sliced;
  track.raycastTarget = false;
  engine::Node& fill = bar.AddChild("ProgressFill");
  fill.Transform().SetAnchors({0, 0}, {1, 1});
  fill.Transform().sizeDelta = {-12, -12};
  engine::Image& fillImage = fill.AddImage();
  fillImage.sprite = "ui/progress_fill";
  fillImage.type = engine::ImageType::Filled;
  fillImage.fillMethod = engine::FillMethod::Horizontal;
  fillImage.raycastTarget = false;
  engine::Node& count = Text(bar, "ProgressText", {0, 0}, {300, 60}, 44, "");
  engine::Node& badge = progressArea.AddChild("SeriesCompleted");
  badge.SetActive(false);
  badge.Transform().sizeDelta = {720, 150};
  engine::Image& badgeImage = badge.AddImage();
  badgeImage.sprite = "ui/popup_header";
  badgeImage.raycastTarget = false;
  // The text stays on the ribbon's middle plate, clear of its folded ends.
  engine::Node& badgeText = Text(badge, "SeriesCompletedText", {0, 8}, {500, 100}, 60, GameData::language_chapter_complete);
  auto& progress = progressArea.AddComponent<CompletedLevelProgress>();
  progress.seriesNameProgressText = &count;
  progress.progressFillImage = &fill;
  progress.progressObject = &bar;
  progress.seriesCompletedObject = &badge;
  progress.seriesCompletedText = &badgeText;

  engine::Node& buttonArea = Part(content, "ButtonArea", {0, -400}, {700, 300});
  engine::Node& button = buttonArea.AddChild("NextButton");
  button.Transform().sizeDelta = {560, 180};
  engine::Image& buttonImage = button.AddImage();
  buttonImage.sprite = "ui/btn_green";
  buttonImage.type = engine::ImageType::Sliced;
  button.AddComponent<engine::Button>();
  engine::Node& next = Text(button, "NextText", {0, 6}, {480, 130}, 72, GameData::language_next);
  engine::Node& collect = Text(button, "CollectText", {0, 6}, {480, 130}, 64, "");
  collect.SetActive(false);
  // The coins are made under the button and rise around its middle.
  engine::Node& place = button.AddChild("CoinGeneratePlace");
  place.Transform().sizeDelta = {220, 220};
  auto& nextButton = button.AddComponent<NextBtn>();
  nextButton.nextTextObj = &next;
  nextButton.collectObj = &collect;
  nextButton.coinGeneratePlace = &place;

  auto& view = content.AddComponent<CompleteGameView>();
  view.background = &panel;
  view.controller = &viewController;
  view.objects = {&title, &brilliance, &progressArea, &buttonArea};
  view.nextBtnObject = &button;
  view.nextBtn = &nextButton;
  view.titleText = &titleText;
  return viewController;
}

}  // namespace Quillet
