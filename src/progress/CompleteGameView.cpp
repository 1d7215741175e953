#include "progress/CompleteGameView.h"

#include <algorithm>
#include <utility>

#include "ads/AdController.h"
#include "analytics/FlurryManager.h"
#include "audio/AFXButton.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "board/GameInfoHolder.h"
#include "content/BackgroundControl.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Random.h"
#include "engine/SaturatingMath.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "progress/BonusWordBtn.h"
#include "progress/BrilliancePointText.h"
#include "progress/CoinFlight.h"
#include "progress/CompleteLevelViewController.h"
#include "progress/CompletedLevelProgress.h"
#include "progress/LabelText.h"
#include "progress/NextBtn.h"
#include "progress/PlayerCoinManager.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/LayoutKit.h"
#include "uikit/SafeSetActive.h"
#include "uikit/Confetti.h"
#include "uikit/ServiceLinks.h"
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
  // A payout still waiting for a page to close is paid as the screen goes.
  if (std::exchange(bonusWaits_, false)) {
    if (BonusWordBtn* bonus = BonusWordBtn::Instance()) bonus->DeliverBonusCredit();
  }
  for (engine::Node* object : objects) SafeSetActive(object, false);
  SafeSetActive(brillianceGain, false);
}

int CompleteGameView::PraiseTier(int gained, int wordCount, const std::vector<int>& table) {
  if (wordCount <= 0 || table.empty() || gained <= 0) return 0;
  // The points of a run with no wrong word at all: every word one more in the combo.
  long long perfect = 0;
  for (int i = 0; i < wordCount; ++i) perfect += table[std::min(static_cast<size_t>(i), table.size() - 1)];
  if (perfect <= 0) return 0;
  const double share = static_cast<double>(gained) / static_cast<double>(perfect);
  if (share >= 0.999) return 3;
  if (share >= 0.6) return 2;
  if (share >= 0.3) return 1;
  return 0;
}

const std::string& CompleteGameView::PraiseWord(int tier) {
  switch (tier) {
    case 3: return GameData::language_praise_amazing;
    case 2: return GameData::language_praise_excellent;
    case 1: return GameData::language_praise_great;
    default: return GameData::language_praise_good;
  }
}

void CompleteGameView::DressForChapter() {
  const int order = CompletedOrder();
  const engine::Color colour = BackgroundControl::ColorByLevel(order);
  for (engine::Node* body : {background, buttonTray}) {
    if (engine::Image* image = body != nullptr ? body->GetImage() : nullptr) {
      image->color = engine::Color::Lerp(colour, engine::Color::Black(), 0.55f);
      image->color.a = 0.92f;
    }
  }
  for (engine::Node* rim : {panelRim, buttonTrayRim}) {
    if (engine::Image* image = rim != nullptr ? rim->GetImage() : nullptr) {
      image->color = engine::Color::Lerp(colour, engine::Color::White(), 0.45f);
    }
  }
  if (engine::Image* image = rays != nullptr ? rays->GetImage() : nullptr) {
    image->color = engine::Color::Lerp(colour, engine::Color::White(), 0.35f);
    image->color.a = 0.55f;
  }
  if (engine::Image* image = praiseRibbon != nullptr ? praiseRibbon->GetImage() : nullptr) image->color = colour;
  if (engine::Image* image = chapterPicture != nullptr ? chapterPicture->GetImage() : nullptr) {
    image->sprite = "bg/bgi";
    image->sprite += std::to_string(BackgroundControl::bgIdxByLevel(order));
  }
}

void CompleteGameView::ShowPraise() {
  const GameInfoHolder* holder = GameInfoHolder::Instance();
  const GameData* data = GameData::Instance();
  gainedPoints_ = 0;
  int words = 0;
  if (holder != nullptr) words = static_cast<int>(holder->completedLevel.puzzleItems.size());
  if (data != nullptr && IsNewCompletion()) {
    gainedPoints_ = engine::AddSaturated(data->PlayingGameBrilliancePoint(), data->PendingPayoutBrilliance());
  }
  std::vector<int> table;
  if (GameData::links().brillianceNumbers) table = GameData::links().brillianceNumbers();
  // A replay earns nothing; it is praised as a good run.
  const int tier = IsNewCompletion() ? PraiseTier(gainedPoints_, words, table) : 0;
  SetLabel(praiseText, BackgroundControl::is_ar_language ? engine::ShapeRightToLeft(PraiseWord(tier)) : PraiseWord(tier));
  if (praiseRibbon != nullptr) {
    praiseRibbon->Transform().localScale = {0.3f, 0.3f};
    engine::TweenScale(*praiseRibbon, 1.0f, 0.35).SetEase(engine::Ease::OutBack);
  }
}

void CompleteGameView::Celebrate(bool chapter) {
  if (rays != nullptr) {
    rays->Transform().localRotation = 0.0f;
    engine::TweenRotation(*rays, -45.0f, 12.0).SetEase(engine::Ease::Linear);
  }
  if (confetti == nullptr) return;
  const engine::Color colour = BackgroundControl::ColorByLevel(CompletedOrder());
  const std::vector<engine::Color> colours = {colour, engine::Color::Lerp(colour, engine::Color::White(), 0.5f),
                                              engine::Color::FromBytes(255, 206, 60), engine::Color::FromBytes(255, 110, 140),
                                              engine::Color::FromBytes(90, 200, 255), engine::Color::White()};
  engine::Random& random = engine::Random::Global();
  const int count = chapter ? kChapterConfetti : kLevelConfetti;
  // Two fountains from the panel's lower corners, towards the middle.
  confetti->Burst(random, {-380, confettiY_}, count / 2, 25.0f, 1500.0f, 2300.0f, colours);
  confetti->Burst(random, {380, confettiY_}, count - count / 2, 25.0f, 1500.0f, 2300.0f, colours);
}

void CompleteGameView::ShowGain() {
  if (brillianceGain == nullptr || gainedPoints_ <= 0) return;
  std::string gain = "+";
  gain += std::to_string(gainedPoints_);
  SetLabel(brillianceGain, std::move(gain));
  brillianceGain->SetActive(true);
  brillianceGain->Transform().anchoredPosition = {280, -40};
  brillianceGain->Transform().localScale = {0.2f, 0.2f};
  if (engine::Text* text = brillianceGain->GetText()) text->color = kGainColour;
  engine::TweenScale(*brillianceGain, 1.0f, 0.3).SetEase(engine::Ease::OutBack);
  engine::TweenAnchoredPosition(*brillianceGain, {280, 10}, 1.2).SetDelay(0.5);
  engine::TweenTextAlpha(*brillianceGain, 0.0f, 0.5).SetDelay(1.2);
  if (brillianceStar != nullptr) {
    auto pulse = GetScene().GetTweens().NewSequence(brillianceStar);
    pulse.Append(engine::TweenScale(*brillianceStar, 1.35f, 0.15));
    pulse.Append(engine::TweenScale(*brillianceStar, 1.0f, 0.25));
  }
}

namespace {

// The parts' extents at scale 1, from their own centres (as Build places their pieces).
constexpr float kRibbonTopFromTop = 162.0f;  // the praise ribbon clears the bar above it
constexpr float kRibbonHalf = 98.0f;
constexpr float kRibbonOverTop = 32.0f;      // the praise ribbon's centre above the panel's top
constexpr float kRibbonInTitle = 200.0f;     // ... and above the title area's centre
constexpr float kPanelTopFromTop = kRibbonTopFromTop + kRibbonHalf + kRibbonOverTop;  // at scale 1
constexpr float kPanelGapAboveRow = 50.0f;   // between the panel's foot and the tray
constexpr float kPanelPad = 60.0f;           // the lowest part keeps off the panel's edge
constexpr float kRaysInTitle = 140.0f;
constexpr float kTitleBelow = 85.0f;         // the level title's foot under the area's centre
constexpr float kBrillianceAbove = 115.0f;
constexpr float kBrillianceBelow = 110.0f;
constexpr float kBarHalf = 35.0f;
constexpr float kBadgeY = -110.0f;           // the chapter ribbon's centre in the progress area
constexpr float kBadgeRibbonHalf = 98.0f;
constexpr float kFrameOverlap = 60.0f;       // the ribbon is drawn over the frame's foot
constexpr float kFrameHalf = 132.0f;
constexpr float kConfettiAbovePanelFoot = 290.0f;
constexpr float kTrayAboveRow = 130.0f;      // the button tray's top edge above the row's centre
constexpr float kTrayBelowScreen = 40.0f;    // its lower corners stay off screen
// The room for the panel on a 9:16 canvas with no banner, where the parts have scale 1.
constexpr float kBaseRoom = 1920.0f - kPanelTopFromTop - CompleteGameView::kRowFromBottom - kTrayAboveRow -
                            kPanelGapAboveRow;
constexpr float kMinScale = 0.8f;
// The title's ribbon and the brilliance row stay within a 1080-unit wide canvas.
constexpr float kMaxPartScale = 1.15f;
constexpr float kMaxPictureScale = 1.5f;
// The gaps stop at kMaxGap on a 9:16 canvas, so the level's end reads as one card; on a taller one
// the limit rises with the extra height (kGapPerExtraHeight of it), so the panel keeps filling the
// screen instead of leaving a bare stretch above its ribbon.
constexpr float kMaxGap = 170.0f;
constexpr float kGapPerExtraHeight = 0.15f;
constexpr float kMarginAbove = 0.55f;

}  // namespace

CompleteGameView::Layout CompleteGameView::LayoutFor(engine::Vec2 canvas, float bannerInset, bool chapterBadge) {
  Layout l;
  const float half = canvas.y * 0.5f;
  l.rowFromBottom = std::max(0.0f, bannerInset) + kRowFromBottom;
  l.rowY = -half + l.rowFromBottom;
  // The room between the bar and the button row decides the parts' scale.
  l.trayTop = l.rowY + kTrayAboveRow;
  const float lowest = l.trayTop + kPanelGapAboveRow;
  const float grow = (half - kPanelTopFromTop - lowest) / kBaseRoom;
  const float s = std::clamp(grow, kMinScale, kMaxPartScale);
  l.partScale = s;
  l.pictureScale = chapterBadge ? std::clamp(grow, kMinScale, kMaxPictureScale) : 1.0f;
  const float p = l.pictureScale;
  l.frameY = kBadgeRibbonHalf - kFrameOverlap + kFrameHalf * p;
  // The praise ribbon's centre sits kRibbonOverTop above the panel's top at any scale.
  const float highest = half - kRibbonTopFromTop - kRibbonOverTop - kRibbonHalf * s;

  const float titleDepth = (kRibbonInTitle + kTitleBelow) * s - kRibbonOverTop;  // panel top to title foot
  const float progressAbove = chapterBadge ? std::max(kBarHalf * s, kBadgeY + l.frameY + kFrameHalf * p) : kBarHalf * s;
  const float progressBelow = chapterBadge ? kBadgeRibbonHalf - kBadgeY : kBarHalf * s;
  const float parts = titleDepth + (kBrillianceAbove + kBrillianceBelow) * s + progressAbove + progressBelow + kPanelPad;
  // Gaps under the title and under the brilliance row, and half a gap above the panel's foot.
  // They stop growing where the parts would drift apart; the panel then keeps the rest of the
  // height as margins, a little more of it above (where the rays shine) than above the tray.
  const float room = highest - lowest;
  const float extraHeight = std::max(0.0f, canvas.y - std::max(0.0f, bannerInset) - 1920.0f);
  const float gap = std::clamp((room - parts) / 2.5f, 0.0f, kMaxGap + extraHeight * kGapPerExtraHeight);
  const float panelHeight = parts + 2.5f * gap;
  const float margin = std::max(0.0f, room - panelHeight);
  l.panelTop = highest - margin * kMarginAbove;
  l.panelBottom = l.panelTop - panelHeight;

  l.titleY = l.panelTop + kRibbonOverTop - kRibbonInTitle * s;
  l.raysY = l.titleY + kRaysInTitle * s;
  const float titleFoot = l.titleY - kTitleBelow * s;
  l.brillianceY = titleFoot - gap - kBrillianceAbove * s;
  l.progressY = l.brillianceY - kBrillianceBelow * s - gap - progressAbove;
  l.confettiY = l.panelBottom + kConfettiAbovePanelFoot;
  return l;
}

void CompleteGameView::ApplyLayout(const Layout& l) {
  auto place = [](engine::Node* node, float y) {
    if (node != nullptr) node->Transform().anchoredPosition = {node->Transform().anchoredPosition.x, y};
  };
  auto scale = [](engine::Node* node, float k) {
    if (node != nullptr) node->Transform().localScale = {k, k};
  };
  const float panelY = (l.panelTop + l.panelBottom) * 0.5f;
  const float panelHeight = l.panelTop - l.panelBottom;
  if (background != nullptr) {
    background->Transform().anchoredPosition = {0, panelY};
    background->Transform().sizeDelta = {background->Transform().sizeDelta.x, panelHeight};
  }
  if (panelRim != nullptr) {
    panelRim->Transform().anchoredPosition = {0, panelY};
    panelRim->Transform().sizeDelta = {panelRim->Transform().sizeDelta.x, panelHeight + kRimWidth};
  }
  place(rays, l.raysY);
  place(objects[0], l.titleY);
  scale(objects[0], l.partScale);
  place(objects[1], l.brillianceY);
  scale(objects[1], l.partScale);
  place(objects[2], l.progressY);
  scale(progressBar, l.partScale);
  place(chapterFrame, l.frameY);
  scale(chapterFrame, l.pictureScale);
  place(objects[3], l.rowY);
  // The tray is anchored to the bottom edge: its foot hangs below the screen (or the banner).
  const float trayFoot = l.rowFromBottom - kRowFromBottom - kTrayBelowScreen;
  const float trayHeight = l.trayTop - l.rowY + l.rowFromBottom - trayFoot;
  if (buttonTray != nullptr) {
    buttonTray->Transform().anchoredPosition = {0, trayFoot};
    buttonTray->Transform().sizeDelta = {buttonTray->Transform().sizeDelta.x, trayHeight};
  }
  if (buttonTrayRim != nullptr) {
    buttonTrayRim->Transform().anchoredPosition = {0, trayFoot};
    buttonTrayRim->Transform().sizeDelta = {buttonTrayRim->Transform().sizeDelta.x, trayHeight + kRimWidth / 2};
  }
  place(dictionaryButton, l.rowFromBottom);
  confettiY_ = l.confettiY;
}

void CompleteGameView::prepareGameView() {
  OfferInterstitial(InterAdMoment::CompleteViewPrepared);
  DressForChapter();
  {
    const ServiceLinks& services = ServiceLinks::links();
    const bool banner = services.ShouldShowBannerAD.IsSet() && services.ShouldShowBannerAD();
    const float inset = banner && services.UIBannerAdHeight.IsSet() ? services.UIBannerAdHeight() : 0.0f;
    ApplyLayout(LayoutFor(GetScene().Canvas().size, inset, IsNewCompletion() && CompletedChapter()));
  }
  ShowPraise();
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
  Celebrate(CompletedChapter());
  co_await engine::Wait{0.1};
  Reveal(1);
  co_await engine::Wait{0.2};
  ShowGain();
  determineBrilliancePointUpdate();
  co_await engine::Wait{0.35};
  Reveal(2);
  co_await engine::Wait{0.8};
  Reveal(3);
  determineNextBtnAppearence();
}

engine::Routine CompleteGameView::EarlyCompletionSequence() {
  Reveal(0);
  Celebrate(false);
  co_await engine::Wait{0.1};
  Reveal(1);
  co_await engine::Wait{0.1};
  Reveal(2);
  co_await engine::Wait{0.1};
  Reveal(3);
  determineNextBtnAppearence();
}

void CompleteGameView::CheckBonusWord() {
  BonusWordBtn* bonus = BonusWordBtn::Instance();
  const bool paying = IsNewCompletion() && bonus != nullptr && bonus->BonusWordNumber > 0;
  if (paying && FlyingCoin::Covered(bonus->GetNode())) {
    // A page opened over the level end (the dictionary): the payout waits for the player to
    // come back and see it.
    bonusWaits_ = true;
    StartRoutine(PayBonusWhenUncovered());
    return;
  }
  PayBonus(paying);
}

engine::Routine CompleteGameView::PayBonusWhenUncovered() {
  for (;;) {
    const BonusWordBtn* bonus = BonusWordBtn::Instance();
    if (bonus == nullptr || !FlyingCoin::Covered(bonus->GetNode())) break;
    co_await engine::NextFrame{};
  }
  bonusWaits_ = false;
  PayBonus(true);
}

void CompleteGameView::PayBonus(bool paying) {
  BonusWordBtn* bonus = BonusWordBtn::Instance();
  if (paying && bonus != nullptr) bonus->DeliverBonusCredit();
  // The bonus button stays on this screen only while its coins fly out; then it leaves rather
  // than hang beside the panel (the play screen brings it back). A long payout keeps it until
  // its last coin is in.
  const double stay = paying && bonus != nullptr
                          ? std::max(kBonusButtonLeaveAfterPayout, bonus->PayoutSecondsLeft() + kBonusButtonLinger)
                          : 0.0;
  CancelTimer(bonusLeaves_);
  bonusLeaves_ = After(stay, [this] {
    bonusLeaves_ = 0;
    if (ShellLinks::links().hideBonusWordBtn) ShellLinks::links().hideBonusWordBtn();
  });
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
  // Going on to play, the bonus button stays with the bar (the next screen decides).
  CancelTimer(bonusLeaves_);
  bonusLeaves_ = 0;
  OfferInterstitial(InterAdMoment::ContinueTapped);
  const bool fresh = IsNewCompletion();
  const bool chapter = CompletedChapter();
  if (fresh && chapter) {
    const double shower = nextBtn != nullptr ? nextBtn->PlayCoinAnimation() : 0.0;
    if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) {
      coins->PlayerFinishChapter();
    } else {
      engine::Log::Error("CompleteGameView: no coin manager; the chapter reward is not paid");
    }
    PlayInterfaceSound(SoundKey::click);
    After(1.0, [this] { RateCheck(); });
    // On to play once the reward's coins are in (ten coins take a little longer than five).
    After(std::max(kChapterToNextSeconds, shower), [this] { completeToNext(); });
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
  // Light turning slowly behind the panel, in the chapter's colour.
  engine::Node& rays = Picture(content, "Rays", "ui/rays", {0, 640}, {2000, 2000});
  // The panel in the chapter's colours: a light rim around a deep body, white texts on it.
  engine::Node& rim = Picture(content, "PanelRim", "ui/panel", {0, 40}, {932 + kRimWidth, 1256});
  if (engine::Image* image = rim.GetImage()) image->type = engine::ImageType::Sliced;
  engine::Node& panel = Picture(content, "Background", "ui/panel", {0, 40}, {932, 1232});
  if (engine::Image* image = panel.GetImage()) {
    image->type = engine::ImageType::Sliced;
    image->color = engine::Color{0.10f, 0.08f, 0.22f, 0.9f};
  }

  // The button row's tray along the bottom edge, in the panel's colours: the row (the bonus
  // words' button left, next, the dictionary right) reads as one bar, on any background.
  auto tray = [&content](const char* name, float widthBeyond) -> engine::Node& {
    engine::Node& node = Picture(content, name, "ui/panel", {0, 0}, {widthBeyond, 480});
    node.Transform().SetAnchors({0, 0}, {1, 0});
    node.Transform().pivot = {0.5f, 0.0f};
    if (engine::Image* image = node.GetImage()) image->type = engine::ImageType::Sliced;
    return node;
  };
  engine::Node& trayRim = tray("ButtonTrayRim", 0);
  engine::Node& buttonTray = tray("ButtonTray", -kRimWidth);

  engine::Node& title = Part(content, "TitleArea", {0, 500}, {900, 200});
  // The praise ribbon straddles the panel's top edge.
  engine::Node& praise = Picture(title, "PraiseRibbon", "ui/popup_header", {0, 200}, {880, 196});
  engine::Node& praiseText = Text(praise, "PraiseText", {0, 10}, {600, 120}, 84, "");
  engine::Node& titleText = Text(title, "LevelTitle", {0, -10}, {860, 150}, 100, "");

  engine::Node& brilliance = Part(content, "BrillianceArea", {0, 250}, {800, 260});
  Text(brilliance, "BrillianceCaption", {0, 70}, {700, 90}, 56, GameData::language_brilliance);
  engine::Node& star = Picture(brilliance, "BrillianceStar", "ui/star", {-170, -50}, {110, 110});
  engine::Node& points = Text(brilliance, "CompleteBrillianceText", {40, -50}, {320, 120}, 90, "");
  points.AddComponent<BrilliancePointText>();
  // The level's own points, popping up beside the total while it counts up.
  engine::Node& gain = Text(brilliance, "BrillianceGain", {280, -40}, {220, 100}, 66, "", kGainColour);
  gain.SetActive(false);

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
  badge.Transform().anchoredPosition = {0, -110};
  badge.Transform().sizeDelta = {920, 196};
  // The finished chapter's picture, framed, above its ribbon (the ribbon is drawn over its foot).
  engine::Node& frame = Picture(badge, "ChapterFrame", "ui/panel", {0, 170}, {424, 264});
  if (engine::Image* image = frame.GetImage()) image->type = engine::ImageType::Sliced;
  engine::Node& chapterPicture = Picture(frame, "ChapterPicture", "", {0, 0}, {400, 240});
  if (engine::Image* image = chapterPicture.GetImage()) image->cornerRadius = 18.0f;
  engine::Node& ribbon = Picture(badge, "Ribbon", "ui/popup_header", {0, 0}, {920, 196});
  if (engine::Image* image = ribbon.GetImage()) image->color = engine::Color::White();
  // The text stays on the ribbon's middle plate, clear of its folded ends.
  engine::Node& badgeText = Text(badge, "SeriesCompletedText", {0, 10}, {620, 120}, 72, GameData::language_chapter_complete);
  auto& progress = progressArea.AddComponent<CompletedLevelProgress>();
  progress.seriesNameProgressText = &count;
  progress.progressFillImage = &fill;
  progress.progressObject = &bar;
  progress.seriesCompletedObject = &badge;
  progress.seriesCompletedRibbon = &ribbon;
  progress.seriesCompletedText = &badgeText;

  engine::Node& buttonArea = Part(content, "ButtonArea", {0, -400}, {700, 300});
  engine::Node& button = buttonArea.AddChild("NextButton");
  button.Transform().sizeDelta = {560, 180};
  engine::Image& buttonImage = button.AddImage();
  buttonImage.sprite = "ui/btn_green";
  buttonImage.type = engine::ImageType::Sliced;
  button.AddComponent<engine::Button>();
  const engine::Color ink = LayoutKit::InkForButton("ui/btn_green");
  engine::Node& next = LayoutKit::Outline(Text(button, "NextText", {0, 6}, {480, 130}, 72, GameData::language_next), ink);
  engine::Node& collect = LayoutKit::Outline(Text(button, "CollectText", {0, 6}, {480, 130}, 64, ""), ink);
  collect.SetActive(false);
  // The coins are made under the button and rise around its middle.
  engine::Node& place = button.AddChild("CoinGeneratePlace");
  place.Transform().sizeDelta = {220, 220};
  auto& nextButton = button.AddComponent<NextBtn>();
  nextButton.nextTextObj = &next;
  nextButton.collectObj = &collect;
  nextButton.coinGeneratePlace = &place;

  // The dictionary page of the completed level, bottom right (the bonus words' button is bottom left).
  engine::Node& dictionary = content.AddChild("CompleteDictionaryButton");
  dictionary.Transform().SetAnchors({1, 0}, {1, 0});
  dictionary.Transform().anchoredPosition = {-100, 310};
  dictionary.Transform().sizeDelta = {140, 147};
  dictionary.AddImage().sprite = "ui/btn_dictionary";
  dictionary.SetInterfaceElement(true);
  dictionary.AddComponent<engine::Button>().onClick.Subscribe([&viewController] { viewController.OnDictionaryBtnTap(); });
  dictionary.AddComponent<AFXButton>();

  engine::Node& confetti = content.AddChild("Confetti");
  confetti.Transform().SetAnchors({0, 0}, {1, 1});
  confetti.Transform().sizeDelta = {0, 0};

  auto& view = content.AddComponent<CompleteGameView>();
  view.background = &panel;
  view.panelRim = &rim;
  view.rays = &rays;
  view.praiseRibbon = &praise;
  view.praiseText = &praiseText;
  view.brillianceStar = &star;
  view.brillianceGain = &gain;
  view.chapterPicture = &chapterPicture;
  view.chapterFrame = &frame;
  view.progressBar = &bar;
  view.buttonTray = &buttonTray;
  view.buttonTrayRim = &trayRim;
  view.dictionaryButton = &dictionary;
  view.confetti = &confetti.AddComponent<Confetti>();
  view.controller = &viewController;
  view.objects = {&title, &brilliance, &progressArea, &buttonArea};
  view.nextBtnObject = &button;
  view.nextBtn = &nextButton;
  view.titleText = &titleText;
  return viewController;
}

}  // namespace Quillet
