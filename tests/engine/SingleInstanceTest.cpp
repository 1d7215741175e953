/*
 * Checks when a component deriving from SingleInstance can be found through its class's static
 * Instance. The pointer is set on waking, taken over by a later instance and cleared when the
 * current holder goes. It outlives any one scene, so the tests depend on scene teardown leaving it
 * null for the next one.
 */
#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/SingleInstance.h"

namespace {

using engine::Scene;

// Passing itself as the template argument gives this class an Instance slot of its own.
class Manager : public engine::SingleInstance<Manager> {
 public:
  bool awoke = false;

 protected:
  // Overriding Awake does not lose the registration.
  void Awake() override { awoke = true; }
};

class OtherManager : public engine::SingleInstance<OtherManager> {};

constexpr double kFrame = 1.0 / 60.0;

TEST(SingleInstance, StoresItselfWhenItWakes) {
  Scene scene;
  engine::Node& node = scene.Root().AddChild("managers");
  // Deactivated before the component is added, which holds back Awake until SetActive(true).
  node.SetActive(false);
  Manager& manager = node.AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), nullptr);  // not awake yet
  node.SetActive(true);
  EXPECT_EQ(Manager::Instance(), &manager);
  EXPECT_TRUE(manager.awoke);
  EXPECT_EQ(OtherManager::Instance(), nullptr);  // one slot per class
}

TEST(SingleInstance, ALaterInstanceReplacesTheEarlierOne) {
  Scene scene;
  Manager& first = scene.Root().AddChild("a").AddComponent<Manager>();
  Manager& second = scene.Root().AddChild("b").AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), &second);
  // Destroying the replaced one leaves the newer instance in place.
  first.Destroy();
  // The destruction is given a frame before the check; clearing the slot unconditionally would
  // lose the second manager here.
  scene.Step(kFrame);
  EXPECT_EQ(Manager::Instance(), &second);
  second.GetNode().Destroy();
  scene.Step(kFrame);
  EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SingleInstance, ClearedWhenItsSceneGoes) {
  {
    // The inner scope destroys the scene, with the manager still in it, before the final check.
    Scene scene;
    scene.Root().AddChild("m").AddComponent<Manager>();
    ASSERT_NE(Manager::Instance(), nullptr);
  }
  EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
