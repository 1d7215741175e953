#include "progress/HomeScreenLayout.h"

#include "audio/AFXButton.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "progress/BrilliancePointText.h"
#include "progress/HomeViewController.h"
#include "progress/HomeViewManager.h"
#include "progress/StarBtn.h"
#include "uikit/AspectRatioFillView.h"
#include "uikit/GUIAlphaSeqenceAnimation.h"
#include "uikit/GUIObjectScaleSequenceAnimation.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

HomeViewController& HomeScreenLayout::Build(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "HomeScreen", ScreenViewFader::kShownSortingOrder, 1.0f);

  engine::Node& background = LayoutKit::AddImage(root, "HomeBackground", "", {}, {});
  LayoutKit::Stretch(background);
  background.AddComponent<AspectRatioFillView>();

  engine::Node& glow = LayoutKit::AddImage(root, "HomeGlow", "ui/glow", {0, 470}, {900, 560},
                                           engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
  auto& breathe = glow.AddComponent<GUIAlphaSeqenceAnimation>();
  breathe.PlayOnEnable = true;
  breathe.isLoop = true;
  breathe.allSequence = {{0.45f, 1.4f}, {0.9f, 1.4f}};

  engine::Node& title = LayoutKit::AddLabel(root, "HomeTitle", "Verbosa", {0, 470}, {900, 220}, 150,
                                            engine::Color{0.20f, 0.12f, 0.38f, 1.0f});
  LayoutKit::TextOf(title).bestFit = false;

  engine::Node& star = LayoutKit::AddButton(root, "StarButton", "ui/star", {330, 640}, {150, 150}, [] {
                          ShellLinks::links().switchToSelectChapterScene();
                        }).GetNode();
  star.AddComponent<AFXButton>();
  star.AddComponent<StarBtn>();
  auto& pop = star.AddComponent<GUIObjectScaleSequenceAnimation>();
  pop.startFromZero = true;
  pop.PlayOnEnable = true;
  pop.delay = 0.2f;
  pop.allSequence = {{{1.2f, 1.2f, 1.0f}, 0.25f}, {{1.0f, 1.0f, 1.0f}, 0.15f}};

  // The brilliance total under the title.
  engine::Node& brilliance = root.AddChild("HomeBrilliance");
  brilliance.Transform().anchoredPosition = {0, 190};
  brilliance.Transform().sizeDelta = {420, 110};
  LayoutKit::AddImage(brilliance, "HomeBrillianceStar", "ui/star", {-120, 0}, {96, 96});
  LayoutKit::AddLabel(brilliance, "BrillianceText", "", {50, 0}, {240, 100}, 70,
                      engine::Color{0.20f, 0.12f, 0.38f, 1.0f})
      .AddComponent<BrilliancePointText>();

  engine::Button& play = LayoutKit::AddButton(root, "PlayButton", "ui/btn_green", {0, -380}, {620, 190}, nullptr);
  LayoutKit::ImageOf(play.GetNode()).type = engine::ImageType::Sliced;
  AFXButton::Attach(play.GetNode(), UIAFX::play_click);
  engine::Node& caption =
      LayoutKit::Outline(LayoutKit::AddLabel(play.GetNode(), "PlayButtonText", "", {0, 6}, {560, 140}, 72),
                         LayoutKit::InkForButton("ui/btn_green"));

  auto& manager = root.AddComponent<HomeViewManager>();
  manager.playBtn = &play.GetNode();
  manager.LevelText = &caption;

  auto& controller = root.AddComponent<HomeViewController>();
  controller.view.Bind(root);
  controller.bgimg = &background;
  controller.waitForPresentObjects = {&glow, &star};
  return controller;
}

}  // namespace Quillet
