/*
 * Pins down the order in which a scene calls its components, and when things tied to a component
 * or node are cancelled. Recorder components append each callback to a Journal owned by the test,
 * and the test compares the whole list after tree changes and calls to Step. Clearing the journal
 * between phases limits a check to the calls caused by the latest action. The later tests use
 * Owner to show that timers, routines and tweens end with the component or node they belong to.
 * Destruction is deferred: Destroy only marks, and the end of the next Step carries it out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace {

using engine::Node;
using engine::Scene;

using Journal = std::vector<std::string>;

// Writes every lifecycle call to a shared journal as "<name>.<Call>".
class Recorder : public engine::Component {
 public:
  // Only a reference to the journal is kept, so the journal must outlive the component. The tests
  // declare it before the Scene for that reason, as scene teardown still writes to it.
  Recorder(Journal& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  std::function<void()> onUpdate;
  // Runs after the Awake entry is written, so a test can look at the scene from inside the
  // callback.
  std::function<void()> onAwake;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake();
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* call) { journal_.push_back(name_ + "." + call); }
  Journal& journal_;
  std::string name_;
};

constexpr double kFrame = 1.0 / 60.0;

TEST(ComponentLifecycle, AddedToActiveNodeWakesAtOnceAndStartsBeforeFirstUpdate) {
  Journal journal;
  Scene scene;
  scene.Root().AddChild("a").AddComponent<Recorder>(journal, "A");
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
  // Start is held back until the first Step and runs once. The second Step adds only another
  // Update.
  scene.Step(kFrame);
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.Update"}));
}

TEST(ComponentLifecycle, ActivatingASubtreeWakesParentsBeforeChildrenAndOnlyOnce) {
  Journal journal;
  Scene scene;
  Node& parent = scene.Root().AddChild("parent");
  // Switched off before anything is added, so neither recorder can wake during the setup.
  parent.SetActive(false);
  parent.AddComponent<Recorder>(journal, "P");
  Node& child = parent.AddChild("child");
  child.AddComponent<Recorder>(journal, "C");
  EXPECT_TRUE(journal.empty());
  // The child's own flag stays true. It is inactive only through its parent.
  EXPECT_TRUE(child.ActiveSelf());
  EXPECT_FALSE(child.ActiveInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable"}));
  journal.clear();
  parent.SetActive(false);
  EXPECT_EQ(journal, (Journal{"P.OnDisable", "C.OnDisable"}));
  journal.clear();
  parent.SetActive(true);
  scene.Step(kFrame);
  // The second activation brings no Awake, since that happens once in a component's life. Start is
  // still due because no frame ran during the first activation, and every Start comes before the
  // first Update.
  EXPECT_EQ(journal, (Journal{"P.OnEnable", "C.OnEnable", "P.Start", "C.Start", "P.Update", "C.Update"}));
}

TEST(ComponentLifecycle, DisabledComponentWakesButIsNeitherEnabledNorUpdated) {
  Journal journal;
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  node.SetActive(false);
  auto& recorder = node.AddComponent<Recorder>(journal, "R");
  // Disabled while its node is still asleep. Activating the node then gives it Awake alone, and
  // the rest follows once it is enabled.
  recorder.SetEnabled(false);
  node.SetActive(true);
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"R.Awake"}));
  EXPECT_FALSE(recorder.IsActiveAndEnabled());
  recorder.SetEnabled(true);
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.Start", "R.Update"}));
}

TEST(ComponentLifecycle, UpdatesRunInCreationOrderNotTreeOrder) {
  Journal journal;
  Scene scene;
  Node& first = scene.Root().AddChild("first");
  Node& deep = scene.Root().AddChild("second").AddChild("deep");
  // Added before First although its node comes later and deeper in the tree, so the two possible
  // orders give different journals.
  deep.AddComponent<Recorder>(journal, "Deep");
  first.AddComponent<Recorder>(journal, "First");
  scene.Step(kFrame);
  journal.clear();
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"Deep.Update", "First.Update"}));
}

TEST(ComponentLifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
  Journal journal;
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  auto& spawner = node.AddComponent<Recorder>(journal, "S");
  bool spawned = false;
  spawner.onUpdate = [&] {
    // Without this guard the spawner would add another recorder on every frame and the second
    // journal would not match.
    if (spawned) return;
    spawned = true;
    node.AddComponent<Recorder>(journal, "New");
  };
  scene.Step(kFrame);
  EXPECT_EQ(journal, (Journal{"S.Awake", "S.OnEnable", "S.Start", "S.Update", "New.Awake", "New.OnEnable"}));
  journal.clear();
  scene.Step(kFrame);
  // New.Start comes ahead of S.Update: pending starts are run for all components before the
  // updates of that frame begin.
  EXPECT_EQ(journal, (Journal{"New.Start", "S.Update", "New.Update"}));
}

TEST(ComponentLifecycle, DestroyedNodeGoesAtTheEndOfTheFrame) {
  Journal journal;
  Scene scene;
  Node& killer = scene.Root().AddChild("killer");
  auto& k = killer.AddComponent<Recorder>(journal, "K");
  // The victim's recorder is added after the killer's, so its Update would come later in the same
  // frame. That makes it possible to see that it is skipped.
  Node& victim = scene.Root().AddChild("victim");
  victim.AddComponent<Recorder>(journal, "V");
  victim.AddChild("inner").AddComponent<Recorder>(journal, "I");
  scene.Step(kFrame);
  journal.clear();
  bool killed = false;
  k.onUpdate = [&] {
    // Destroy is wanted once only. On later frames the victim reference would point to a node that
    // no longer exists.
    if (killed) return;
    killed = true;
    victim.Destroy();
    // Still in the tree for the rest of the frame.
    EXPECT_EQ(scene.Find("victim"), &victim);
  };
  scene.Step(kFrame);
  // The victim was destroyed before its Update in this frame: it is skipped.
  EXPECT_EQ(journal, (Journal{"K.Update", "V.OnDisable", "I.OnDisable", "V.OnDestroy", "I.OnDestroy"}));
  // Destroying the node also took its child with it, so only the killer and its one component are
  // left.
  EXPECT_EQ(scene.Find("victim"), nullptr);
  EXPECT_EQ(scene.Root().ChildCount(), 1u);
  EXPECT_EQ(scene.ComponentCount(), 1u);
}

TEST(ComponentLifecycle, DestroyedComponentLeavesItsNodeAtTheEndOfTheFrame) {
  Journal journal;
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  auto& recorder = node.AddComponent<Recorder>(journal, "R");
  recorder.Destroy();
  // Lookup hides a destroyed component at once, while ComponentCount still includes it until the
  // frame ends.
  EXPECT_EQ(node.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(node.ComponentCount(), 1u);
  scene.Step(kFrame);
  // Start and Update are absent because the component was already marked when its first frame
  // began.
  EXPECT_EQ(journal, (Journal{"R.Awake", "R.OnEnable", "R.OnDisable", "R.OnDestroy"}));
  EXPECT_EQ(node.ComponentCount(), 0u);
}

TEST(ComponentLifecycle, NeverActiveComponentIsDestroyedWithoutCallbacks) {
  Journal journal;
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  node.SetActive(false);
  node.AddComponent<Recorder>(journal, "R");
  node.Destroy();
  scene.Step(kFrame);
  // A component that never woke has nothing to undo, so OnDisable and OnDestroy are left out too.
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
}

TEST(ComponentLifecycle, OnDestroyMayDestroyMoreInTheSameFrame) {
  Journal journal;
  Scene scene;
  Node& a = scene.Root().AddChild("a");
  Node& b = scene.Root().AddChild("b");
  b.AddComponent<Recorder>(journal, "B");
  struct DestroysOther : engine::Component {
    Node* other = nullptr;
    // Runs while the scene is already removing nodes, so the request arrives in the middle of the
    // clean-up. The field other must be set before that.
    void OnDestroy() override { other->Destroy(); }
  };
  a.AddComponent<DestroysOther>().other = &b;
  a.Destroy();
  scene.Step(kFrame);
  // Both nodes are gone after one Step, so the clean-up also picks up nodes that are marked while
  // it runs.
  EXPECT_EQ(scene.Root().ChildCount(), 0u);
  EXPECT_EQ(journal.back(), "B.OnDestroy");
}

TEST(ComponentLifecycle, MovingUnderAnInactiveParentDisablesAndBack) {
  Journal journal;
  Scene scene;
  Node& hidden = scene.Root().AddChild("hidden");
  hidden.SetActive(false);
  Node& item = scene.Root().AddChild("item");
  item.AddComponent<Recorder>(journal, "R");
  // Drops the Awake and OnEnable entries from the setup, leaving only what the moves cause.
  journal.clear();
  item.SetParent(hidden);
  EXPECT_EQ(journal, (Journal{"R.OnDisable"}));
  item.SetParent(scene.Root());
  // Coming back under an active parent enables the component again without a second Awake.
  EXPECT_EQ(journal, (Journal{"R.OnDisable", "R.OnEnable"}));
}

TEST(ComponentLifecycle, AwakeSeesTheWholeTreeWhenTheSceneIsBuilt) {
  Journal journal;
  Scene scene;
  Node* foundInAwake = nullptr;
  // Build holds back Awake until this callback has returned. The recorder is added before b and c
  // exist, yet its Awake finds them.
  scene.Build([&](Scene& s) {
    Node& a = s.Root().AddChild("a");
    auto& r = a.AddComponent<Recorder>(journal, "A");
    r.onAwake = [&] { foundInAwake = s.Find("b/c"); };
    s.Root().AddChild("b").AddChild("c");
    EXPECT_TRUE(journal.empty());
  });
  // Stops the test here on null, since the next line reads through the pointer.
  ASSERT_NE(foundInAwake, nullptr);
  EXPECT_EQ(foundInAwake->Name(), "c");
}

TEST(ComponentLifecycle, SceneTeardownDisablesAndDestroysEverything) {
  Journal journal;
  {
    Scene scene;
    scene.Root().AddChild("a").AddComponent<Recorder>(journal, "A");
    Node& off = scene.Root().AddChild("off");
    off.AddComponent<Recorder>(journal, "Off");
    off.SetActive(false);
    scene.Step(kFrame);
    journal.clear();
  }
  // The journal lives outside the inner block, so it can be read after the scene is gone. Off was
  // disabled before the journal was cleared, so teardown gives it OnDestroy alone.
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnDestroy", "Off.OnDestroy"}));
}

// --- owner-bound timers, routines and tweens -------------------------------------------------------

class Owner : public engine::Component {
 public:
  int fired = 0;
  int ticks = 0;
  // Never finishes by itself: each resume adds one tick and waits for the next frame. It can end
  // only by being stopped from outside.
  engine::Routine Tick() {
    for (;;) {
      ++ticks;
      co_await engine::NextFrame{};
    }
  }
  using Component::After;
  using Component::StartRoutine;
};

TEST(ComponentServices, TimersFireOnTheEngineClockAndDieWithTheirComponent) {
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  auto& owner = node.AddComponent<Owner>();
  owner.After(0.5, [&] { ++owner.fired; });
  owner.After(2.0, [&] { ++owner.fired; });
  // 31 frames of 1/60 second make about 0.517 seconds, past the 0.5 timer but well short of the
  // 2.0 one. One has fired and one is pending.
  for (int i = 0; i < 31; ++i) scene.Step(kFrame);
  EXPECT_EQ(owner.fired, 1);
  EXPECT_EQ(scene.GetScheduler().PendingCount(), 1u);
  owner.Destroy();
  // The destruction takes effect at the end of this Step, and the remaining timer is dropped with
  // it instead of firing later.
  scene.Step(kFrame);
  EXPECT_EQ(scene.GetScheduler().PendingCount(), 0u);
}

TEST(ComponentServices, RoutinesStopWhenTheComponentIsDisabled) {
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  auto& owner = node.AddComponent<Owner>();
  const auto handle = owner.StartRoutine(owner.Tick());
  EXPECT_EQ(owner.ticks, 1);  // ran up to its first co_await
  scene.Step(kFrame);
  scene.Step(kFrame);
  // One tick came from starting the routine and one from each of the two frames.
  EXPECT_EQ(owner.ticks, 3);
  node.SetActive(false);
  EXPECT_FALSE(scene.GetRoutines().IsRunning(handle));
  scene.Step(kFrame);
  EXPECT_EQ(owner.ticks, 3);
  // An inactive component starts nothing.
  EXPECT_EQ(owner.StartRoutine(owner.Tick()), 0u);
}

TEST(ComponentServices, TweensOnANodeDieWithIt) {
  Scene scene;
  Node& node = scene.Root().AddChild("n");
  float value = 0;
  // The node is passed as the tween's owner. After one frame the tween is still running, so its
  // later disappearance comes from the node's destruction and not from reaching its end.
  scene.GetTweens().To<float>(&node, [&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 1.0);
  scene.Step(kFrame);
  EXPECT_EQ(scene.GetTweens().ActiveCount(), 1u);
  node.Destroy();
  scene.Step(kFrame);
  EXPECT_EQ(scene.GetTweens().ActiveCount(), 0u);
}

}  // namespace
