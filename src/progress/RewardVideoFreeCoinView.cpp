/*
 * Runs a popup that offers coins for a rewarded video. Enabling it resets its flags, writes its
 * texts, puts it on the presenting stack and registers it with the coin manager; disabling it
 * takes those registrations back. Asking for a video blocks close(), and from then on the popup is
 * closed by the coin animation's timer or by an interruption, both through CloseAnyway. Either way
 * of closing ends in CloseThroughHandler, which uses the popup frame or turns the node off.
 */
#include "progress/RewardVideoFreeCoinView.h"

#include "audio/AFXButton.h"
#include "content/BackgroundControl.h"
#include "engine/Button.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextShaper.h"
#include "progress/LabelText.h"
#include "progress/RewardVideo.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/GUITextTool.h"
#include "uikit/LayoutKit.h"
#include "uikit/ShellLinks.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {

namespace {

// Without a configuration the reward counts as 0, for which CoinIconX has no value, so the coin
// icon keeps its place.
float VideoReward() {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr ? config->VideoRewardCoins : 0.0f;
}

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again: with "-" turned into "--", "a-b-c" becomes "a--b--c". An empty search text
// would match at every position and the loop would not end, hence the early return.
std::string ReplaceAll(std::string text, std::string_view what, const std::string& with) {
  if (what.empty()) return text;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

}  // namespace

// In a right-to-left language the text is shaped first and the placeholder is shaped the same way,
// so the search compares like with like. The number goes in last and does not pass through the
// shaper here.
std::string RewardVideoFreeCoinView::Message(float videoRewardCoins, bool rightToLeft) {
  const std::string reward = ValueShortCut::FloatText(videoRewardCoins);
  if (!rightToLeft) return GUITextTool::Format(GameData::language_video_coins, reward);
  const std::string shaped = engine::ShapeRightToLeft(GameData::language_video_coins);
  return ReplaceAll(shaped, engine::ShapeRightToLeft(kRightToLeftPlaceholder), reward);
}

// The offset follows the reward's digit count: 25 falls between 10 and 100 and gives -18. Zero,
// negative amounts and a million or more give nullopt, and setupMsg then leaves the icon where it
// is.
std::optional<float> RewardVideoFreeCoinView::CoinIconX(float reward) {
  if (reward > 0.0f && reward < 10.0f) return -35.0f;
  if (reward >= 10.0f && reward < 100.0f) return -18.0f;
  if (reward >= 100.0f && reward < 1000.0f) return 0.0f;
  if (reward >= 1000.0f && reward < 10000.0f) return 16.0f;
  if (reward >= 10000.0f && reward < 100000.0f) return 33.0f;
  if (reward >= 100000.0f && reward < 1000000.0f) return 51.0f;
  return std::nullopt;
}

void RewardVideoFreeCoinView::Awake() {
  selfTranfsorm = &GetNode();
  // The subscriptions are kept in buttons_, which OnDisable leaves alone, so the buttons still
  // work when the popup is opened again.
  if (engine::Node* watch = GetNode().FindByName("WatchButton")) {
    if (auto* button = watch->GetComponent<engine::Button>()) buttons_.Add(button->onClick.Scoped([this] { ShowVideo(); }));
  }
  if (engine::Node* closeNode = GetNode().FindByName("CloseButton")) {
    if (auto* button = closeNode->GetComponent<engine::Button>()) buttons_.Add(button->onClick.Scoped([this] { close(); }));
  }
}

void RewardVideoFreeCoinView::OnEnable() {
  if (closeViewHandler == nullptr) closeViewHandler = GetNode().GetComponent<ICloseView>();
  // The same node is opened again and again: OnDisable left didClose true, and without this reset
  // close() would return at once.
  didClose = false;
  didShowVideo = false;
  setupMsg();
  ShellLinks::links().pushViewToPresendingStack(GetNode());
  PlayerCoinManager* coins = PlayerCoinManager::Instance();
  // With a coin manager no completion handler is added below: the video's coins arrive through
  // ShowVideoReward, and closing on completion as well would cut their flight short.
  if (coins != nullptr) coins->ShowNextVideoRewardWith(*this);
  if (GUIEventHandler* hub = GUIEventHandler::Instance()) {
    // Without a coin manager nobody pays the video: the popup only closes.
    if (coins == nullptr) videoEvents_.Add(hub->onRewardVideoCompleted.Scoped([this] { CloseAnyway(); }));
    videoEvents_.Add(hub->onRewardVideoInterrupted.Scoped([this] { CloseAnyway(); }));
  }
}

void RewardVideoFreeCoinView::OnDisable() {
  videoEvents_.Clear();
  if (PlayerCoinManager* coins = PlayerCoinManager::Instance()) coins->ForgetVideoRewardShow(*this);
  didClose = true;  // the stack's own close call while it pops this popup does nothing
  ShellLinks::links().popPresendingViewMatchObject(GetNode());
}

void RewardVideoFreeCoinView::setupMsg() {
  const float reward = VideoReward();
  SetLabel(msg, Message(reward, BackgroundControl::is_ar_language));
  SetLabel(btntxt, engine::ShapeRightToLeft(GameData::language_watch));
  if (coinRect == nullptr) return;
  if (const std::optional<float> x = CoinIconX(reward)) coinRect->Transform().anchoredPosition = {*x, 38.6f};
}

void RewardVideoFreeCoinView::ShowVideo() {
  if (didShowVideo) return;
  if (!RewardVideo::Ready()) {
    engine::Log::Info("RewardVideoFreeCoinView: no rewarded video ready");
    RewardVideo::SayNotReady(*this, noVideoNotice);
    return;
  }
  // From here close() does nothing, so the popup stays until CloseAnyway ends it. When no video is
  // ready neither flag is set, and the player can try again or close.
  didClose = true;
  didShowVideo = true;
  RewardVideo::Request();
}

void RewardVideoFreeCoinView::close() {
  if (didClose) return;
  didClose = true;
  CloseThroughHandler();
}

void RewardVideoFreeCoinView::PlayCoinAnimation(float videoCoins) {
  engine::Log::Debug("Reward:findcoin");
  CoinShower shower;
  shower.coins = CoinFlight::CoinsFor(videoCoins);
  shower.parent = &GetNode();
  shower.generatePlace = coinGeneratePlace;
  shower.target = GetScene().FindWithTag("CoinTarget", true);
  shower.coinPrefab = coinPrefab;
  shower.Play();
  engine::Log::Debug("Reward:endanim");
  // The shower has this popup as its parent, so closing waits 0.75 s for the coins to fly.
  After(kCloseAfterCoins, [this] { CloseAnyway(); });
}

// Does not check didClose: ShowVideo has already set it, so close() would return without closing.
void RewardVideoFreeCoinView::CloseAnyway() {
  engine::Log::Debug("Reward:closedialog");
  CloseThroughHandler();
}

void RewardVideoFreeCoinView::CloseThroughHandler() {
  if (closeViewHandler != nullptr) {
    closeViewHandler->CloseView();
  } else {
    GetNode().SetActive(false);
  }
}

// The root is made inactive and the view's node pointers are set at the end. OnEnable reads them
// through setupMsg, so they must be in place before the root is turned on.
engine::Node& RewardVideoFreeCoinView::Build(engine::Node& parent) {
  engine::Node& root = parent.AddChild("FreeCoinsPanel");
  root.SetActive(false);
  root.Transform().SetAnchors({0, 0}, {1, 1});
  root.Transform().sizeDelta = {0, 0};
  root.SetInterfaceElement(true);
  root.AddImage().color = engine::Color{0, 0, 0, 0.7f};

  engine::Node& panel = root.AddChild("Panel");
  panel.Transform().sizeDelta = {900, 760};
  engine::Image& frame = panel.AddImage();
  frame.sprite = "ui/popup";
  frame.type = engine::ImageType::Sliced;

  engine::Node& message = panel.AddChild("Message");
  message.Transform().anchoredPosition = {0, 120};
  // One line for the English offer (no word left alone on a second line); longer ones take two.
  message.Transform().sizeDelta = {820, 200};
  engine::Text& messageText = message.AddText();
  messageText.fontSize = 48;
  messageText.bestFit = true;

  engine::Node& watch = panel.AddChild("WatchButton");
  watch.Transform().anchoredPosition = {0, -200};
  watch.Transform().sizeDelta = {460, 160};
  engine::Image& watchImage = watch.AddImage();
  watchImage.sprite = "ui/btn_green";
  watchImage.type = engine::ImageType::Sliced;
  watch.AddComponent<engine::Button>();
  AFXButton::Attach(watch);
  // The caption takes the button's right part and shrinks to fit it (longer words in other
  // languages); the coin keeps to the left part, where the reward's digits move it.
  engine::Node& caption = watch.AddChild("Caption");
  caption.Transform().anchoredPosition = {75, 6};
  caption.Transform().sizeDelta = {250, 110};
  engine::Text& captionText = caption.AddText();
  captionText.fontSize = 60;
  captionText.bestFit = true;
  captionText.color = engine::Color::White();
  captionText.outlineColor = LayoutKit::InkForButton("ui/btn_green");
  captionText.outlineWidth = 3;
  // The icon's place is counted from this slot, left of the caption.
  engine::Node& slot = watch.AddChild("CoinSlot");
  slot.Transform().anchoredPosition = {-140, -32.6f};
  slot.Transform().sizeDelta = {0, 0};
  engine::Node& icon = slot.AddChild("CoinIcon");
  icon.Transform().sizeDelta = {80, 80};
  // This is 20 from the slot, or -120 counted like the slot itself; setupMsg replaces it when
  // CoinIconX has a value. The slot's -32.6 and the icon's 38.6 add up to 6, the caption's own y.
  icon.Transform().anchoredPosition = {-120 + 140, 38.6f};
  engine::Image& iconImage = icon.AddImage();
  iconImage.sprite = "ui/coin";
  iconImage.raycastTarget = false;

  engine::Node& closeNode = panel.AddChild("CloseButton");
  closeNode.Transform().SetAnchors({1, 1}, {1, 1});
  closeNode.Transform().sizeDelta = {110, 110};
  closeNode.Transform().anchoredPosition = {-30, -30};
  closeNode.AddImage().sprite = "ui/btn_close";
  closeNode.AddComponent<engine::Button>();
  AFXButton::Attach(closeNode, UIAFX::close_click);

  engine::Node& place = panel.AddChild("CoinGeneratePlace");
  place.Transform().sizeDelta = {200, 200};
  place.Transform().anchoredPosition = {0, -200};

  auto& view = root.AddComponent<RewardVideoFreeCoinView>();
  view.coinGeneratePlace = &place;
  view.msg = &message;
  view.btntxt = &caption;
  view.coinRect = &icon;
  view.noVideoNotice = &RewardVideo::BuildNotice(panel, "FreeCoinsNoVideoText", -330);
  return root;
}

}  // namespace Quillet
