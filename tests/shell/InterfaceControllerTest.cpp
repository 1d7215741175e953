// The interface controller in the main scene: the bar buttons each screen shows, the bonus-word
// button's own rules, the popup stack with the back key, the button locks, and the word input
// standing still while a popup or a guide is up.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/LayerManager.h"
#include "progress/LevelReplay.h"
#include "shell/GUIShadowViewController.h"
#include "shell/GuiPopStackView.h"
#include "shell/MainSceneWorld.h"
#include "shell/UIViewAnimatableButton.h"
#include "uikit/ViewInterfaces.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

std::set<int> Entered(const UIViewController& ui) {
  std::set<int> entered;
  for (int i = 0; i < static_cast<int>(UIViewController::kBarButtonCount); ++i) {
    const UIViewAnimatableButton* button = ui.BarButton(static_cast<size_t>(i));
    if (button != nullptr && button->didEnter) entered.insert(i);
  }
  return entered;
}

// A popup that closes itself once, however often it is asked (as the game's popups guard it).
class TestPopup final : public engine::Component, public IPopupView {
 public:
  void CloseView() override {
    if (closing_) return;
    closing_ = true;
    GetNode().SetActive(false);
    closing_ = false;
  }

 protected:
  void OnEnable() override { testing_support::Must(UIViewController::Instance())->PushViewToPresendingStack(GetNode()); }
  void OnDisable() override {
    if (UIViewController* ui = UIViewController::Instance()) ui->PopPresendingViewMatchObject(GetNode());
  }

 private:
  bool closing_ = false;
};

class InterfaceControllerTest : public ::testing::Test {
 protected:
  engine::Node& AddPopup(const std::string& name) {
    engine::Node& popups = world.Get("Popups");
    engine::Node& popup = popups.AddChild(name);
    popup.SetActive(false);
    popup.AddCanvas();
    popup.AddImage();
    canvases[&popup] = popup.GetCanvas();
    popup.AddComponent<TestPopup>();
    return popup;
  }
  // The popups' canvases (their raycasters go off while covered).
  const engine::Canvas& CanvasOf(engine::Node& popup) { return *canvases.at(&popup); }

  MainSceneWorld world;
  std::map<engine::Node*, engine::Canvas*> canvases;
};

TEST_F(InterfaceControllerTest, EachScreenShowsItsBarButtons) {
  world.Open();
  struct Case {
    const char* name;
    std::function<void(ApplicationSceneManager&)> go;
    std::set<int> buttons;
  };
  const std::vector<Case> cases = {
      {"play", [](ApplicationSceneManager& m) { m.SwitchToPlayGameScene(); }, {1, 2, 3, 4, 5, 6}},
      {"complete", [](ApplicationSceneManager& m) { m.SwitchToCompleteGameScene(); }, {3, 6}},
      {"home", [](ApplicationSceneManager& m) { m.SwitchToHomeScene(); }, {0, 1, 3}},
      {"chapter", [](ApplicationSceneManager& m) { m.SwitchToSelectChapterScene(); }, {1, 2, 3}},
      {"level", [](ApplicationSceneManager& m) { m.SwitchToSelectLevelScene(); }, {1, 2, 3}},
  };
  EXPECT_EQ(Entered(world.Interface()), (std::set<int>{0, 1, 3}));  // the first switch, from Undefined
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.go(world.Scenes());
    world.RunFor(0.7);
    EXPECT_EQ(Entered(world.Interface()), c.buttons);
  }
  // The buttons really move: shown ones on the canvas, the others above its top.
  const float backY = world.Centre(world.Get("BackButton")).y;
  const float chaptersY = world.Centre(world.Get("HomeChapterButton")).y;
  EXPECT_GT(backY, 0.0f);
  EXPECT_LT(backY, 200.0f);
  EXPECT_LT(chaptersY, 0.0f);
}

TEST_F(InterfaceControllerTest, TheBonusWordButtonFollowsItsOwnRules) {
  world.ReachLevel(7);
  world.Open();
  UIViewAnimatableButton& bonus = *world.Interface().BarButton(UIViewController::kBonusWordButton);
  ApplicationSceneManager& scenes = world.Scenes();

  world.PlayFromHome();  // the level reached: it comes in
  EXPECT_TRUE(bonus.didEnter);
  scenes.SwitchToCompleteGameScene();  // play -> complete keeps it
  world.RunFor(0.7);
  EXPECT_TRUE(bonus.didEnter);
  scenes.SwitchToHomeScene();  // complete -> anything but play takes it away
  world.RunFor(0.7);
  EXPECT_FALSE(bonus.didEnter);

  world.PlayFromHome();
  ASSERT_TRUE(bonus.didEnter);
  scenes.SwitchToSelectChapterScene();  // play -> anything but complete takes it away
  world.RunFor(0.7);
  EXPECT_FALSE(bonus.didEnter);

  // A replayed level does not bring it in.
  ASSERT_TRUE(testing_support::Must(LevelReplay::Instance())->PlayLevel(3));
  scenes.SwitchToPlayGameScene();
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "GamePlay");
  EXPECT_FALSE(bonus.didEnter);
}

TEST_F(InterfaceControllerTest, TwoPopupsOnlyTheTopIsLiveAndBackClosesItFirst) {
  world.Open();
  engine::Node& first = AddPopup("FirstPopup");
  engine::Node& second = AddPopup("SecondPopup");
  int onScreen = 0;
  int cleared = 0;
  engine::Subscriptions keep;
  keep.Add(world.Interface().onPopupViewOnScreen.Scoped([&onScreen] { ++onScreen; }));
  keep.Add(world.Interface().onPopupViewClear.Scoped([&cleared] { ++cleared; }));

  first.SetActive(true);
  EXPECT_EQ(onScreen, 1);
  second.SetActive(true);  // the first goes under it: hidden and untouchable
  EXPECT_EQ(first.Layer(), engine::LayerManager::Invisible);
  EXPECT_FALSE(CanvasOf(first).raycasterEnabled);
  EXPECT_EQ(second.Layer(), engine::LayerManager::UI);
  EXPECT_EQ(world.Interface().currentPresendingViewStack.size(), 2u);

  EXPECT_TRUE(UIViewController::TryHidePresendingView());  // the back key
  EXPECT_FALSE(second.ActiveSelf());
  EXPECT_TRUE(first.ActiveSelf());
  EXPECT_EQ(first.Layer(), engine::LayerManager::UI);
  EXPECT_TRUE(CanvasOf(first).raycasterEnabled);
  EXPECT_EQ(world.Interface().currentPresendingViewStack.size(), 1u);

  const int clearedBefore = cleared;
  EXPECT_TRUE(UIViewController::TryHidePresendingView());
  EXPECT_FALSE(first.ActiveSelf());
  EXPECT_TRUE(world.Interface().currentPresendingViewStack.empty());
  EXPECT_GT(cleared, clearedBefore);
  EXPECT_FALSE(UIViewController::TryHidePresendingView());  // nothing left: back goes on to the screen
}

TEST_F(InterfaceControllerTest, APopupFreedUnderAnotherLeavesTheStack) {
  world.Open();
  engine::Node& first = AddPopup("FirstPopup");
  engine::Node& second = AddPopup("SecondPopup");
  first.SetActive(true);
  second.SetActive(true);
  // The lower one is destroyed while covered: its close asks to be popped, but it is not on top.
  first.Destroy();
  world.Frame();
  EXPECT_EQ(world.Interface().currentPresendingViewObjectStack.size(), 1u);
  EXPECT_EQ(world.Interface().currentPresendingViewObjectStack.back(), &second);
  EXPECT_TRUE(UIViewController::TryHidePresendingView());
  EXPECT_FALSE(UIViewController::TryHidePresendingView());
}

TEST_F(InterfaceControllerTest, AnyObjectWithAStackViewIsAStackedPopupWhileEnabled) {
  world.Open();
  engine::Node& panel = world.Get("Popups").AddChild("Panel");
  panel.SetActive(false);
  panel.AddComponent<GuiPopStackView>();
  engine::Node& cover = AddPopup("Cover");
  panel.SetActive(true);
  EXPECT_EQ(world.Interface().currentPresendingViewObjectStack.back(), &panel);
  cover.SetActive(true);
  panel.SetActive(false);  // not on top: it stays stacked (and hidden)
  EXPECT_EQ(world.Interface().currentPresendingViewStack.size(), 2u);
  UIViewController::TryHidePresendingView();  // the cover goes; the panel is on top again
  panel.SetActive(true);
  panel.SetActive(false);
  EXPECT_EQ(world.Interface().currentPresendingViewStack.size(), 1u);
}

TEST_F(InterfaceControllerTest, AShadowFrameDimsWhenShownAndTurnsOffAfterItsCloseFade) {
  world.Open();
  engine::Node& frame = world.Get("Popups").AddChild("Frame");
  frame.SetActive(false);
  engine::Node& shade = frame.AddChild("Shade");
  shade.AddImage().color = engine::Color{0, 0, 0, 0};
  engine::Node& appear = frame.AddChild("Appear");
  engine::Node& disappear = frame.AddChild("Disappear");
  auto& shadow = frame.AddComponent<GUIShadowViewController>();
  shadow.BackgroundShadow = &shade;
  shadow.settingViewAppearAnimationObject = &appear;
  shadow.settingViewDisppearAnimationObject = &disappear;
  const engine::Image* image = shade.GetImage();
  ASSERT_NE(image, nullptr);

  frame.SetActive(true);
  EXPECT_TRUE(appear.ActiveSelf());
  EXPECT_FALSE(disappear.ActiveSelf());
  world.RunFor(0.55);
  EXPECT_FLOAT_EQ(image->color.a, 0.8f);

  shadow.CloseView();
  EXPECT_FALSE(appear.ActiveSelf());
  EXPECT_TRUE(disappear.ActiveSelf());
  world.RunFor(0.3);
  EXPECT_TRUE(frame.ActiveSelf());
  world.RunFor(0.3);
  EXPECT_FALSE(frame.ActiveSelf());
  EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(InterfaceControllerTest, TheBonusWordPageButtonClosesTheTopPopupWhileThePageIsOpen) {
  world.Open();
  engine::Node& page = AddPopup("BonusPage");
  world.Interface().BonusWordDictionaryPage = &page;
  world.Interface().OpenBonusWordDictionary();
  EXPECT_TRUE(page.ActiveSelf());
  world.Interface().OpenBonusWordDictionary();
  EXPECT_FALSE(page.ActiveSelf());
  EXPECT_TRUE(world.Interface().currentPresendingViewStack.empty());
}

TEST_F(InterfaceControllerTest, AGuideLocksEveryGlobalButtonUntilItIsDismissed) {
  world.Open();
  world.PlayFromHome();
  GuideViewController& guides = *GuideViewController::Instance();
  guides.GuideViewPresent(std::string(GuideViewController::kShuffleHint));
  EXPECT_FALSE(world.Interface().buttonCanResponse);
  // The shuffle and hint buttons show above the guide's shade.
  for (const char* name : {"ShuffleButton", "HintButton"}) {
    const engine::Canvas* canvas = world.Get(name).GetCanvas();
    ASSERT_NE(canvas, nullptr) << name;
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingOrder, UIViewController::kRaisedButtonSortingOrder);
  }
  world.Tap("BackButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "GamePlay");

  guides.GuideViewDismiss(std::string(GuideViewController::kShuffleHint));
  EXPECT_TRUE(world.Interface().buttonCanResponse);
  EXPECT_EQ(world.Get("ShuffleButton").GetCanvas(), nullptr);
  world.Tap("BackButton");
  world.RunFor(0.7);
  EXPECT_EQ(world.Screen(), "Home");
}

TEST_F(InterfaceControllerTest, TheLastWordOfALevelLocksTheButtonsForAMoment) {
  world.Open();
  world.PlayFromHome();
  testing_support::Must(GameEventController::Instance())->WordCollectCompleted();
  EXPECT_FALSE(world.Interface().buttonCanResponse);
  world.RunFor(1.2);
  EXPECT_FALSE(world.Interface().buttonCanResponse);
  world.RunFor(0.1);
  EXPECT_TRUE(world.Interface().buttonCanResponse);
}

// Level 1 is CAT across and ACT down: a word spelled while input is blocked is not found.
TEST_F(InterfaceControllerTest, WordInputStandsStillWhileAPopupOrAGuideIsUp) {
  world.Open();
  world.PlayFromHome();
  ASSERT_EQ(world.Screen(), "GamePlay");
  engine::Node& popup = AddPopup("Popup");

  popup.SetActive(true);
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Words().matchedLevelWord.size(), 0u);
  UIViewController::TryHidePresendingView();
  ASSERT_TRUE(world.Swipe("CAT"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Words().matchedLevelWord, (std::vector<std::string>{"CAT"}));

  GuideViewController& guides = *GuideViewController::Instance();
  guides.GuideViewPresent(std::string(GuideViewController::kShuffleHint));
  ASSERT_TRUE(world.Swipe("ACT"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Words().matchedLevelWord.size(), 1u);
  guides.GuideViewDismiss(std::string(GuideViewController::kShuffleHint));

  // The first play guide asks for a word on the wheel: it does not block it.
  guides.GuideViewPresent(std::string(GuideViewController::kFirstEnterGame1));
  ASSERT_TRUE(world.Swipe("ACT"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Words().matchedLevelWord.size(), 2u);
}

TEST_F(InterfaceControllerTest, OnANewDayTheDailyGiftOpensAfterAMomentAndThePlayButtonWaits) {
  world.store.DeleteKey(GUIDateTime::AnotherDayKey);
  ASSERT_TRUE(world.engine.LoadScene(kMainScene));
  engine::Node& gift = world.Get("Popups").AddChild("GiftPanel");
  gift.SetActive(false);
  world.Interface().dailyRewardPanel = &gift;
  world.Frame();
  const double start = world.Now();
  engine::Button* play = world.Get("PlayButton").GetComponent<engine::Button>();
  ASSERT_NE(play, nullptr);
  world.Frame();
  EXPECT_FALSE(play->interactable);
  world.RunFor(0.9);
  EXPECT_FALSE(play->interactable);
  world.RunFor(0.2);
  EXPECT_TRUE(play->interactable);
  EXPECT_FALSE(gift.ActiveSelf());
  world.RunFor(0.5);
  EXPECT_TRUE(gift.ActiveSelf());
  EXPECT_NEAR(world.Now() - start, 1.6, 0.1);  // 0.5 s after the home screen starts, then 1 s
}

// Play tapped once the button is free but before the gift opened: the gift waits for home.
TEST_F(InterfaceControllerTest, TheDaysGiftNeverOpensInsideALevelButWaitsForHome) {
  world.store.DeleteKey(GUIDateTime::AnotherDayKey);
  ASSERT_TRUE(world.engine.LoadScene(kMainScene));
  engine::Node& gift = world.Get("Popups").AddChild("GiftPanel");
  gift.SetActive(false);
  world.Interface().dailyRewardPanel = &gift;
  world.Frame();
  world.RunFor(1.15);
  world.Tap("PlayButton");
  world.RunFor(2.0);
  ASSERT_EQ(world.Screen(), "GamePlay");
  EXPECT_FALSE(gift.ActiveSelf());

  world.engine.GetInput().PressBack();
  world.Frame();
  world.RunFor(0.5);
  ASSERT_EQ(world.Screen(), "Home");
  EXPECT_FALSE(gift.ActiveSelf());
  world.RunFor(0.6);
  EXPECT_TRUE(gift.ActiveSelf());
}

TEST_F(InterfaceControllerTest, ALaterLaunchOnTheSameDayOpensNoGift) {
  world.Open();
  engine::Node& gift = world.Get("Popups").AddChild("GiftPanel");
  gift.SetActive(false);
  world.Interface().dailyRewardPanel = &gift;
  world.RunFor(2.0);
  EXPECT_FALSE(gift.ActiveSelf());
  const engine::Button* play = world.Get("PlayButton").GetComponent<engine::Button>();
  ASSERT_NE(play, nullptr);
  EXPECT_TRUE(play->interactable);
}

}  // namespace
}  // namespace Quillet::testing
