// The letter wheel: layout on the circle, colouring, the shuffle and its curved moves, the
// appear and disappear animations and the first guide's layer.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/ColorConfig.h"
#include "content/WheelWords.h"
#include "engine/Utf.h"
#include "input/InputTestWorld.h"
#include "input/GUILinePath.h"
#include "input/OnEnableAnimation.h"

namespace Quillet::testing {
namespace {

// Checks the letter wheel inside a running play session instead of on its own: SetUp starts the
// session, shows the play view and runs half a second of frames, so the tests begin with the
// level's five letters laid out. Most tests then lay out letters of their own or start a shuffle,
// let frames pass and compare node positions with the tray's anchor positions. The random
// generator is global, so the shuffle tests that depend on a draw seed it first. Show, hide and
// guide behaviour is triggered by raising the shared input hooks, with the results read from the
// nodes.
class LetterTrayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartSession();
    world.ShowPlayView();
    world.RunFor(0.5);
  }
  LetterTray& Tray() { return *world.views.tray; }
  engine::Vec2 At(size_t slot) { return world.Letter(slot).LocalPosition(); }
  // Lets the shuffle moves play out.
  void Settle() { world.RunFor(LetterTray::kShuffleDuration + 0.1); }
  // Joins the letters in slot order. A shuffle reassigns the slots as soon as it starts, so this
  // gives the new order even while the nodes are still travelling.
  std::string Order() {
    std::string out;
    for (size_t i = 0; i < Tray().letterSlots.size(); ++i) out += world.Receiver(i).CharacterText();
    return out;
  }

  InputWorld world{{StareLevel(1)}};
};

// The expected points lie on a circle of radius 212, one every 72 degrees, starting at the top and
// going counter-clockwise: the second is (-212 sin 72, 212 cos 72) = (-201.6, 65.5), the third
// (-212 sin 144, 212 cos 144) = (-124.6, -171.5).
TEST_F(LetterTrayTest, FiveLettersOnATray600High) {
  Tray().self->Transform().sizeDelta = {600, 600};
  Tray().LayoutLetterAtTray("abcde");
  ASSERT_EQ(Tray().letterAnchorPositions.size(), 5u);
  const float expected[3][2] = {{0, 212}, {-201.6f, 65.5f}, {-124.6f, -171.5f}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(At(i).x, expected[i][0], 0.1f) << i;
    EXPECT_NEAR(At(i).y, expected[i][1], 0.1f) << i;
    EXPECT_EQ(Tray().letterAnchorPositions[i], At(i));
  }
  // The receiver keeps the letter in the case it was given; only the label is upper-cased. SlotOf
  // and the finger helpers rely on the stored case.
  EXPECT_EQ(world.Receiver(1).character, u'b');
  EXPECT_EQ(TextOf(world.Receiver(1).letterText).text, "B");
}

TEST_F(LetterTrayTest, LettersFollowTheWheelsSizeAndNeverOverlap) {
  const struct {
    const char* letters;
    float tray;
    bool fullSize;
  } cases[] = {{"abc", 650, true}, {"abcdefg", 650, true}, {"abcdefgh", 650, false},
               {"abcdefgh", 480, false}, {"abcdef", 420, false}};
  // Starts above any scale the eight-letter cases may have, so the first of them passes; after
  // that the 480 tray has to give a smaller scale than the 650 one.
  float lastEightScale = 2.0f;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.letters) + " on " + std::to_string(c.tray));
    Tray().self->Transform().sizeDelta = {c.tray, c.tray};
    Tray().LayoutLetterAtTray(c.letters);
    const size_t n = std::string(c.letters).size();
    ASSERT_EQ(Tray().letterSlots.size(), n);
    const float scale = Tray().letterSlots[0]->Transform().localScale.x;
    for (engine::Node* letter : Tray().letterSlots) EXPECT_FLOAT_EQ(letter->Transform().localScale.x, scale);
    if (c.fullSize) EXPECT_FLOAT_EQ(scale, 1.0f);
    else EXPECT_LT(scale, 1.0f);
    if (n == 8) {
      EXPECT_LT(scale, lastEightScale);  // a smaller wheel, smaller letters
      lastEightScale = scale;
    }
    // Neighbouring circles keep a gap.
    for (size_t i = 0; i < n; ++i) {
      // Centre distance less one scaled letter size, which is two radii, leaves the space between
      // the circles. The modulo also pairs the last letter with the first, closing the ring.
      const float gap = engine::Vec2::Distance(At(i), At((i + 1) % n)) - LetterTray::kLetterSize * scale;
      EXPECT_GT(gap, 8.0f) << i;
    }
  }
  // Laying out again reuses the pool's letters rather than piling up new ones.
  EXPECT_EQ(Tray().letterParent->ChildCount(), 6u);
}

TEST_F(LetterTrayTest, LettersTakeTheChapterColoursAndTheirOwnCase) {
  Tray().LayoutLetterAtTray("stare");
  for (size_t i = 0; i < 5; ++i) {
    const WordGestureReceiver& letter = world.Receiver(i);
    // The background stays hidden until its letter is picked, yet it must already have the chapter
    // colour by then.
    EXPECT_FALSE(letter.wordBackground->ActiveSelf());
    EXPECT_EQ(ImageOf(letter.wordBackground).color, ColorConfig::currentSeriesColor());
  }
  EXPECT_EQ(TextOf(world.Receiver(0).letterText).text, "S");
  // Level 1's background is light: dark letters on the light tray.
  EXPECT_TRUE(world.Receiver(0).textColorIsBlack);
  // The first check ties dark letters to index 1 of the sprite list, the second ties that index to
  // the light picture. Changing the order of the list breaks the second.
  EXPECT_EQ(ImageOf(Tray().trayImage).sprite, Tray().trayImageSprites[1]);
  EXPECT_EQ(ImageOf(Tray().trayImage).sprite, "ui/tray_light");
}

TEST_F(LetterTrayTest, TurkishContentUpperCasesTheDottedI) {
  // Set before the layout, so the language is in force when the labels are made. The default rule
  // would turn i into a dotless I.
  world.views.evaluator->caseLanguage = "tr";
  Tray().LayoutLetterAtTray("il");
  EXPECT_EQ(TextOf(world.Receiver(0).letterText).text, "\xC4\xB0");  // İ
  world.PressLetter(u'i');
  world.MoveToLetter(u'l');
  // The finger finds the letter by its stored lower-case i, while the word is built in Turkish
  // upper case. The hex escape ends at L because L is no hex digit; a letter from A to F there
  // would be read as part of it.
  EXPECT_EQ(world.views.evaluator->CurrentWord(), "\xC4\xB0L");
  world.Release();
}

// Two letters have one other order, so "different" means "swapped". A plain random draw would keep
// the order about half the time, which twenty seeds would expose.
TEST_F(LetterTrayTest, AShuffleOfTwoLettersAlwaysSwapsThem) {
  Tray().LayoutLetterAtTray("ab");
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Global().Seed(seed);
    const std::string before = Order();
    Tray().RearrangeLetter();
    Settle();
    const std::string after = Order();
    EXPECT_NE(after, before) << seed;
    for (size_t i = 0; i < 2; ++i) EXPECT_NEAR(engine::Vec2::Distance(At(i), Tray().letterAnchorPositions[i]), 0, 1e-3f);
  }
}

// Each round starts from the order the previous one left, and comparing the sorted strings shows
// that no letter was lost or doubled.
TEST_F(LetterTrayTest, AShuffleAlwaysChangesTheOrderAndKeepsTheLetters) {
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    engine::Random::Global().Seed(seed);
    const std::string before = Order();
    Tray().RearrangeLetter();
    Settle();
    const std::string after = Order();
    EXPECT_NE(after, before);
    std::string sortedAfter = after, sortedBefore = before;
    std::sort(sortedAfter.begin(), sortedAfter.end());
    std::sort(sortedBefore.begin(), sortedBefore.end());
    EXPECT_EQ(sortedAfter, sortedBefore);
    seen.insert(after);
  }
  EXPECT_GT(seen.size(), 10u);  // the order really is drawn, not cycled
}

// On a circle of four, RAT or TAR can be read exactly when A stands between R and T. That bars 8
// of the 24 orders, among them the RATS laid out here; RAST is fit, since its A stands between R
// and S.
TEST_F(LetterTrayTest, AShuffleNeverLandsOnAnOrderThatReadsAnUnfitWord) {
  // Many orders of these letters read RAT or TAR round the circle, one way or the other.
  Tray().wheelWords = WheelWords::FromText("RAT\nTAR\n");
  Tray().LayoutLetterAtTray("RATS");
  std::set<std::string> seen;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    engine::Random::Global().Seed(seed);
    const std::string before = Order();
    Tray().RearrangeLetter();
    Settle();
    const std::string after = Order();
    EXPECT_NE(after, before) << seed;
    EXPECT_FALSE(Tray().wheelWords.ReadsWord(engine::Utf8ToUtf16(after))) << after;
    seen.insert(after);
  }
  EXPECT_GT(seen.size(), 2u);
}

// Read round from its C, TCA gives CAT. Rotations read the same and mirrored orders read it
// backwards, so none of the other five orders is fit, and the shuffle must give up without
// starting a move.
TEST_F(LetterTrayTest, WhenNoOtherOrderIsFitTheLettersStay) {
  Tray().wheelWords = WheelWords::FromText("CAT\n");  // three letters read every order somewhere
  Tray().LayoutLetterAtTray("TCA");
  Tray().RearrangeLetter();
  EXPECT_TRUE(Tray().tweenList.empty());
  EXPECT_EQ(Order(), "TCA");
}

TEST_F(LetterTrayTest, ASingleLetterNeverShuffles) {
  Tray().LayoutLetterAtTray("a");
  Tray().RearrangeLetter();
  EXPECT_TRUE(Tray().tweenList.empty());
  EXPECT_EQ(At(0), Tray().letterAnchorPositions[0]);
}

TEST_F(LetterTrayTest, TheLettersCurveToTheirNewSlots) {
  // The seed has to bring a letter from another place into slot 0. If that letter stayed put, from
  // and to would be equal and the division by their distance below would be by zero.
  engine::Random::Global().Seed(3);
  Tray().RearrangeLetter();
  ASSERT_FALSE(Tray().tweenList.empty());
  // Taken after the shuffle call: slot 0 already holds the letter bound for anchor 0, but its node
  // still stands at the old place.
  engine::Node& mover = *world.views.tray->letterSlots[0];
  const engine::Vec2 from = mover.LocalPosition();
  const engine::Vec2 to = Tray().letterAnchorPositions[0];
  world.RunFor(LetterTray::kShuffleDuration / 2.0);
  // Half-way the letter is off the straight line between its old and new places.
  const engine::Vec2 mid = mover.LocalPosition();
  // The cross product is the area spanned by the chord and the half-way offset; divided by the
  // chord's length it gives the perpendicular distance from the straight line.
  const float offLine = std::abs(engine::Vec2::Cross(to - from, mid - from)) / engine::Vec2::Distance(from, to);
  EXPECT_GT(offLine, 5.0f);
  Settle();
  EXPECT_NEAR(engine::Vec2::Distance(mover.LocalPosition(), to), 0, 1e-3f);
}

TEST_F(LetterTrayTest, ASecondShuffleStartsWhereTheLettersAreAndStillLandsOnTheSlots) {
  engine::Random::Global().Seed(11);
  Tray().RearrangeLetter();
  world.RunFor(0.1);
  std::vector<engine::Vec2> midway;
  for (size_t i = 0; i < 5; ++i) midway.push_back(At(i));
  const size_t firstMoves = Tray().tweenList.size();

  WordInputHooks::handleShuffleEvent.Raise();  // the shuffle button again
  // At most one move per letter: the interrupted moves have to leave the list, or two tweens would
  // pull the same node.
  EXPECT_LE(Tray().tweenList.size(), 5u);
  EXPECT_GE(firstMoves, 1u);
  world.Step();
  // The first moves were stopped where they stood: nothing jumped to an old target.
  for (size_t i = 0; i < 5; ++i) {
    const engine::Node* letter = Tray().letterSlots[i];
    bool nearOld = false;
    for (const engine::Vec2& p : midway) nearOld |= engine::Vec2::Distance(letter->LocalPosition(), p) < 40.0f;
    EXPECT_TRUE(nearOld) << i;
  }
  Settle();
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_NEAR(engine::Vec2::Distance(At(i), Tray().letterAnchorPositions[i]), 0, 1e-3f) << i;
  }
}

// Spell looks each letter up by character and presses where its node now is, so this passes only
// if the touch receivers moved along with the letters.
TEST_F(LetterTrayTest, ShuffledLettersStillSpellWords) {
  engine::Random::Global().Seed(5);
  Tray().RearrangeLetter();
  Settle();
  world.Spell(u"arts");
  EXPECT_EQ(world.matched->matchedLevelWord, (std::vector<std::string>{"ARTS"}));
}

TEST_F(LetterTrayTest, AppearAndDisappearPlayTheirAnimations) {
  EXPECT_TRUE(Tray().appear->ActiveSelf());
  EXPECT_FALSE(Tray().disappear->ActiveSelf());
  EXPECT_FLOAT_EQ(Tray().self->Alpha(), 1.0f);

  // The two animation nodes swap at once, while the alpha takes kDuration to follow; hence the
  // checks before and after the wait.
  world.DisappearPlayView();
  EXPECT_FALSE(Tray().appear->ActiveSelf());
  EXPECT_TRUE(Tray().disappear->ActiveSelf());
  world.RunFor(OnEnableAnimation::kDuration + 0.1);
  EXPECT_FLOAT_EQ(Tray().self->Alpha(), 0.0f);

  WordInputHooks::onViewWillAppear.Raise();
  world.RunFor(OnEnableAnimation::kDuration + 0.1);
  EXPECT_TRUE(Tray().appear->ActiveSelf());
  EXPECT_FALSE(Tray().disappear->ActiveSelf());
  EXPECT_FLOAT_EQ(Tray().self->Alpha(), 1.0f);
}

// The lambda compares the letters with the path's layer constant for the same state, since letters
// must stay above the line in both. Taking the finger is checked at each layer too, as a raised
// letter that ignored it would block the guide.
TEST_F(LetterTrayTest, TheLettersDrawOverThePathAndTheFirstGuideRaisesThemAboveItsShade) {
  const auto expectLayer = [this](int layer, int pathLayer) {
    for (size_t i = 0; i < 5; ++i) {
      const engine::Canvas* canvas = world.Letter(i).GetCanvas();
      ASSERT_NE(canvas, nullptr);
      EXPECT_TRUE(canvas->overrideSorting);
      EXPECT_EQ(canvas->sortingOrder, layer);
      EXPECT_GT(canvas->sortingOrder, pathLayer);
      EXPECT_TRUE(canvas->raycasterEnabled);
    }
  };
  expectLayer(LetterTray::kLetterLayer, GUILinePath::kNormalLayer);
  WordInputHooks::onGuideViewPresent.Raise("ShuffleHint");
  expectLayer(LetterTray::kLetterLayer, GUILinePath::kNormalLayer);
  WordInputHooks::onGuideViewPresent.Raise("FirstEnterGame1");
  expectLayer(LetterTray::kGuideLetterLayer, GUILinePath::kGuideLayer);
  // Dismissing the second guide is what lowers the letters here, although the first one raised
  // them.
  WordInputHooks::onGuideViewDismiss.Raise("FirstEnterGame2");
  expectLayer(LetterTray::kLetterLayer, GUILinePath::kNormalLayer);
}

}  // namespace
}  // namespace Quillet::testing
