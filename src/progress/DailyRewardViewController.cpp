/*
 * Draws the day's gift, stages its reveal and pays it once. Start draws the reward and connects
 * the boxes; a tap then leads through PickABox to openGiftBox, whose timers show either the coins
 * or the half-price tag and finally the collect button. Payment comes from TakeReward or, through
 * a rewarded video, from PayThroughVideo, and the shared paid_ flag lets just the first of them
 * through. Either way the panel closes itself shortly after, and closing_ keeps its entry on the
 * popup stack balanced.
 */
#include "progress/DailyRewardViewController.h"

#include <cmath>
#include <utility>

#include "audio/AFXButton.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "progress/DailyRewardBox.h"
#include "progress/LabelText.h"
#include "progress/RewardVideo.h"
#include "state/EconomyRules.h"
#include "state/GUIDateTime.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/LayoutKit.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {

namespace {

// Without a sound manager the panel simply stays silent.
void PlaySound(std::string_view name) {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlayAudioEffect(std::string(name));
}

float ConfigHintPrice() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->HintRequiredCoins : 0.0f;
}

// Used for the interrupted video, where no coin manager hands over an amount; a video watched to
// the end brings its own figure to ShowVideoReward.
float ConfigVideoReward() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->VideoRewardCoins : 0.0f;
}

// Adds to the stored balance without any check for repeats, so callers must have passed the paid_
// test first. Without a store the gift is logged as unpaid, although the day is already marked as
// taken.
void Credit(float coins) {
  if (GameData* data = GameData::Instance()) {
    data->SetCoinBalance(data->CoinBalance() + coins);
  } else {
    engine::Log::Error("DailyRewardViewController: no progress store; the daily reward is not paid");
  }
}

engine::Node& Label(engine::Node& parent, const char* name, engine::Vec2 at, engine::Vec2 size, int fontSize,
                    std::string text = {}, engine::Color color = engine::Color::Black()) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().anchoredPosition = at;
  node.Transform().sizeDelta = size;
  engine::Text& label = node.AddText();
  label.text = std::move(text);
  label.fontSize = fontSize;
  label.color = color;
  label.bestFit = true;
  return node;
}

engine::Node& ButtonNode(engine::Node& parent, const char* name, const char* sprite, const std::string& caption) {
  engine::Node& node = parent.AddChild(name);
  node.Transform().sizeDelta = {420, 150};
  engine::Image& image = node.AddImage();
  image.sprite = sprite;
  image.type = engine::ImageType::Sliced;
  node.AddComponent<engine::Button>();
  AFXButton::Attach(node);
  engine::Node& text = node.AddChild("Caption");
  text.Transform().SetAnchors({0, 0}, {1, 1});
  // With anchors stretched over the button, the negative size is an inset: on a 420 x 150 button
  // the caption gets 380 x 120, a margin of 20 at the sides and 15 above and below.
  text.Transform().sizeDelta = {-40, -30};
  engine::Text& label = text.AddText();
  label.text = caption;
  label.fontSize = 56;
  label.color = engine::Color::White();
  label.outlineColor = LayoutKit::InkForButton(sprite);
  label.outlineWidth = 4;
  label.bestFit = true;
  return node;
}

}  // namespace

// --- the draw ------------------------------------------------------------------------------

std::vector<float> DailyRewardViewController::Thresholds(const std::vector<DailyRewardItem>& table) {
  return EconomyRules::DailyThresholds(table);
}

DailyRewardItem DailyRewardViewController::Pick(const std::vector<DailyRewardItem>& table, int draw) {
  // Only logs; the empty table still goes on to DailyPick, so the panel carries on with whatever
  // that returns.
  if (table.empty()) engine::Log::Error("DailyRewardViewController: the daily reward table is empty; no reward");
  return EconomyRules::DailyPick(table, draw);
}

void DailyRewardViewController::calculateDailyReward() { calculateDailyReward(engine::Random::Global()); }

void DailyRewardViewController::calculateDailyReward(engine::Random& random) {
  const GameConfig* config = GameConfig::Instance();
  // Takes the table's place when there is no configuration, so that case ends in Pick's
  // empty-table error instead of a null access.
  const std::vector<DailyRewardItem> none;
  dailyReward = Pick(config != nullptr ? config->DailyReward : none, random.Range(0, EconomyRules::kDailyDrawRange));
}

// --- life ----------------------------------------------------------------------------------

void DailyRewardViewController::Awake() {
  // The language's texts are there once the scene wakes, after the layout was built.
  if (WatchVideoBtnObject != nullptr) SetLabel(WatchVideoBtnObject->FindByName("Caption"), engine::ShapeRightToLeft(GameData::language_watch));
  if (CollectBtnRect != nullptr) {
    if (auto* button = CollectBtnRect->GetComponent<engine::Button>()) {
      buttons_.Add(button->onClick.Scoped([this] { TakeReward(); }));
    }
  }
  if (WatchVideoBtnObject != nullptr) {
    if (auto* button = WatchVideoBtnObject->GetComponent<engine::Button>()) {
      buttons_.Add(button->onClick.Scoped([this] { WatchVideo(); }));
    }
  }
}

// The draw has to come before the loop, since each box receives its copy of dailyReward there. The
// entries of candicateBoxs are used without a null check, so the list must hold real boxes.
void DailyRewardViewController::Start() {
  calculateDailyReward();
  for (DailyRewardBox* box : candicateBoxs) {
    boxEvents_.Add(box->onSelectSelfAsDailyReward.Scoped([this](DailyRewardBox* picked) { PickABox(picked); }));
    boxEvents_.Add(box->onOpenGiftBox.Scoped([this] { openGiftBox(); }));
    box->reward = dailyReward;
  }
}

void DailyRewardViewController::OnEnable() {
  // While closing_ is false the panel is on the popup stack. Resetting it here lets a panel that
  // is shown again be taken off the stack again.
  closing_ = false;
  ShellLinks::links().pushViewToPresendingStack(GetNode());
  PlaySound(SoundKey::daily);
}

void DailyRewardViewController::OnDisable() {
  // A hidden panel must not answer a video that ends later, so the handlers go whichever way the
  // panel was closed.
  ForgetVideoHandlers();
  // True here when the node was switched off by something other than DisableSelf, in which case
  // the stack entry still has to be removed.
  if (!closing_) {
    closing_ = true;
    ShellLinks::links().popPresendingViewMatchObject(GetNode());
  }
}

void DailyRewardViewController::CloseView() { DisableSelf(); }

void DailyRewardViewController::DisableSelf() {
  if (closing_) return;
  // Set before SetActive(false), because that leads to OnDisable, which would otherwise take the
  // view off the stack a second time.
  closing_ = true;
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
  GetNode().SetActive(false);
}

// --- picking and opening -------------------------------------------------------------------

void DailyRewardViewController::PickABox(DailyRewardBox* box) {
  // One box per panel: a second pick in the same moment gives its box up instead.
  if (selectedBoxs != nullptr && selectedBoxs != box) {
    if (box != nullptr) box->Abandon();
    return;
  }
  if (msgText != nullptr) {
    engine::Node& message = *msgText;
    // The text is swapped and moved while it is invisible, and stays so until FadeInMessage. The
    // fade takes 0.3 s, and the box needs 0.65 s to open, so the new words are in place before the
    // coin reveal brings them back. The half-price reveal has its own text and leaves this one
    // faded.
    engine::TweenTextAlpha(message, 0.0f, 0.3).OnComplete([&message] {
      SetLabel(&message, engine::ShapeRightToLeft(GameData::language_congratulation));
      message.Transform().anchoredPosition = {0, 200};
    });
  }
  for (DailyRewardBox* other : candicateBoxs) {
    // These boxes destroy themselves when their fade ends, so candicateBoxs must not be walked
    // again after a pick.
    if (other != box) other->Abandon();
  }
  selectedBoxs = box;
}

void DailyRewardViewController::openGiftBox() {
  // Guards the whole reveal: a second run would start its timers again and call FadeOut on a
  // selected box that may already be gone.
  if (opened_) return;
  opened_ = true;
  AfterOpenGiftBox();
  PlaySound(SoundKey::open);
}

void DailyRewardViewController::AfterOpenGiftBox() {
  // The sparkles burst from the open box outwards, growing and turning, for their half second.
  const engine::Vec2 from = selectedBoxs != nullptr ? selectedBoxs->GetNode().Transform().anchoredPosition : engine::Vec2{};
  const size_t count = particleObjects.size();
  for (size_t i = 0; i < count; ++i) {
    engine::Node* particle = particleObjects[i];
    if (particle == nullptr) continue;
    SafeSetActive(particle, true);
    // Spreads the sparkles evenly over the circle, starting at 20 degrees. With eight of them,
    // number 1 sits at 65 degrees with the shorter reach of 182, so it ends about 77 to the right
    // of the box and 205 above it (165 plus the lift of 40).
    const float angle = (static_cast<float>(i) / static_cast<float>(count) * 360.0f + 20.0f) * 3.14159265f / 180.0f;
    const float reach = i % 2 == 0 ? kSparkleReach : kSparkleReach * 0.7f;
    particle->Transform().anchoredPosition = {from.x, from.y + 40.0f};
    particle->Transform().localScale = {0.2f, 0.2f};
    particle->Transform().localRotation = 0.0f;
    engine::TweenAnchoredPosition(*particle, {from.x + std::cos(angle) * reach, from.y + 40.0f + std::sin(angle) * reach}, 0.45)
        .SetEase(engine::Ease::OutCubic);
    engine::TweenScale(*particle, i % 2 == 0 ? 1.1f : 0.8f, 0.3).SetEase(engine::Ease::OutBack);
    engine::TweenRotation(*particle, 120.0f, 0.5);
  }
  // The reveal starts while the sparkles are still flying. They are hidden at 0.5 s, just as their
  // turn, the longest of their three tweens, comes to its end.
  After(0.15, [this] {
    if (IsCoins()) ShowRotateCoin();
    else ShowHalfPriceObject();
  });
  After(0.5, [this] { HideParticle(); });
}

void DailyRewardViewController::HideParticle() {
  for (engine::Node* particle : particleObjects) SafeSetActive(particle, false);
}

void DailyRewardViewController::FadeInMessage() {
  if (msgText != nullptr) engine::TweenTextAlpha(*msgText, 1.0f, 0.5);
}

void DailyRewardViewController::ShowRotateCoin() {
  SetLabel(rewardText, GUITextTool::Format("+{0}", std::to_string(dailyReward.count)));
  FadeInMessage();
  SafeSetActive(rotateCoinObject, true);
  if (rotateCoinCanvasGroup != nullptr) engine::TweenAlpha(*rotateCoinCanvasGroup, 1.0f, 0.1);
  // The box begins to fade 0.2 s into the reveal and needs 0.3 s more, so it overlaps with the
  // rising coin instead of leaving a gap.
  After(0.2, [this] {
    if (selectedBoxs != nullptr) selectedBoxs->FadeOut();
  });
  // Without the coin's node there is no sequence to wait for, so the button comes at once;
  // otherwise the player could never collect.
  if (rotateCoinRect == nullptr) {
    ShowButton();
    return;
  }
  engine::Node& rect = *rotateCoinRect;
  engine::Sequence rise = GetScene().GetTweens().NewSequence(&rect);
  rise.Append(engine::TweenAnchoredPositionY(rect, 85.0f, 0.4));
  rise.Append(engine::TweenAnchoredPositionY(rect, 0.0f, 0.5));
  // Joined to the fall, not the rise: the coin climbs to 85 in 0.4 s, then sinks back to 0 while
  // growing from half to full size over 0.5 s. The collect button follows after 0.9 s.
  rise.Join(engine::TweenScale(rect, 1.0f, 0.5));
  rise.AppendCallback([this] { ShowButton(); });
}

void DailyRewardViewController::ShowHalfPriceObject() {
  // A configured price of 100 puts 50 beside 100 on the tag; with no configuration both read as
  // zero.
  const float price = ConfigHintPrice();
  SetLabel(halfPriceText, ValueShortCut::FloatText(price * 0.5f));
  SetLabel(normalPriceText, ValueShortCut::FloatText(price));
  // Here the reward's count is a number of minutes, while for coins the same field is the amount.
  SetLabel(halfPriceMessageText, GUITextTool::Format(kHalfPriceMessage, std::to_string(dailyReward.count)));
  SafeSetActive(halfPriceObject, true);
  if (halfPriceRect != nullptr) engine::TweenScale(*halfPriceRect, 1.0f, 0.5);
  After(0.2, [this] {
    if (selectedBoxs != nullptr) selectedBoxs->FadeOut();
  });
  if (halfPriceCanvasGroup == nullptr) {
    ShowButton();
    return;
  }
  // The button waits for the end of this fade, so collecting starts only once the tag is fully
  // visible.
  engine::TweenAlpha(*halfPriceCanvasGroup, 1.0f, 0.5).OnComplete([this] { ShowButton(); });
}

void DailyRewardViewController::ShowButton() {
  // The video is offered only until the reveal. The collect button then takes the same spot, as
  // Build gives both the same anchors and pivot and places the video button at {0, 60}.
  SafeSetActive(WatchVideoBtnObject, false);
  if (CollectBtnRect == nullptr) return;
  SafeSetActive(CollectBtnRect, true);
  CollectBtnRect->Transform().anchoredPosition = {0, 60};
}

// --- collecting ----------------------------------------------------------------------------

void DailyRewardViewController::TakeReward() {
  if (didClickCollect) return;
  didClickCollect = true;
  // A video that already paid (or is paying) the gift leaves nothing to collect.
  if (paid_) return;
  // Claimed before anything is paid or raised, so a listener or a video result arriving in between
  // finds the gift gone.
  paid_ = true;
  ForgetVideoHandlers();
  // The day is marked before the event goes out, so a listener that reads the stored state already
  // sees the gift as taken.
  GUIDateTime::MarkGiftTaken();
  onGiftTaken.Raise();
  if (IsCoins()) {
    const float coins = EconomyRules::DailyCollectCoins(dailyReward);
    PlayGetCoinAnimation(coins);
    Credit(coins);
  } else {
    StartHalfPriceHint();
  }
  // The close delay of 1 s leaves room for the particle's flight, which lasts 0.5 s at the default
  // duration.
  After(kCloseDelay, [this] { DisableSelf(); });
}

void DailyRewardViewController::StartHalfPriceHint() {
  if (GameData* data = GameData::Instance()) data->StartHalfPriceCountdown(EconomyRules::DailyHalfPriceSeconds(dailyReward));
}

void DailyRewardViewController::WatchVideo() {
  if (didClickWatchVideo) return;
  // With no video to show, the tap is not spent: the player may try again or collect.
  if (!RewardVideo::Ready()) {
    engine::Log::Info("DailyRewardViewController: no rewarded video ready");
    RewardVideo::SayNotReady(*this, noVideoNotice);
    return;
  }
  GUIEventHandler* hub = GUIEventHandler::Instance();
  PlayerCoinManager* coins = PlayerCoinManager::Instance();
  // Returns before didClickWatchVideo is set, so this tap is not spent either.
  if (hub == nullptr || coins == nullptr) return;
  // From here on the panel asks for no second video, even if this one is cut short; nothing in the
  // panel resets the flag.
  didClickWatchVideo = true;
  // Watched to the end, the coin manager credits the generic video reward and hands its coins
  // here (ShowVideoReward); cut short, only the gift is paid.
  coins->ShowNextVideoRewardWith(*this);
  showsNextVideo_ = true;
  // The handler keeps its own copy of the reward, so what it pays is fixed when the video is asked
  // for.
  const DailyRewardItem reward = dailyReward;
  videoHandlers_.Add(hub->onRewardVideoInterrupted.Scoped([this, reward] {
    // Cut short, the video brings no generic credit, so the amount paid and the amount shown are
    // the same.
    const float gift = EconomyRules::DailyVideoExtraCoins(reward, false, ConfigVideoReward());
    PayThroughVideo(gift, gift);
  }));
  // Comes last, with both outcomes already connected, so even an immediate result is heard.
  RewardVideo::Request();
}

bool DailyRewardViewController::ShowVideoReward(float videoCoins) {
  // The generic credit brings videoCoins; the gift adds the rest of 2 x count.
  const float extra = EconomyRules::DailyVideoExtraCoins(dailyReward, true, videoCoins);
  return PayThroughVideo(extra, extra + videoCoins);
}

void DailyRewardViewController::ForgetVideoHandlers() {
  videoHandlers_.Clear();
  // The exchange clears the flag as it reads it, so the coin manager is told once per registration
  // and repeated calls do nothing more. That matters because collecting, paying through a video
  // and closing all come through here.
  if (!std::exchange(showsNextVideo_, false)) return;
  if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) coins->ForgetVideoRewardShow(*this);
}

bool DailyRewardViewController::PayThroughVideo(float coins, float shown) {
  // Done even when the gift turns out to be paid already, so a late video result still leaves no
  // handler behind.
  ForgetVideoHandlers();
  if (paid_) return false;
  paid_ = true;
  GUIDateTime::MarkGiftTaken();
  onGiftTaken.Raise();
  PlayGetCoinAnimation(shown);
  Credit(coins);
  After(kCloseDelay, [this] { DisableSelf(); });
  return true;
}

void DailyRewardViewController::PlayGetCoinAnimation(float paid) {
  PlayCoinAnimation(paid);
  AnimateParticle();
}

engine::Node* DailyRewardViewController::CoinTarget() {
  // Searched for on first use and then kept. While nothing is found the pointer stays null and the
  // next call searches again.
  if (coinTarget == nullptr) coinTarget = GetScene().FindWithTag("CoinTarget", true);
  return coinTarget;
}

void DailyRewardViewController::PlayCoinAnimation(float paid) {
  CoinShower shower;
  shower.coins = CoinFlight::CoinsFor(paid);
  shower.parent = &GetNode();
  shower.generatePlace = coinGeneratePlace;
  shower.target = CoinTarget();
  shower.coinPrefab = coinPrefab;
  shower.flightSeconds = duration;
  // The two fades share out the flight: at the default duration of 0.5 s, 0.4 s for fading in and
  // 0.1 s for fading out.
  shower.fadeIn = duration * 0.8;
  shower.fadeOut = duration * 0.2;
  shower.Play();
}

void DailyRewardViewController::AnimateParticle() {
  engine::Node* target = CoinTarget();
  if (coinParticle == nullptr || target == nullptr) return;
  engine::Node& particle = *coinParticle;
  particle.SetActive(true);
  // World positions are used because the particle and the counter need not share a parent, so
  // their local positions could not be compared.
  const std::vector<Vector3> path = CoinFlight::Path(
      CoinFlight::ShowerControlPoints(Vector3(particle.WorldPosition()), Vector3(target->WorldPosition())), 5);
  // Splits the duration evenly over the points, so the flight takes the same time however many
  // there are: 10 points at 0.5 s give 0.05 s each. An empty path gets 0 instead of a division by
  // zero.
  const double pointSeconds = path.empty() ? 0.0 : duration / static_cast<double>(path.size());
  CoinFlight::FollowPath(particle, path, 0.0, pointSeconds, [&particle] {
    particle.SetActive(false);
    // Puts the particle back at its starting place, hidden, ready for another flight.
    particle.SetLocalPosition({0, 0});
  });
}

// --- layout --------------------------------------------------------------------------------

engine::Node& DailyRewardViewController::Build(engine::Node& parent, int boxes) {
  engine::Node& root = parent.AddChild("DailyRewardPanel");
  root.SetActive(false);
  root.Transform().SetAnchors({0, 0}, {1, 1});
  root.Transform().sizeDelta = {0, 0};
  root.SetInterfaceElement(true);
  root.AddImage().color = engine::Color{0, 0, 0, 0.7f};  // the shade takes every touch

  engine::Node& panel = root.AddChild("Panel");
  panel.Transform().sizeDelta = {960, 1240};
  engine::Image& frame = panel.AddImage();
  frame.sprite = "ui/popup";
  frame.type = engine::ImageType::Sliced;
  Label(panel, "Title", {0, 520}, {800, 110}, 70, GameData::language_daily_reward,
        engine::Color{0.20f, 0.12f, 0.38f, 1.0f});

  engine::Node& message = Label(panel, "Message", {0, 330}, {840, 110}, 54, GameData::language_pick_your_gift);

  std::vector<DailyRewardBox*> candidates;
  const float spacing = 290.0f;
  for (int i = 0; i < boxes; ++i) {
    // Centres the row on the panel: three boxes stand at -290, 0 and 290, two at -145 and 145. The
    // float division keeps the half step for even counts. At 290 the 380-wide rays would end at
    // 480, exactly the edge of the 960-wide panel, so a wider spacing would push them outside.
    const float x = (static_cast<float>(i) - static_cast<float>(boxes - 1) / 2.0f) * spacing;
    candidates.push_back(DailyRewardBox::Build(panel, i, x).GetComponent<DailyRewardBox>());
  }

  std::vector<engine::Node*> particles;
  for (int i = 0; i < kSparkleCount; ++i) {
    engine::Node& sparkle = panel.AddChild("Sparkle" + std::to_string(i));
    sparkle.SetActive(false);
    sparkle.Transform().sizeDelta = {120, 120};
    engine::Image& image = sparkle.AddImage();
    image.sprite = "ui/sparkle";
    image.color = i % 2 == 0 ? engine::Color::White() : engine::Color{1.0f, 0.86f, 0.4f, 1.0f};
    image.raycastTarget = false;
    particles.push_back(&sparkle);
  }

  engine::Node& coins = panel.AddChild("RewardCoins");
  coins.SetActive(false);
  // Starts transparent and at half size, which is what ShowRotateCoin's tweens to 1 begin from;
  // the half-price tag below is prepared in the same way for its own reveal.
  coins.SetAlpha(0.0f);
  coins.Transform().sizeDelta = {300, 300};
  coins.Transform().localScale = {0.5f, 0.5f};
  engine::Image& coinImage = coins.AddImage();
  coinImage.sprite = "ui/coin";
  coinImage.raycastTarget = false;
  engine::Node& rewardLabel = Label(coins, "RewardText", {0, -210}, {400, 110}, 80, {}, engine::Color{0.74f, 0.40f, 0.02f, 1.0f});

  engine::Node& half = panel.AddChild("HalfPrice");
  half.SetActive(false);
  half.SetAlpha(0.0f);
  half.Transform().sizeDelta = {700, 420};
  half.Transform().localScale = {0.5f, 0.5f};
  engine::Image& tag = half.AddImage();
  tag.sprite = "ui/price_tag";
  tag.raycastTarget = false;
  tag.mirrorsWithLayout = true;
  engine::Node& halfText = Label(half, "HalfPriceText", {-120, 40}, {220, 120}, 90);
  engine::Node& normalText = Label(half, "NormalPriceText", {140, 40}, {200, 100}, 60);
  engine::Node& halfMessage = Label(half, "HalfPriceMessage", {0, -150}, {660, 90}, 48);

  engine::Node& video = ButtonNode(panel, "WatchVideoButton", "ui/btn_orange", GameData::language_watch);
  video.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  video.Transform().pivot = {0.5f, 0.0f};
  video.Transform().anchoredPosition = {0, 60};
  engine::Node& collect = ButtonNode(panel, "CollectButton", "ui/btn_green", GameData::language_collect);
  // Hidden, so that nothing can be collected before the reveal; ShowButton shows it and gives it
  // its position.
  collect.SetActive(false);
  collect.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
  collect.Transform().pivot = {0.5f, 0.0f};

  engine::Node& place = panel.AddChild("CoinGeneratePlace");
  place.Transform().sizeDelta = {200, 200};
  engine::Node& particle = panel.AddChild("CoinParticle");
  particle.SetActive(false);
  particle.Transform().sizeDelta = {160, 160};
  engine::Image& glow = particle.AddImage();
  glow.sprite = "ui/glow";
  glow.raycastTarget = false;

  // Awake reads WatchVideoBtnObject and CollectBtnRect to connect the taps, so the fields below
  // must be filled before the panel wakes.
  auto& controller = root.AddComponent<DailyRewardViewController>();
  controller.candicateBoxs = std::move(candidates);
  controller.msgText = &message;
  controller.rewardText = &rewardLabel;
  controller.particleObjects = std::move(particles);
  controller.rotateCoinObject = &coins;
  // One node fills three roles here, shown as an object, faded as a group and moved as a
  // rectangle. The half-price fields below are set up alike.
  controller.rotateCoinCanvasGroup = &coins;
  controller.rotateCoinRect = &coins;
  controller.halfPriceObject = &half;
  controller.halfPriceCanvasGroup = &half;
  controller.halfPriceRect = &half;
  controller.halfPriceText = &halfText;
  controller.normalPriceText = &normalText;
  controller.halfPriceMessageText = &halfMessage;
  controller.WatchVideoBtnObject = &video;
  controller.noVideoNotice = &RewardVideo::BuildNotice(panel, "DailyNoVideoText", -360);
  controller.CollectBtnRect = &collect;
  controller.coinGeneratePlace = &place;
  controller.coinParticle = &particle;
  return root;
}

}  // namespace Quillet
