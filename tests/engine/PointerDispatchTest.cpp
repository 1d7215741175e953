/*
 * Checks how touches set on the input reach receivers in the scene: which node is hit, which
 * events it gets and in what order. Probes on square nodes write their name and the event to a
 * journal, and the cases compare that journal after a few frames. Setting the pointer only records
 * its state; the scene's step then turns it into presses, moves and releases and hands them out.
 * The remaining cases cover touches that start on interface elements, and the back key, which
 * passes through the same input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/PointerReceiver.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::PointerEvent;
using engine::Scene;
using engine::Vec2;

using Journal = std::vector<std::string>;

// Writes the events it receives to a journal it does not own. The tests declare the journal before
// the scene, so it outlives the probes in the scene.
class Probe : public engine::Component, public engine::PointerReceiver {
 public:
  Probe(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void OnPointerDown(const PointerEvent&) override { Note("down"); }
  void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
  void OnPointerExit(const PointerEvent&) override { Note("exit"); }
  void OnPointerUp(const PointerEvent&) override { Note("up"); }
  void OnPointerClick(const PointerEvent&) override { Note("click"); }

 private:
  void Note(const char* what) { journal_.push_back(name_ + "." + what); }
  Journal& journal_;
  std::string name_;
};

constexpr double kFrame = 1.0 / 60.0;

// A 200 x 200 touchable square centred at a canvas point (origin top left).
Node& Square(Node& parent, const char* name, Vec2 canvasCentre, Journal* journal) {
  Node& n = parent.AddChild(name);
  n.Transform().sizeDelta = {200, 200};
  // Turns a canvas point, with y going down from the top left, into an offset from the centre with
  // y going up. {540, 960} becomes {0, 0} and {300, 1500} becomes {-240, -540}. This holds only
  // for a parent centred on the canvas.
  n.Transform().anchoredPosition = {canvasCentre.x - 540, 960 - canvasCentre.y};
  n.AddImage();
  // Without a journal the square can still be hit but receives no events itself.
  if (journal) n.AddComponent<Probe>(*journal, name);
  return n;
}

// Plays one frame with the pointer in the given state; the state has to be set before the step
// that reads it.
struct Pointer {
  Scene& scene;
  void Frame(bool held, Vec2 at) {
    scene.GetInput().SetPointer(held, at);
    scene.Step(kFrame);
  }
};

TEST(PointerDispatch, PressAndReleaseOverAReceiverClicksIt) {
  Journal journal;
  Scene scene;
  Square(scene.Root(), "button", {540, 960}, &journal);
  Pointer p{scene};
  p.Frame(true, {540, 960});
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down"}));
  p.Frame(true, {550, 970});
  p.Frame(false, {550, 970});
  // The release is 10 units away from the press but still over the same square, so it clicks. The
  // exit comes last, since a lifted finger is over nothing.
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down", "button.up", "button.click", "button.exit"}));
}

TEST(PointerDispatch, ReleasingElsewhereEndsThePressWithoutAClick) {
  Journal journal;
  Scene scene;
  Square(scene.Root(), "button", {540, 960}, &journal);
  Pointer p{scene};
  p.Frame(true, {540, 960});
  p.Frame(true, {100, 100});
  p.Frame(false, {100, 100});
  // The release still goes to the receiver that was pressed, though the pointer has left it, but
  // it is no click.
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down", "button.exit", "button.up"}));
}

TEST(PointerDispatch, DraggingAcrossReceiversEntersAndExitsEach) {
  Journal journal;
  Scene scene;
  Square(scene.Root(), "L0", {300, 1500}, &journal);
  Square(scene.Root(), "L1", {700, 1500}, &journal);
  Pointer p{scene};
  p.Frame(true, {300, 1500});
  p.Frame(true, {500, 1500});  // between the two
  p.Frame(true, {700, 1500});
  p.Frame(false, {700, 1500});
  // L0 covers x from 200 to 400 and L1 from 600 to 800, so 500 touches neither. L1 sees the
  // pointer come and go but gets no down, up or click, because the press belongs to L0.
  EXPECT_EQ(journal, (Journal{"L0.enter", "L0.down", "L0.exit", "L1.enter", "L0.up", "L1.exit"}));
}

TEST(PointerDispatch, TapWithinOneFrameStillPressesAndClicks) {
  Journal journal;
  Scene scene;
  Square(scene.Root(), "button", {540, 960}, &journal);
  // Both changes arrive before a single step. Keeping only the latest state would lose the tap, so
  // the press and the release are each remembered until the frame.
  scene.GetInput().SetPointer(true, {540, 960});
  scene.GetInput().SetPointer(false, {540, 960});
  scene.Step(kFrame);
  EXPECT_TRUE(scene.GetInput().PointerDown());
  EXPECT_TRUE(scene.GetInput().PointerUp());
  EXPECT_FALSE(scene.GetInput().PointerHeld());
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down", "button.up", "button.click", "button.exit"}));
  scene.Step(kFrame);
  EXPECT_FALSE(scene.GetInput().PointerDown());
  EXPECT_FALSE(scene.GetInput().PointerUp());
}

TEST(PointerDispatch, TheTopOfTheDrawOrderTakesTheTouch) {
  Journal journal;
  Scene scene;
  Node& front = scene.Root().AddChild("front");
  front.AddCanvas().sortingOrder = 5;
  Square(front, "popup", {540, 960}, &journal);
  Square(scene.Root(), "under", {540, 960}, &journal);  // later in the tree, lower canvas order
  Pointer p{scene};
  p.Frame(true, {540, 960});
  p.Frame(false, {540, 960});
  EXPECT_EQ(journal, (Journal{"popup.enter", "popup.down", "popup.up", "popup.click", "popup.exit"}));
}

TEST(PointerDispatch, HitsBubbleUpToTheNearestReceiver) {
  Journal journal;
  Scene scene;
  Node& button = Square(scene.Root(), "button", {540, 960}, &journal);
  // The icon lies over the button but has no receiver, so the touch is passed up to its parent,
  // and the button counts as the pressed node.
  Node& icon = button.AddChild("icon");
  icon.AddImage();
  Pointer p{scene};
  p.Frame(true, {540, 960});
  EXPECT_EQ(scene.GetPointerDispatcher().Pressed(), &button);
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down"}));
}

// Each case blocks the front square in a different way; the touch must reach the one behind.
TEST(PointerDispatch, NodesThatTakeNoTouchesLetThemThrough) {
  // block is a plain function pointer, so the lambdas below cannot capture anything and get the
  // nodes they change as arguments.
  struct Case {
    const char* what;
    void (*block)(Node& frontCanvas, Node& front);
  };
  const Case cases[] = {
      {"invisible layer", [](Node&, Node& front) { front.SetLayer(engine::LayerManager::Invisible); }},
      {"raycaster disabled", [](Node& canvas, Node&) { canvas.AddCanvas().raycasterEnabled = false; }},
      {"not a raycast target", [](Node&, Node& front) { front.AddImage().raycastTarget = false; }},
      {"group blocks no raycasts", [](Node& canvas, Node&) { canvas.SetBlocksRaycasts(false); }},
      {"inactive", [](Node&, Node& front) { front.SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    Scene scene;
    Square(scene.Root(), "back", {540, 960}, &journal);
    Node& canvas = scene.Root().AddChild("canvas");
    // The higher canvas order would give the front square the touch, so the back one is reached
    // only if the block works.
    canvas.AddCanvas().sortingOrder = 1;
    Node& front = Square(canvas, "front", {540, 960}, &journal);
    c.block(canvas, front);
    Pointer p{scene};
    p.Frame(true, {540, 960});
    EXPECT_EQ(journal, (Journal{"back.enter", "back.down"}));
  }
}

TEST(PointerDispatch, TouchStartingOnAnInterfaceElementIsNotAGesture) {
  Scene scene;
  Node& popup = Square(scene.Root(), "popup", {540, 500}, nullptr);
  popup.SetInterfaceElement(true);
  // The icon is not marked as an interface element itself, so a press that lands on it has to find
  // the mark on its parent.
  Node& closeIcon = popup.AddChild("close");
  closeIcon.AddImage();
  Square(scene.Root(), "wheel", {540, 1500}, nullptr);
  Pointer p{scene};
  p.Frame(true, {540, 500});
  EXPECT_TRUE(scene.GetInput().PointerStartedOnInterfaceElement());
  p.Frame(true, {540, 1500});  // dragging onto the wheel does not make it a gesture
  EXPECT_TRUE(scene.GetInput().PointerStartedOnInterfaceElement());
  p.Frame(false, {540, 1500});
  // The answer is settled when a press starts and kept while it is held, so only this new press on
  // the wheel changes it.
  p.Frame(true, {540, 1500});
  EXPECT_FALSE(scene.GetInput().PointerStartedOnInterfaceElement());
  p.Frame(false, {540, 1500});
  p.Frame(true, {10, 10});  // nothing there at all
  EXPECT_FALSE(scene.GetInput().PointerStartedOnInterfaceElement());
}

TEST(PointerDispatch, DestroyedReceiverGetsNoMoreEvents) {
  Journal journal;
  Scene scene;
  Node& button = Square(scene.Root(), "button", {540, 960}, &journal);
  Pointer p{scene};
  p.Frame(true, {540, 960});
  // The node is destroyed while still pressed. The dispatcher has to let go of it, so neither the
  // held frame nor the release produces an up, click or exit.
  button.Destroy();
  p.Frame(true, {540, 960});
  p.Frame(false, {540, 960});
  EXPECT_EQ(journal, (Journal{"button.enter", "button.down"}));
  EXPECT_EQ(scene.GetPointerDispatcher().Pressed(), nullptr);
}

TEST(Input, BackKeyShowsForExactlyOneFrame) {
  Scene scene;
  scene.GetInput().PressBack();
  EXPECT_FALSE(scene.GetInput().BackPressed());  // latched at the next frame
  // The step makes the earlier press visible, and the following step clears it again.
  scene.Step(kFrame);
  EXPECT_TRUE(scene.GetInput().BackPressed());
  scene.Step(kFrame);
  EXPECT_FALSE(scene.GetInput().BackPressed());
}

}  // namespace
