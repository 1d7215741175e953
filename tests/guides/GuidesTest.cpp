// When the tutorial guides appear, what they do while up, and that each appears once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "board/GameEventController.h"
#include "board/GameInfoHolder.h"
#include "board/MatchedWordHandler.h"
#include "content/SharedText.h"
#include "engine/Button.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "guides/FirstEnterGameGuideView.h"
#include "guides/GuidePanelPlacement.h"
#include "guides/GuideViewController.h"
#include "guides/TipsView.h"
#include "input/PickupedLetterHandler.h"
#include "input/WordInputHooks.h"
#include "shell/GameLinks.h"
#include "state/GameData.h"
#include "uikit/GUIEventHandler.h"
#include "uikit/ServiceLinks.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A missing root, node or text component gives "(none)", so a comparison fails with a readable
// value and stays distinct from a text that is present but empty.
std::string TextIn(const engine::Node* root, const char* name) {
  const engine::Node* node = root != nullptr ? root->FindByName(name) : nullptr;
  const engine::Text* text = node != nullptr ? node->GetText() : nullptr;
  return text != nullptr ? text->text : std::string("(none)");
}

// Clicks the button component directly, without going through touch input. A failed ASSERT_NE
// returns from this helper only; the calling test carries on after it.
void Press(const engine::Node* root, const char* name) {
  engine::Node* node = root != nullptr ? root->FindByName(name) : nullptr;
  engine::Button* button = node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  ASSERT_NE(button, nullptr) << name;
  if (button != nullptr) button->Click();
}

// Only the order, the letters and a 3 by 3 board are filled in. The tests vary the first two: the
// order picks out level 1, the number of letters decides on the shuffle guide.
WordLevel Level(int order, const char* letters) {
  WordLevel level;
  level.order = order;
  level.words = SharedText(letters);
  level.rowLength = 3;
  level.columnLength = 3;
  return level;
}

// The main scene's parts the guides talk to: the progress store, the interface hub, the play
// hub, the level holder, the evaluator and the guide canvas with its controller.
class GuideWorld {
 public:
  // The services must be in place before Start() builds components that use them. They point at
  // store and platform, which are declared earlier and so are already constructed here.
  GuideWorld() : services_({&store, &platform, nullptr, nullptr}) {
    WireGameLinks();
    GameData::links().levelCount = [] { return 100; };
    // These two words match the unfound words that EnterPlay() lists for level 1; the play guides
    // ask for them in this order.
    GameData::language_first_word = "CAT";
    GameData::language_second_word = "ACT";
    // The guide puts the requested word in place of {0}, giving "Swipe the letters to spell CAT".
    GameData::language_first_word_1 = "Swipe the letters to spell {0}";
    GameData::language_first_word_2 = "Well done! Now spell {0}";
    // The popup screen is reduced to two counters. The links are shared, so with two worlds alive
    // the one built last does the counting.
    ShellLinks::links().hideForegroundPopView = [this] { ++popupHides; };
    ShellLinks::links().showForegroundPopView = [this] { ++popupShows; };
    Start();
  }
  ~GuideWorld() {
    // The scene goes while the services, the store and the platform still exist, since members are
    // destroyed only after this body has run.
    scene_.reset();
  }

  // The game starts (again): a fresh scene over the same store.
  void Start() {
    // Ends the old scene before the new one is constructed. The assignment below would otherwise
    // create the new scene while the old one and its controller were still alive.
    scene_.reset();
    scene_ = std::make_unique<engine::Scene>("main");
    // The scene owns these components. The pointers stored here go stale when it is destroyed, and
    // each Start() fills them again, so a test must not keep its own copies across a restart.
    scene_->Build([this](engine::Scene& scene) {
      engine::Node& managers = scene.Root().AddChild("Managers");
      data = &managers.AddComponent<GameData>();
      ui = &managers.AddComponent<GUIEventHandler>();
      hub = &managers.AddComponent<GameEventController>();
      holder = &managers.AddComponent<GameInfoHolder>();
      evaluator = &managers.AddComponent<PickupedLetterHandler>();
      matched = &managers.AddComponent<MatchedWordHandler>();
      GuideViewController::Build(scene.Root());
    });
    // Fetched only after Build, which is what creates the controller.
    guides = GuideViewController::Instance();
    // A restart forgets what was announced but keeps the store, so after it the lists show only
    // what the new launch presents.
    presented.clear();
    dismissed.clear();
    presentSub_ = WordInputHooks::onGuideViewPresent.Scoped([this](const std::string& t) { presented.push_back(t); });
    dismissSub_ = WordInputHooks::onGuideViewDismiss.Scoped([this](const std::string& t) { dismissed.push_back(t); });
    Step();
  }

  // The play screen opens on `level`; level 1's two words are still to find.
  void EnterPlay(const WordLevel& level) {
    // The level and its unfound words are set before the screen opens, so whatever reacts to the
    // opening already sees them.
    holder->SetCurrentLevel(level);
    matched->unMatchedLevelWord = level.order == 1 ? std::vector<std::string>{"CAT", "ACT"} : std::vector<std::string>{};
    ui->EnterPlayGameView();
  }
  void Step() { scene_->Step(kFrame); }
  void RunFor(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 0.6 s gives 36 steps, and
    // 0.6 - kFrame gives 35 even if the product comes out a hair below it.
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Step();
  }
  engine::Node& Canvas() const { return guides->GetNode(); }
  // The guide on screen, or "".
  std::string Shown() const {
    // A guide marked for destruction can still be a child of the canvas, so it is passed over and
    // a successor added in the same frame is the one reported.
    for (size_t i = 0; i < Canvas().ChildCount(); ++i) {
      if (!Canvas().Child(i).IsDestroying()) return Canvas().Child(i).Name();
    }
    return "";
  }
  // Unlike Shown(), this takes the first child even when it is being destroyed, so step past a
  // dismissal before using it.
  engine::Node* Guide() const { return Canvas().ChildCount() > 0 ? &Canvas().Child(0) : nullptr; }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  GameData* data = nullptr;
  GUIEventHandler* ui = nullptr;
  GameEventController* hub = nullptr;
  GameInfoHolder* holder = nullptr;
  PickupedLetterHandler* evaluator = nullptr;
  MatchedWordHandler* matched = nullptr;
  GuideViewController* guides = nullptr;
  std::vector<std::string> presented;
  std::vector<std::string> dismissed;
  int popupHides = 0;
  int popupShows = 0;

 private:
  engine::ScopedServices services_;
  engine::Subscription presentSub_;
  engine::Subscription dismissSub_;
  std::unique_ptr<engine::Scene> scene_;
};

TEST(FirstEnterGameGuide, AppearsOnce0_6SecondsAfterLevel1OpensAndNotOnAReplay) {
  GuideWorld world;
  world.EnterPlay(Level(1, "TAC"));
  // The key is stored as soon as the level opens, before the guide is visible. That is why the
  // restart further down gets no guide although the player never finished it.
  EXPECT_EQ(world.store.GetInt(GuideViewController::kFirstPlayLevel1Key, 0), 1) << "written when scheduled";
  // 35 frames leave the guide hidden and two more make 37, so the 36-frame delay is bracketed with
  // one frame to spare on either side.
  world.RunFor(0.6 - kFrame);
  EXPECT_EQ(world.Shown(), "");
  world.RunFor(2 * kFrame);
  EXPECT_EQ(world.Shown(), "FirstEnterGame");
  EXPECT_EQ(world.presented, std::vector<std::string>{"FirstEnterGame1"});
  EXPECT_EQ(world.popupHides, 1);
  EXPECT_EQ(world.evaluator->RequestMatchWord, "CAT");

  // Quit with the guide up: the next launch replays level 1 without it.
  world.Start();
  world.EnterPlay(Level(1, "TAC"));
  world.RunFor(2.0);
  EXPECT_EQ(world.Shown(), "");
  EXPECT_TRUE(world.presented.empty());
}

TEST(FirstEnterGameGuide, AWrongWordBringsTheHandBackAndTheRightOneEndsIt) {
  GuideWorld world;
  world.EnterPlay(Level(1, "TAC"));
  world.RunFor(0.7);
  engine::Node* guide = world.Guide();
  ASSERT_NE(guide, nullptr);
  engine::Node* hand = guide->FindByName("Hand");
  EXPECT_EQ(TextIn(guide, "Message"), "Swipe the letters to spell CAT");
  // A null letter is enough, because the guide hides its hand on the event itself.
  world.hub->AddWord(nullptr);  // the finger picks a letter
  EXPECT_FALSE(hand->ActiveSelf());
  world.evaluator->PickupWrongWord();
  EXPECT_TRUE(hand->ActiveSelf());
  // The right word hides the hand for good and starts the guide's 0.3 s leave.
  world.evaluator->PickupCorrectWord();
  EXPECT_FALSE(hand->ActiveSelf());
  // 17 of the 18 frames have passed: the guide is still up and its request still stands.
  world.RunFor(0.3 - kFrame);
  EXPECT_EQ(world.Shown(), "FirstEnterGame");
  EXPECT_EQ(world.evaluator->RequestMatchWord, "CAT");
  world.RunFor(2 * kFrame);
  EXPECT_NE(world.Shown(), "FirstEnterGame");
  EXPECT_EQ(world.dismissed, std::vector<std::string>{"FirstEnterGame1"});
  EXPECT_EQ(world.popupShows, 1);
  // The second play guide comes up in the frame the first one goes (no frame without a guide's
  // shade), already asking for the second word (the first one's going leaves it alone); it ends
  // on the right one.
  EXPECT_EQ(world.Shown(), "FirstEnterGame_2");
  EXPECT_EQ(world.presented, (std::vector<std::string>{"FirstEnterGame1", "FirstEnterGame2"}));
  EXPECT_EQ(world.evaluator->RequestMatchWord, "ACT");
  EXPECT_EQ(TextIn(world.Guide(), "Message"), "Well done! Now spell ACT");
  world.evaluator->PickupCorrectWord();
  // The second guide goes within a single frame, without the 0.3 s the first one takes.
  world.Step();
  EXPECT_EQ(world.Shown(), "");
  // The request becomes empty only once the last guide is gone; from then on no particular word is
  // demanded.
  EXPECT_EQ(world.evaluator->RequestMatchWord, "");
  EXPECT_EQ(world.dismissed, (std::vector<std::string>{"FirstEnterGame1", "FirstEnterGame2"}));
}

TEST(FirstEnterGameGuide, APlayerQuickerThanTheGuidesMeetsNeither) {
  GuideWorld world;
  world.EnterPlay(Level(1, "TAC"));
  // The word is removed after the guide was scheduled, so the guide has to look at the unfound
  // words when its delay ends, not when the level opens.
  world.matched->unMatchedLevelWord = {"ACT"};  // CAT found before the guide's 0.6 s
  world.RunFor(1.0);
  EXPECT_EQ(world.Shown(), "");
  EXPECT_EQ(world.evaluator->RequestMatchWord, "");

  GuideWorld second;
  second.EnterPlay(Level(1, "TAC"));
  second.RunFor(0.7);
  second.evaluator->PickupCorrectWord();
  // The list empties during the first guide's 0.3 s leave, so the second guide must check for its
  // word when its turn comes.
  second.matched->unMatchedLevelWord = {};  // ACT found too, while the first guide still went
  second.RunFor(0.5);
  EXPECT_EQ(second.Shown(), "") << "no second guide for a finished level";
  EXPECT_EQ(second.evaluator->RequestMatchWord, "");
}

TEST(FirstEnterGameGuide, LiesOverTheRealWheelOnEveryScreenShape) {
  const FirstEnterGameGuideView first;
  const SceondEnterGameGuideView second;
  const auto tall = first.LayoutFor(1.0f);
  // 863 is the wheel area's height of 858 plus a margin of 5 for the message.
  EXPECT_FLOAT_EQ(tall.messageY, 863.0f);
  EXPECT_FLOAT_EQ(tall.containerScale, 0.975f);
  EXPECT_FLOAT_EQ(second.LayoutFor(1.0f).messageY, 863.0f);
  // A 9:20 canvas (2400 high) grows the real wheel area by 1.1, a 9:18 one (2160) by 1.05.
  for (const auto& [height, growth] : {std::pair{2400.0f, 1.1f}, std::pair{2160.0f, 1.05f}}) {
    SCOPED_TRACE(height);
    // The cast gives both list entries the same pointer type; the second guide derives from the
    // first and must produce the same layout.
    for (const FirstEnterGameGuideView* guide : {&first, static_cast<const FirstEnterGameGuideView*>(&second)}) {
      const auto grown = guide->LayoutFor(1.0f, 0.0f, height);
      EXPECT_NEAR(grown.containerScale, 0.975f * growth, 1e-5);
      // Only the 858 grows, not the margin: at 1.1 the message sits at 943.8 + 5 = 948.8, while
      // the scale becomes 1.0725.
      EXPECT_NEAR(grown.messageY, 858.0f * growth + 5.0f, 1e-3);
    }
  }
  // 3:4: H = (0.75 x 1920 - 140) x 0.5494506 = 714.29
  const auto wide = first.LayoutFor(0.75f);
  EXPECT_NEAR(wide.messageY, 719.2858f, 1e-3);
  // The container shrinks with the area: 714.29 / 858 is about 0.8325, and times 0.975 that gives
  // about 0.812.
  EXPECT_NEAR(wide.containerScale, 714.2858f / 858.0f * 0.975f, 1e-5);
  EXPECT_EQ(FirstEnterGameGuideView::Message("CAT", "Swipe to spell {0}", false), "Swipe to spell CAT");
  // With the last argument true and no {0} in the template, the text opens with a colour tag.
  // Calling rfind from position 0 is a starts-with test.
  EXPECT_EQ(FirstEnterGameGuideView::Message("قط", "اكتب", true).rfind("<color=\"#ea20bc\">", 0), 0u);
}

// With a banner under the play screen the real wheel area sits on it and is shorter; the guide's
// copy goes with it.
TEST(FirstEnterGameGuide, LiesOverTheRealWheelAboveABanner) {
  const FirstEnterGameGuideView first;
  const SceondEnterGameGuideView second;
  const auto tall = first.LayoutFor(1.0f, 150.0f);
  EXPECT_FLOAT_EQ(tall.messageY, 1013.0f);
  // At ratio 1 the banner only lifts the area: 150 + 858 + 5 = 1013, with the scale unchanged. At
  // 0.75 below, the area is lifted and also loses height.
  EXPECT_FLOAT_EQ(tall.containerScale, 0.975f);
  EXPECT_FLOAT_EQ(tall.containerY, 150.0f);
  EXPECT_FLOAT_EQ(second.LayoutFor(1.0f, 150.0f).messageY, 1013.0f);
  // 3:4: H = (0.75 x 1920 - 140 - 150) x 0.5494506 = 631.87
  const auto wide = first.LayoutFor(0.75f, 150.0f);
  EXPECT_NEAR(wide.messageY, 150.0f + 631.868f + 5.0f, 1e-2);
  EXPECT_NEAR(wide.containerScale, 631.868f / 858.0f * 0.975f, 1e-5);
  EXPECT_FLOAT_EQ(wide.containerY, 150.0f);
}

// Where a guide's panel goes when lifted elements are in its way (spans in the guide's space,
// y upwards; the panel is 100 high and may sit with its bottom between 0 and 900).
TEST(GuidePanelPlacement, APanelStaysClearOfLiftedElementsMovingAsLittleAsItCan) {
  using Span = GuidePanelPlacement::Span;
  constexpr float gap = GuidePanelPlacement::kGap;
  struct Case {
    const char* name;
    // The bottom edge of the panel, so a value of 500 covers 500 to 600.
    float current;
    std::vector<Span> blocked;
    float expected;
  };
  // The shorter way out wins. For the span 520 to 560, going above moves the panel 60 + gap and
  // going below 80 + gap, so it goes up. For 580 to 640, below costs 20 + gap against 140 + gap.
  // Adjoining cells count as one obstacle: from 450 to 690 the way down is 150 + gap, the way up
  // 190 + gap. From 850, the place above 1000 would pass the limit of 900, which leaves the one
  // below.
  const std::vector<Case> cases = {
      {"nothing lifted", 500, {}, 500},
      {"lifted elsewhere", 500, {{700, 800}, {100, 200}}, 500},
      {"touching is clear", 500, {{600, 700}}, 500},
      {"under a cell: just above it, the nearer side", 500, {{520, 560}}, 560 + gap},
      {"under a cell: just below it, the nearer side", 500, {{580, 640}}, 580 - gap - 100},
      {"a column of cells: out past its end", 500, {{450, 530}, {530, 610}, {610, 690}}, 450 - gap - 100},
      {"no room above: below", 850, {{700, 1000}}, 700 - gap - 100},
      {"no room anywhere: where it was", 500, {{0, 1000}}, 500},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(GuidePanelPlacement::ClearBottom(c.current, 100, c.blocked, 0, 900), c.expected) << c.name;
  }
}

TEST(GuideViewController, TheFirstBonusWordShowsItsGuideOnce) {
  GuideWorld world;
  // This guide comes up at once, without the 0.6 s delay of the guides tied to opening a level.
  world.hub->BonusWordReveal();
  EXPECT_EQ(world.Shown(), "BonusWordFirstFoundGuide");
  EXPECT_EQ(world.presented, std::vector<std::string>{"FirstFoundBonusWord"});
  world.Step();
  Press(world.Guide(), "GotItButton");
  world.Step();
  EXPECT_EQ(world.Shown(), "");
  // The same event again finds the stored key and shows nothing.
  world.hub->BonusWordReveal();
  world.Step();
  EXPECT_EQ(world.Shown(), "");
  EXPECT_EQ(world.store.GetInt(GuideViewController::kFirstBonusWordKey, 0), 1);
}

// The chapter screen tells of a finished series once the player is past the first one; the guide
// is for a player still in the second chapter, and the key is set either way.
TEST(GuideViewController, TheFirstFinishedSeriesGuideOnlyInTheSecondChapterAndTheKeyIsSetEitherWay) {
  // 10 and 11 are the two sides of the limit; 6 is a value further inside it. Each pass needs a
  // new world because the key is used up by the first event.
  for (const int unlocked : {6, 10, 11}) {
    GuideWorld world;
    // Written after the scene has started, so the guide's condition must read the store when the
    // event arrives.
    world.store.SetInt(GameData::currentUnlockLevelKey, unlocked);
    world.ui->FinishSeriesAtChapterSelectPage();
    EXPECT_TRUE(world.store.HasKey(GuideViewController::kFirstFinishSeriesKey));
    world.RunFor(0.6);
    const bool shows = unlocked <= 10;
    EXPECT_EQ(world.Shown(), shows ? "FirstCompleteOneSeries" : "") << "unlocked " << unlocked;
    if (shows) world.guides->DestroyGuideView();
    world.Step();
    // Nothing appears this time for any of the three values, including 11, where the guide was
    // never seen.
    world.ui->FinishSeriesAtChapterSelectPage();
    world.RunFor(0.6);
    EXPECT_EQ(world.Shown(), "");
  }
}

TEST(GuideViewController, TheShuffleGuideOnTheFirstLevelWithFiveLetters) {
  GuideWorld world;
  world.store.SetInt(GuideViewController::kFirstPlayLevel1Key, 1);
  // Four letters are too few, and this level must not use up the guide's one showing.
  world.EnterPlay(Level(6, "PEON"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Shown(), "");
  world.EnterPlay(Level(21, "STARE"));
  world.RunFor(0.6 + kFrame);
  EXPECT_EQ(world.Shown(), "UseShuffleOrHintGuide");
  // The announced type differs from the node's name, so listeners have to compare with
  // "ShuffleHint".
  EXPECT_EQ(world.presented, std::vector<std::string>{"ShuffleHint"});
  world.guides->DestroyGuideView();
  world.Step();
  // Six letters would be enough, but the guide has already been shown.
  world.EnterPlay(Level(22, "STARED"));
  world.RunFor(1.0);
  EXPECT_EQ(world.Shown(), "");
}

TEST(GuideViewController, AGuideOverAnOpenPopupHidesItUntilItGoes) {
  GuideWorld world;
  // Called directly, so hiding and restoring the popup is tested apart from whatever triggers this
  // guide.
  world.guides->ShowFirstMeetStarWordView();
  EXPECT_EQ(world.popupHides, 1);
  EXPECT_EQ(world.presented, std::vector<std::string>{"FirstMeetStarWord"});
  world.guides->DestroyGuideView();
  // The popup's return and the dismissal are checked after the frame in which the guide goes.
  world.Step();
  EXPECT_EQ(world.popupShows, 1);
  EXPECT_EQ(world.dismissed, std::vector<std::string>{"FirstMeetStarWord"});
}

}  // namespace
}  // namespace Quillet

namespace Quillet {
namespace {

TEST(GuidePanels, SitOverTheBottomAreaAndAboveTheBanner) {
  EXPECT_FLOAT_EQ(UseShuffleGuide::ContainerY(1.0f, 863.0f), 863.0f);
  // The same 714.29 as the wheel area at 3:4 in the play guides' layout, here without the
  // message's margin of 5.
  EXPECT_NEAR(UseShuffleGuide::ContainerY(0.75f, 863.0f), 714.2858f, 1e-3);
  for (const bool banner : {false, true}) {
    GuideWorld world;
    // Set once the world has wired its links and before the guide is shown, so the guide's layout
    // gets these answers.
    ServiceLinks::links().ShouldShowBannerAD = [banner] { return banner; };
    ServiceLinks::links().UIBannerAdHeight = [] { return 150.0f; };
    world.hub->BonusWordReveal();
    world.Step();
    const engine::Node* container = world.Guide() != nullptr ? world.Guide()->FindByName("Container") : nullptr;
    ASSERT_NE(container, nullptr);
    if (container != nullptr) {
      // The banner's 150 is added to the resting position: 88.3 + 150 = 238.3.
      EXPECT_FLOAT_EQ(container->Transform().anchoredPosition.y, banner ? 238.3f : 88.3f);
    }
  }
}

}  // namespace
}  // namespace Quillet
