// Finger strokes over the wheel through the engine's input: what reaches the play-session hub,
// the drawn path's points after each frame, the slide sounds, and the input-blocking rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/InputTestWorld.h"

namespace Quillet::testing {
namespace {

// Letters are tried first, within a tolerance of 0.001, so a point resting on a letter takes that
// letter's name. Otherwise a z of exactly 1 marks the finger, and "?" makes an unexpected point
// visible in the failure text. The cast to char suits the plain Latin letters used here.
std::string Name(const Vector3& p, const InputWorld& world) {
  for (size_t i = 0; i < world.views.tray->letterSlots.size(); ++i) {
    const Vector3 letter = world.Receiver(i).AnchorPosition();
    if (Vector3::Distance(letter, p) < 1e-3f) return std::string(1, static_cast<char>(world.Receiver(i).character));
  }
  return p.z == 1.0f ? "finger" : "?";
}

// Records the hub's stroke events, with the points named after the letter they sit on.
class HubJournal {
 public:
  // Lines are added in the order the events are raised, which is what the tests compare. The
  // journal keeps a reference to the world, so the world must outlive it.
  explicit HubJournal(InputWorld& world) : world_(world) {
    GameEventController& hub = *world.hub;
    subs_.Add(hub.onAddWord.Scoped([this](WordGestureReceiver* letter) {
      lines.push_back("addWord " + letter->CharacterText());
    }));
    subs_.Add(hub.onAddAnchorPoint.Scoped([this](Vector3 p, bool finger) {
      // The first word is the event's own flag and the second comes from the position, so a
      // mismatch such as "point letter finger" would show.
      lines.push_back(std::string(finger ? "point finger " : "point letter ") + Name(p, world_));
    }));
    // Counted instead of logged, since one line for each held frame would bury the other events.
    subs_.Add(hub.onUpdateLastAnchorPoint.Scoped([this](Vector3) { ++updates; }));
    subs_.Add(hub.onRemoveAnchorPoint.Scoped([this](bool atLast) { lines.push_back(atLast ? "remove last" : "remove letter"); }));
    subs_.Add(hub.onRemoveSelectWordAtIndex.Scoped([this](int32_t i) { lines.push_back("removeAt " + std::to_string(i)); }));
    subs_.Add(hub.onFingerLeftScreen.Scoped([this] { lines.push_back("finger left"); }));
    subs_.Add(hub.onCleanAllSelectWord.Scoped([this] { lines.push_back("clean"); }));
  }
  // Empties the list while returning it, so each check sees only the events since the last one.
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

  std::vector<std::string> lines;
  int updates = 0;

 private:
  InputWorld& world_;
  engine::Subscriptions subs_;
};

using Lines = std::vector<std::string>;

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.StartSession();
    world.ShowPlayView();
    world.RunFor(0.5);  // the wheel's appear animation
    // Drops sounds made while the screen opened, so the first check starts from nothing.
    world.TakeSounds();
  }
  // The path as letter names, the finger last.
  Lines Path() const {
    Lines out;
    for (const Vector3& p : world.views.path->anchorPointsList) out.push_back(Name(p, world));
    return out;
  }
  std::string Selection() const {
    std::string out;
    for (const WordGestureReceiver* letter : world.views.evaluator->pickupedWords) out += letter->CharacterText();
    return out;
  }
  // Segments that draw something.
  size_t DrawnSegments() const {
    size_t drawn = 0;
    for (engine::Node* segment : world.views.path->LineSegment) {
      // A segment can stay in the list with no points, so the length of the list would not tell
      // what is visible.
      const engine::Line* line = segment->GetLine();
      if (line != nullptr && !line->points.empty()) ++drawn;
    }
    return drawn;
  }

  InputWorld world{{StareLevel(1)}};
};

TEST_F(GestureTest, AWholeStrokeRaisesTheHubEventsInOrderAndKeepsTheFingerPointLast) {
  HubJournal journal(world);

  world.PressLetter(u't');
  // The letter's point goes in before the finger's, which keeps the finger last from the first
  // frame on.
  EXPECT_EQ(journal.Take(), (Lines{"addWord t", "point letter t", "point finger finger"}));
  EXPECT_EQ(Path(), (Lines{"t", "finger"}));
  EXPECT_EQ(world.TakeSounds(), (Lines{"slide1"}));
  EXPECT_TRUE(world.views.gesture->Pressed());

  world.Move({540, 1300});  // between letters: only the finger point follows
  EXPECT_TRUE(journal.Take().empty());
  EXPECT_EQ(world.views.path->anchorPointsList.back().xy(), world.views.gesture->ToTargetSpace({540, 1300}, 1).xy());

  world.MoveToLetter(u'a');
  EXPECT_EQ(journal.Take(), (Lines{"addWord a", "point letter a"}));
  world.MoveToLetter(u'r');
  EXPECT_EQ(journal.Take(), (Lines{"addWord r", "point letter r"}));
  EXPECT_EQ(Path(), (Lines{"t", "a", "r", "finger"}));
  EXPECT_EQ(Selection(), "tar");
  // Four points make three segments: t to a, a to r, and r to the finger.
  EXPECT_EQ(DrawnSegments(), 3u);
  EXPECT_EQ(world.TakeSounds(), (Lines{"slide2", "slide3"}));

  // Back onto the letter before the last: the last letter goes (the path asks the evaluator to
  // drop it while it handles the removal, so that line comes first).
  world.MoveToLetter(u'a');
  EXPECT_EQ(journal.Take(), (Lines{"removeAt 2", "remove letter"}));
  EXPECT_EQ(Path(), (Lines{"t", "a", "finger"}));
  EXPECT_EQ(Selection(), "ta");
  EXPECT_FALSE(world.Receiver(world.SlotOf(u'r')).didAddToList);
  // The sound's number follows the length of the selection, so falling back to two letters plays
  // slide2 again.
  EXPECT_EQ(world.TakeSounds(), (Lines{"slide2"}));
  EXPECT_EQ(DrawnSegments(), 2u);

  const int updatesWhileHeld = journal.updates;
  // The press, the move between letters and the three moves onto letters make five.
  EXPECT_EQ(updatesWhileHeld, 5);  // one per held frame

  world.Release();
  // The release is announced before the selection is cleared, so listeners to the first event come
  // ahead of the cleaning.
  EXPECT_EQ(journal.Take(), (Lines{"finger left", "clean"}));
  EXPECT_TRUE(Path().empty());
  EXPECT_EQ(DrawnSegments(), 0u);
  EXPECT_TRUE(Selection().empty());
  EXPECT_FALSE(world.views.gesture->Pressed());
}

TEST_F(GestureTest, BackingUpReachesOnlyTheLetterBeforeTheLast) {
  world.PressLetter(u't');
  world.MoveToLetter(u'a');
  world.MoveToLetter(u'r');
  // The selection holds t, a, r. Only a, the one before the last, can undo a step; t is selected
  // already, so it is not added twice either.
  world.MoveToLetter(u't');  // two back: nothing
  EXPECT_EQ(Selection(), "tar");
  EXPECT_EQ(Path(), (Lines{"t", "a", "r", "finger"}));

  world.MoveToLetter(u'a');  // one back: r goes
  EXPECT_EQ(Selection(), "ta");
  world.MoveToLetter(u't');  // one back again: a goes
  EXPECT_EQ(Selection(), "t");
  EXPECT_EQ(Path(), (Lines{"t", "finger"}));
  // Dropping a letter has to clear its selected mark, or it could not be picked again in the same
  // stroke.
  world.MoveToLetter(u'a');  // a is free again
  EXPECT_EQ(Selection(), "ta");
  world.Release();
}

TEST_F(GestureTest, TheSelectionHighlightsItsLettersUntilRelease) {
  WordGestureReceiver& t = world.Receiver(world.SlotOf(u't'));
  // A precondition: with light letters from the start, the change to white would prove nothing and
  // the return to black would be wrong.
  ASSERT_TRUE(t.textColorIsBlack);  // level 1's background takes dark letters
  world.PressLetter(u't');
  EXPECT_TRUE(t.wordBackground->ActiveSelf());
  EXPECT_EQ(TextOf(t.letterText).color, engine::Color::White());
  world.Release();
  EXPECT_FALSE(t.wordBackground->ActiveSelf());
  EXPECT_EQ(TextOf(t.letterText).color, engine::Color::Black());
}

TEST_F(GestureTest, ATouchStartingOnAnInterfaceElementSelectsNothingButStillEndsTheStroke) {
  engine::Node& button = world.Scene().Root().AddChild("HintButton");
  button.Transform().sizeDelta = {200, 200};
  button.AddImage();
  // This flag is what makes the press at (540, 960) belong to the button and not to the wheel.
  button.SetInterfaceElement(true);
  HubJournal journal(world);

  world.Press({540, 960});
  // Sliding onto a letter does not help: where the stroke began decides for its whole length.
  world.MoveToLetter(u't');
  EXPECT_TRUE(Path().empty());
  EXPECT_TRUE(Selection().empty());
  world.Release();
  EXPECT_EQ(journal.Take(), (Lines{"finger left", "clean"}));
  EXPECT_TRUE(world.TakeSounds().empty());  // an empty selection is no verdict
}

TEST_F(GestureTest, APressBetweenLettersStartsAStrokeThatSlidesOntoThem) {
  world.Press({540, 1491});  // the wheel's centre
  // The stroke exists with just a finger point, and letters entered later go in ahead of it.
  EXPECT_EQ(Path(), (Lines{"finger"}));
  world.MoveToLetter(u'a');
  world.MoveToLetter(u'r');
  EXPECT_EQ(Path(), (Lines{"a", "r", "finger"}));
  EXPECT_EQ(Selection(), "ar");
  world.Release();
}

// Each rule: the event that blocks, and what lifts it (nullptr: only enabling again).
struct BlockingRule {
  const char* name;
  std::function<void(InputWorld&)> block;
  std::function<void(InputWorld&)> lift;
};

// The rules run one after another on the same world, so each pass must leave the wheel free for
// the next.
TEST_F(GestureTest, BlockingRulesStopTheWheelAndTheirCounterpartsFreeIt) {
  const std::vector<BlockingRule> rules = {
      {"popup on screen", [](InputWorld&) { WordInputHooks::onPopupViewOnScreen.Raise(); },
       [](InputWorld&) { WordInputHooks::onPopupViewClear.Raise(); }},
      {"shuffle guide", [](InputWorld&) { WordInputHooks::onGuideViewPresent.Raise("ShuffleHint"); },
       [](InputWorld&) { WordInputHooks::onGuideViewDismiss.Raise("ShuffleHint"); }},
      {"last word found", [](InputWorld& w) { w.hub->WordCollectCompleted(); }, nullptr},
      {"level completed", [](InputWorld& w) { w.hub->LevelCompleted(); }, nullptr},
      {"play screen disappearing", [](InputWorld& w) { w.DisappearPlayView(); }, nullptr},
  };
  for (const BlockingRule& rule : rules) {
    SCOPED_TRACE(rule.name);
    rule.block(world);
    world.PressLetter(u't');
    world.MoveToLetter(u'a');
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(Path().empty());
    world.Release();
    // Checked after the release, which must not lift the block by itself.
    EXPECT_TRUE(world.views.gesture->disableGesture);

    if (rule.lift) {
      rule.lift(world);
    } else {
      // Enabling the wheel again lifts every block.
      world.views.root->SetActive(false);
      world.views.root->SetActive(true);
    }
    EXPECT_FALSE(world.views.gesture->disableGesture);
    world.PressLetter(u't');
    world.MoveToLetter(u'a');
    // A whole stroke is played as well, because the flag alone would not show that letters respond
    // again.
    EXPECT_EQ(Selection(), "ta");
    world.Release();
  }
}

// The announced type decides: ShuffleHint blocks the wheel, while these two ask the player to
// spell and so must leave it working.
TEST_F(GestureTest, ThePlayGuidesLeaveTheWheelUsable) {
  for (const char* type : {"FirstEnterGame1", "FirstEnterGame2"}) {
    SCOPED_TRACE(type);
    WordInputHooks::onGuideViewPresent.Raise(type);
    world.PressLetter(u't');
    world.MoveToLetter(u'a');
    EXPECT_EQ(Selection(), "ta");
    world.Release();
    // Pairs each announcement with its dismissal, so the second type starts from a state without a
    // guide.
    WordInputHooks::onGuideViewDismiss.Raise(type);
  }
}

TEST_F(GestureTest, TheAdCoverIgnoresPressesAndEntersOnLetters) {
  bool covering = true;
  WordInputHooks::isADcovering = [&covering] { return covering; };
  world.PressLetter(u't');
  // The slide is tried as well as the press, since a letter can be entered by either.
  world.MoveToLetter(u'a');
  EXPECT_TRUE(Selection().empty());
  world.Release();

  // The hook reads this variable at each call, so the next press already finds the cover gone.
  covering = false;
  world.PressLetter(u't');
  world.MoveToLetter(u'a');
  EXPECT_EQ(Selection(), "ta");
  world.Release();
}

TEST_F(GestureTest, DisablingTheGestureControllerEndsThePressedState) {
  world.PressLetter(u't');
  ASSERT_TRUE(world.views.gesture->Pressed());
  // No release reaches the controller here, so disabling it has to clear the pressed state by
  // itself.
  world.views.gesture->SetEnabled(false);
  EXPECT_FALSE(world.views.gesture->Pressed());
  world.views.gesture->SetEnabled(true);
  // The simulated finger is still down and is lifted only now, after the controller is enabled
  // again.
  world.Release();
}

}  // namespace
}  // namespace Quillet::testing
