// The drawn path's point rules and drawing, and the spelled-word bubble's reactions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ColorConfig.h"
#include "engine/TextShaper.h"
#include "input/InputTestWorld.h"

namespace Quillet::testing {
namespace {

// Feeds points to the drawn path through the event hub, so its subscriptions are tested along with
// its list rules. The path redraws inside the hub call, which is why the tests read the lines
// without stepping a frame. Guides, popups and the play screen's appearance are simulated by
// raising the shared hooks. The bubble tests reuse the same session but mostly drive real finger
// strokes, then let frames pass to watch fades and delayed clears.
class PathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartSession();
    world.ShowPlayView();
    world.RunFor(0.5);
  }
  GUILinePath& Path() { return *world.views.path; }
  std::vector<float> Xs() {
    std::vector<float> out;
    for (const Vector3& p : Path().anchorPointsList) out.push_back(p.x);
    return out;
  }
  // The flag, not the coordinates, tells the two kinds of point apart: false is a letter, true the
  // finger. Only x differs between points of a kind, so Xs is enough to identify them.
  void Letter(float x) { world.hub->AddAnchorPoint({x, 0, 0}, false); }
  void Finger(float x) { world.hub->AddAnchorPoint({x, 0, 1}, true); }

  InputWorld world{{StareLevel(1)}};
};

// The finger's point has to stay last, as it is the loose end of the line. From [1, 9], letter 2
// gives [1, 2, 9] and letter 3 gives [1, 2, 3, 9]; moving the finger then replaces just the 9.
TEST_F(PathTest, LetterPointsGoBeforeTheFingerPoint) {
  Letter(1);  // into an empty list a point is simply added (a press on a letter comes first)
  Finger(9);
  Letter(2);
  Letter(3);
  EXPECT_EQ(Xs(), (std::vector<float>{1, 2, 3, 9}));
  world.hub->UpdateLastAnchorPoint({8, 0, 1});
  EXPECT_EQ(Xs(), (std::vector<float>{1, 2, 3, 8}));
}

TEST_F(PathTest, RemovingDropsTheLastLetterOrTheLastPoint) {
  std::vector<int32_t> dropped;
  // Declared after the vector, so it is destroyed first and the lambda's reference stays valid
  // while the subscription lives.
  engine::Subscription watch = world.hub->onRemoveSelectWordAtIndex.Scoped([&](int32_t i) { dropped.push_back(i); });
  world.hub->RemoveAnchorPoint(false);  // empty: nothing
  Letter(1);
  Finger(9);
  Letter(2);
  // With [1, 2, 9] the last letter is the point before the finger, index 1, and that index is what
  // listeners receive.
  world.hub->RemoveAnchorPoint(false);
  EXPECT_EQ(Xs(), (std::vector<float>{1, 9}));
  EXPECT_EQ(dropped, (std::vector<int32_t>{1}));
  // Passing true takes the last point, here the finger's 9, and reports no dropped letter; the
  // size check at the end confirms it.
  world.hub->RemoveAnchorPoint(true);
  EXPECT_EQ(Xs(), (std::vector<float>{1}));
  world.hub->RemoveAnchorPoint(false);  // one point left: it goes, no letter is dropped
  EXPECT_TRUE(Xs().empty());
  EXPECT_EQ(dropped.size(), 1u);
}

// A list of n points fills n - 1 segments. The points end up as 0, 100, 300, so segment 0 runs
// from 0 to 100 and segment 1 from 100 to 300, both converted out of the space node's coordinates.
TEST_F(PathTest, SegmentsJoinNeighbouringPointsAndTheRestStayEmpty) {
  world.hub->UpdateLastAnchorPoint({0, 0, 1});  // no point yet: nothing to move
  Letter(0);
  EXPECT_TRUE(LineOf(Path().LineSegment[0]).points.empty());  // one point draws nothing
  Finger(300);
  Letter(100);
  const engine::Node& space = *Path().space;
  EXPECT_EQ(LineOf(Path().LineSegment[0]).points,
            (std::vector<engine::Vec2>{space.TransformPoint({0, 0}), space.TransformPoint({100, 0})}));
  EXPECT_EQ(LineOf(Path().LineSegment[1]).points,
            (std::vector<engine::Vec2>{space.TransformPoint({100, 0}), space.TransformPoint({300, 0})}));
  for (size_t j = 2; j < Path().LineSegment.size(); ++j) EXPECT_TRUE(LineOf(Path().LineSegment[j]).points.empty());
  EXPECT_TRUE(LineOf(Path().line).points.empty());

  // The switch shows at the next redraw, which the finger update causes. The single line then
  // carries all three points and the segments must be emptied, or the path would be drawn twice.
  Path().useLineSegment = false;
  world.hub->UpdateLastAnchorPoint({200, 0, 1});
  EXPECT_EQ(LineOf(Path().line).points.size(), 3u);
  EXPECT_TRUE(LineOf(Path().LineSegment[0]).points.empty());
}

TEST_F(PathTest, TheLineTakesTheChapterColourWhenThePlayScreenAppears) {
  EXPECT_EQ(LineOf(Path().LineSegment[0]).color, ColorConfig::currentSeriesColor());
  world.store.SetInt(GameData::lastPlayingLevelOrderKey, 12);  // another chapter
  // Makes sure the two chapters really differ in colour and that the path still has the old one;
  // without this the checks after the hook could pass with nothing done.
  ASSERT_NE(ColorConfig::currentSeriesColor(), LineOf(Path().LineSegment[0]).color);
  WordInputHooks::onViewWillAppear.Raise();
  for (engine::Node* segment : Path().LineSegment) EXPECT_EQ(LineOf(segment).color, ColorConfig::currentSeriesColor());
  EXPECT_EQ(LineOf(Path().line).color, ColorConfig::currentSeriesColor());
}

TEST_F(PathTest, PopupsAndOtherGuidesClearThePathThePlayGuidesRaiseIt) {
  // Gives -1 when the segment has no canvas of its own, so a missing canvas fails the comparison
  // instead of crashing.
  const auto layer = [this] {
    const engine::Canvas* canvas = Path().LineSegment[0]->GetCanvas();
    return canvas ? canvas->sortingOrder : -1;
  };
  EXPECT_EQ(layer(), GUILinePath::kNormalLayer);
  Letter(1);
  Finger(2);
  WordInputHooks::onGuideViewPresent.Raise("FirstEnterGame1");
  // The first play guide keeps the points, because the player spells while it is up.
  EXPECT_EQ(Xs().size(), 2u);
  EXPECT_EQ(layer(), GUILinePath::kGuideLayer);
  WordInputHooks::onGuideViewDismiss.Raise("FirstEnterGame1");
  EXPECT_EQ(layer(), GUILinePath::kNormalLayer);

  WordInputHooks::onGuideViewPresent.Raise("ShuffleHint");
  EXPECT_TRUE(Xs().empty());
  // A point is put back before each trigger; otherwise the list would already be empty and the
  // check would prove nothing.
  Letter(1);
  WordInputHooks::onPopupViewOnScreen.Raise();
  EXPECT_TRUE(Xs().empty());
  Letter(1);
  Path().SetEnabled(false);
  EXPECT_TRUE(Xs().empty());
  Letter(1);  // a disabled path hears nothing
  EXPECT_TRUE(Xs().empty());
}

// Inherits the path fixture for its session and SetUp. The helpers read the bubble's nodes
// directly, so they show its state at the current frame.
class BubbleTest : public PathTest {
 protected:
  PickupLetterTextController& Bubble() { return *world.views.bubble; }
  bool Shown() { return Bubble().PickupLetterTray->ActiveSelf(); }
  const std::string& Text() { return TextOf(Bubble().pickupLetterText).text; }
  bool CorrectOn() { return Bubble().correctAnimation->ActiveSelf(); }
  bool WrongOn() { return Bubble().wrongAnimation->ActiveSelf(); }
};

TEST_F(BubbleTest, ShowsTheWordBeingSpelled) {
  EXPECT_FALSE(Shown());
  world.PressLetter(u'a');
  world.MoveToLetter(u'r');
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "AR");
  EXPECT_FLOAT_EQ(Bubble().canvasGroup->Alpha(), 1.0f);
  EXPECT_EQ(ImageOf(Bubble().textBackground).color, ColorConfig::currentSeriesColor());
  EXPECT_EQ(TextOf(Bubble().pickupLetterText).color, engine::Color::White());
  world.MoveToLetter(u'a');  // backing up shortens it
  EXPECT_EQ(Text(), "A");
  world.Release();
}

TEST_F(BubbleTest, ANewWordFadesAndClears) {
  world.Spell(u"arts");
  EXPECT_TRUE(Shown());
  // Stops just short of the fade's end: the bubble is almost transparent but still active, since
  // hiding it is a separate, later step.
  world.RunFor(PickupLetterTextController::kFadeDuration - 0.005);
  EXPECT_TRUE(Shown());
  EXPECT_LT(Bubble().canvasGroup->Alpha(), 0.1f);
  // Together the two runs come to kNewWordClearDelay + 0.005 s, just past the moment when the word
  // is cleared.
  world.RunFor(PickupLetterTextController::kNewWordClearDelay - PickupLetterTextController::kFadeDuration + 0.01);
  EXPECT_FALSE(Shown());
  EXPECT_TRUE(Bubble().pickupWord.empty());
}

// A new press has to cancel both the fade and the pending clear of the last word. If either went
// on, T would be see-through or gone after 0.2 s.
TEST_F(BubbleTest, TheNextWordIsNotHiddenByTheLastOnesFade) {
  world.Spell(u"arts");
  world.PressLetter(u't');  // the very next frame
  world.RunFor(0.2);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(Text(), "T");
  EXPECT_FLOAT_EQ(Bubble().canvasGroup->Alpha(), 1.0f);
  world.Release();
}

TEST_F(BubbleTest, AWordFoundBeforePulsesAndAWrongWordTurnsRedAndShakesThenBothClear) {
  world.Spell(u"arts");
  world.RunFor(1.0);
  const struct {
    std::u16string letters;
    bool correct;
  } cases[] = {{u"arts", true}, {u"rate", true}, {u"rsa", false}};
  // RATE is not on the board; it comes from the fixture's bonus file. Finding it once here makes
  // the later RATE a repeat, so the loop covers a repeated level word and a repeated bonus word.
  // RSA has an allowed length but is no word.
  world.Spell(u"rate");
  world.RunFor(1.0);
  for (const auto& c : cases) {
    world.Spell(c.letters);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(CorrectOn(), c.correct);
    EXPECT_EQ(WrongOn(), !c.correct);
    EXPECT_EQ(ImageOf(Bubble().textBackground).color,
              c.correct ? ColorConfig::currentSeriesColor() : PickupLetterTextController::kWrongColor);
    // Three frames (0.05 s) before the clear is due the bubble must still be there; the next 0.1 s
    // ends three frames after it. The red has to be undone as well, or the next word would start
    // in it.
    world.RunFor(PickupLetterTextController::kReactionClearDelay - 0.05);
    EXPECT_TRUE(Shown());
    world.RunFor(0.1);
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(CorrectOn());
    EXPECT_FALSE(WrongOn());
    EXPECT_EQ(ImageOf(Bubble().textBackground).color, ColorConfig::currentSeriesColor());
  }
}

TEST_F(BubbleTest, ScreensAndGuidesClearTheBubble) {
  const std::vector<std::pair<const char*, std::function<void()>>> clearers = {
      {"popup", [] { WordInputHooks::onPopupViewOnScreen.Raise(); }},
      {"play screen disappearing", [this] { world.DisappearPlayView(); }},
      {"another guide", [] { WordInputHooks::onGuideViewPresent.Raise("ShuffleHint"); }},
  };
  for (const auto& [name, clear] : clearers) {
    SCOPED_TRACE(name);
    // The word is set directly, with no stroke behind it, and the trigger must clear it at once,
    // as no frame is stepped.
    Bubble().SetShownWord("TEA");
    ASSERT_TRUE(Shown());
    clear();
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Bubble().pickupWord.empty());
  }
  Bubble().SetShownWord("TEA");
  WordInputHooks::onGuideViewPresent.Raise("FirstEnterGame2");
  EXPECT_TRUE(Shown());
}

TEST_F(BubbleTest, TheFirstGuideDrawsTheBubbleAboveItsShadeUntilTheSecondGuideGoes) {
  WordInputHooks::onGuideViewPresent.Raise("FirstEnterGame1");
  const engine::Canvas* canvas = Bubble().PickupLetterTray->GetCanvas();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, PickupLetterTextController::kGuideLayer);
  WordInputHooks::onGuideViewDismiss.Raise("FirstEnterGame2");
  // The bubble has a canvas of its own only while raised. It is fetched again here because the
  // earlier pointer must not be used once that canvas is gone.
  EXPECT_EQ(Bubble().PickupLetterTray->GetCanvas(), nullptr);
}

TEST_F(BubbleTest, ArabicWordsAreShapedForDisplay) {
  const std::string word = "\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85";  // salam, four joining letters
  Bubble().SetShownWord(word);
  // The spelled word is kept unshaped and only the label gets the display form. The last check
  // shows that shaping really changed the text.
  EXPECT_EQ(Bubble().pickupWord, word);
  EXPECT_EQ(Text(), engine::ShapeRightToLeft(word));
  EXPECT_NE(Text(), word);
}

// A wrong word leaves its animation running and a clear waiting, so disabling has to stop both as
// well as hide the bubble. The press after enabling shows that it listens again and starts from an
// empty word.
TEST_F(BubbleTest, DisablingHidesAndEmptiesIt) {
  world.Spell(u"rsa");
  ASSERT_TRUE(WrongOn());
  Bubble().SetEnabled(false);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(WrongOn());
  EXPECT_TRUE(Bubble().pickupWord.empty());
  world.RunFor(1.0);  // no clear left pending
  Bubble().SetEnabled(true);
  world.PressLetter(u'a');
  EXPECT_EQ(Text(), "A");
  world.Release();
}

}  // namespace
}  // namespace Quillet::testing
