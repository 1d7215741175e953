/*
 * Checks that SafeSetActive changes a node only when its own active flag differs from the wanted
 * one, so repeated calls cause no extra enable or disable callbacks. EnableCounter, placed on the
 * node, counts those callbacks.
 */
#include "uikit/SafeSetActive.h"

#include <gtest/gtest.h>

#include "engine/Component.h"
#include "engine/Scene.h"

namespace Quillet {
namespace {

struct EnableCounter : engine::Component {
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

TEST(SafeSetActive, ChangesOnlyWhenTheOwnFlagDiffers) {
  engine::Scene scene;
  engine::Node& view = scene.Root().AddChild("View");
  EnableCounter& counter = view.AddComponent<EnableCounter>();
  // Adding the component to an active node already enabled it once; later counts build on this.
  ASSERT_EQ(counter.enables, 1);
  SafeSetActive(view, true);
  EXPECT_EQ(counter.enables, 1);
  SafeSetActive(view, false);
  SafeSetActive(view, false);
  EXPECT_FALSE(view.ActiveSelf());
  EXPECT_EQ(counter.disables, 1);
  SafeSetActive(&view, true);
  EXPECT_EQ(counter.enables, 2);
  SafeSetActive(static_cast<engine::Node*>(nullptr), true);  // ignored

  // Under an inactive parent the own flag still decides.
  engine::Node& parent = scene.Root().AddChild("Parent");
  engine::Node& child = parent.AddChild("Child");
  parent.SetActive(false);
  // The child's own flag is already true although its parent hides it.
  SafeSetActive(child, true);
  EXPECT_TRUE(child.ActiveSelf());
  SafeSetActive(child, false);
  EXPECT_FALSE(child.ActiveSelf());
}

}  // namespace
}  // namespace Quillet
