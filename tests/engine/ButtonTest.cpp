/*
 * Checks that a press and release over a button raises onClick once, and that neither a tap nor a
 * direct Click gets through while the button is not interactable.
 */
#include "engine/Button.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct ButtonWorld {
  engine::Scene scene;
  // Initialised from scene, so scene must stay declared above it.
  engine::Node& node = scene.Root().AddChild("Button");
  engine::Button* button = nullptr;
  int clicks = 0;
  // Declared after scene, so the subscription is released before the button it listens to is
  // destroyed.
  engine::Subscription counting;

  ButtonWorld() {
    node.Transform().sizeDelta = {200, 200};  // centred on the canvas
    node.AddImage();
    button = &node.AddComponent<engine::Button>();
    counting = button->onClick.Scoped([this] { ++clicks; });
  }
  void Tap() {
    // Press and release each get their own Step, since input is seen per frame.
    scene.GetInput().SetPointer(true, {540, 960});
    scene.Step(kFrame);
    scene.GetInput().SetPointer(false, {540, 960});
    scene.Step(kFrame);
  }
};

TEST(Button, ATapClicksOnlyWhileInteractable) {
  ButtonWorld world;
  EXPECT_TRUE(world.node.IsInterfaceElement());
  world.Tap();
  EXPECT_EQ(world.clicks, 1);
  world.button->interactable = false;
  world.Tap();
  world.button->Click();
  EXPECT_EQ(world.clicks, 1);
  world.button->interactable = true;
  // An inactive node blocks Click even though interactable is true again.
  world.node.SetActive(false);
  world.button->Click();
  EXPECT_EQ(world.clicks, 1);
}

}  // namespace
