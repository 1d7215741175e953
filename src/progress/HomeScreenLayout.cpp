/*
 * Builds the node tree of the home screen in code and hands its parts to the components that run
 * it. Build goes from the background down to the gift, placing the main blocks with AtHeight, and
 * then passes the nodes by pointer to HomeGiftButton, HomeProgressView, HomeViewManager and
 * HomeViewController. Chapter texts, the bar and the chapter picture are made empty here, as
 * HomeProgressView fills them in.
 */
#include "progress/HomeScreenLayout.h"

#include "audio/AFXButton.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "progress/BrilliancePointText.h"
#include "progress/HomeViewController.h"
#include "progress/HomeGiftButton.h"
#include "progress/HomeProgressView.h"
#include "progress/HomeViewManager.h"
#include "progress/StarBtn.h"
#include "uikit/AspectRatioFillView.h"
#include "uikit/GUIAlphaSeqenceAnimation.h"
#include "uikit/GUIObjectScaleSequenceAnimation.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScreenViewFader.h"
#include "uikit/ShellLinks.h"

namespace Quillet {
namespace {

// Heights on the design canvas, from its middle.
constexpr float kLogoY = 560.0f;
// At the design height the 300-high logo ends at 410 and this 110-high plate begins at 385, which
// leaves a gap of 25.
constexpr float kBrillianceY = 330.0f;
// The 230-high plate spans 195 to -35. Its corner star reaches up to 235, still below the
// brilliance plate's lower edge at 275.
constexpr float kPlateY = 80.0f;
constexpr float kPlayY = -250.0f;
constexpr float kGiftY = -540.0f;

// The heights above are those of the 1920-high design canvas; a taller screen spreads them in
// proportion (its anchors keep their share of the height), so a long phone keeps no empty
// quarter under the gift.
void AtHeight(engine::Node& node, float y) {
  // For y = 330 the share is 0.671875. On a canvas 2400 high that is 412.5 above the middle
  // instead of 330, while the node keeps its own size.
  const float share = 0.5f + y / 1920.0f;
  engine::RectTransform& t = node.Transform();
  t.SetAnchors({0.5f, share}, {0.5f, share});
  // The anchor now carries the whole height; leaving the y the node was created with would count
  // it twice.
  t.anchoredPosition.y = 0.0f;
}

}  // namespace

HomeViewController& HomeScreenLayout::Build(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "HomeScreen", ScreenViewFader::kShownSortingOrder, 1.0f);

  engine::Node& background = LayoutKit::AddImage(root, "HomeBackground", "", {}, {});
  LayoutKit::Stretch(background);
  background.AddComponent<AspectRatioFillView>();

  // The title: the logo picture over a soft glow that breathes.
  engine::Node& glow = LayoutKit::AddImage(root, "HomeGlow", "ui/glow", {0, kLogoY}, {1000, 560},
                                           engine::Color{1.0f, 1.0f, 1.0f, 0.9f});
  LayoutKit::ImageOf(glow).raycastTarget = false;
  AtHeight(glow, kLogoY);
  auto& breathe = glow.AddComponent<GUIAlphaSeqenceAnimation>();
  breathe.PlayOnEnable = true;
  breathe.isLoop = true;
  // One breath takes 2.8 seconds and ends at 0.9, the alpha the glow is created with, so the loop
  // restarts without a jump.
  breathe.allSequence = {{0.45f, 1.4f}, {0.9f, 1.4f}};
  engine::Node& logo = LayoutKit::AddImage(root, "HomeLogo", "ui/logo", {0, kLogoY}, {960, 300});
  LayoutKit::ImageOf(logo).raycastTarget = false;
  AtHeight(logo, kLogoY);

  // The brilliance total under the title, on a plate so it reads on any sky.
  engine::Node& brilliance = LayoutKit::AddImage(root, "HomeBrilliance", "ui/notice", {0, kBrillianceY}, {380, 110});
  LayoutKit::ImageOf(brilliance).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(brilliance).raycastTarget = false;
  AtHeight(brilliance, kBrillianceY);
  LayoutKit::AddImage(brilliance, "HomeBrillianceStar", "ui/star", {-115, 2}, {84, 84});
  LayoutKit::AddLabel(brilliance, "BrillianceText", "", {40, 0}, {220, 90}, 60)
      .AddComponent<BrilliancePointText>();

  // The chapter plate: where the player stands in the current chapter; a tap opens the chapters.
  engine::Button& plate = LayoutKit::AddButton(root, "HomeChapterPlate", "ui/panel", {0, kPlateY}, {820, 230}, [] {
    ShellLinks::links().switchToSelectChapterScene();
  });
  engine::Node& plateNode = plate.GetNode();
  AtHeight(plateNode, kPlateY);
  LayoutKit::ImageOf(plateNode).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(plateNode).color = engine::Color{0.13f, 0.10f, 0.26f, 0.78f};
  AFXButton::Attach(plateNode);
  // Across the 820-wide plate the frame spans -375 to -205, the texts -130 to 310 and the arrow
  // 315 to 375, so both sides keep a margin of 35. A change to one width or centre has to respect
  // the others.
  engine::Node& frame = LayoutKit::AddImage(plateNode, "HomeChapterFrame", "ui/panel", {-HomeProgressView::kPictureX, 0}, {170, 170});
  LayoutKit::ImageOf(frame).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(frame).raycastTarget = false;
  engine::Node& picture = LayoutKit::AddImage(frame, "HomeChapterPicture", "", {}, {});
  LayoutKit::Stretch(picture);
  // The inset of 10 on each side leaves a 150 by 150 picture, with the frame's colour showing as a
  // border around it.
  picture.Transform().SetOffsetMin({10.0f, 10.0f});
  picture.Transform().SetOffsetMax({-10.0f, -10.0f});
  LayoutKit::ImageOf(picture).raycastTarget = false;
  engine::Node& chapterTitle = LayoutKit::AddLabel(plateNode, "HomeChapterTitle", "", {HomeProgressView::kTextX, 48},
                                                   {440, 80}, 58, engine::Color::White(), engine::TextAlignment::MiddleLeft);
  engine::Node& track = LayoutKit::AddImage(plateNode, "HomeChapterTrack", "ui/progress_track", {HomeProgressView::kTextX, -30},
                                            {440, 44});
  LayoutKit::ImageOf(track).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(track).raycastTarget = false;
  // The fill needs no size here: HomeProgressView::Refresh sets its anchors to the share done. It
  // must stay a child of the track, since that share is measured against its parent.
  engine::Node& fill = LayoutKit::AddImage(track, "HomeChapterFill", "ui/progress_fill", {}, {});
  LayoutKit::ImageOf(fill).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(fill).raycastTarget = false;
  // The count has the same centre and size as the track, so the two must be moved together.
  engine::Node& count = LayoutKit::Outline(
      LayoutKit::AddLabel(plateNode, "HomeChapterCount", "", {HomeProgressView::kTextX, -30}, {440, 44}, 34,
                          engine::Color::White(), engine::TextAlignment::MiddleLeft),
      LayoutKit::kOutlineInk, 3.0f);
  // The count sits inside the track, after a little margin.
  count.Transform().SetOffsetMin(count.Transform().OffsetMin() + engine::Vec2{18.0f, 0.0f});
  engine::Node& arrow = LayoutKit::AddLabel(plateNode, "HomeChapterArrow", "\u203A", {HomeProgressView::kArrowX, 4},
                                            {60, 120}, 96);

  // The star on the plate's corner pops in as home shows and shrinks away as it goes.
  engine::Node& star = LayoutKit::AddImage(plateNode, "HomeStar", "ui/star", {380, 100}, {110, 110});
  LayoutKit::ImageOf(star).raycastTarget = false;
  star.AddComponent<StarBtn>();
  // After the delay the star grows past its size to 1.2 and settles at 1, which takes 0.6 seconds
  // in all.
  auto& pop = star.AddComponent<GUIObjectScaleSequenceAnimation>();
  pop.startFromZero = true;
  pop.PlayOnEnable = true;
  pop.delay = 0.2f;
  pop.allSequence = {{{1.2f, 1.2f, 1.0f}, 0.25f}, {{1.0f, 1.0f, 1.0f}, 0.15f}};

  // No tap action is given here; the node goes to HomeViewManager as playBtn further down.
  engine::Button& play = LayoutKit::AddButton(root, "PlayButton", "ui/btn_green", {0, kPlayY}, {620, 190}, nullptr);
  LayoutKit::ImageOf(play.GetNode()).type = engine::ImageType::Sliced;
  AtHeight(play.GetNode(), kPlayY);
  AFXButton::Attach(play.GetNode(), UIAFX::play_click);
  engine::Node& caption = LayoutKit::Outline(LayoutKit::AddLabel(play.GetNode(), "PlayButtonText", "",
                                                                  {0, HomeProgressView::kCaptionCentred}, {560, 110}, 72),
                                              LayoutKit::InkForButton("ui/btn_green"));
  engine::Node& playLevel =
      LayoutKit::Outline(LayoutKit::AddLabel(play.GetNode(), "PlayButtonLevel", "", {0, -40}, {480, 56}, 40),
                         LayoutKit::InkForButton("ui/btn_green"), 3.0f);
  // Stays hidden until HomeProgressView::Refresh finds a first play.
  playLevel.SetActive(false);

  // The day's gift, within reach after its panel was closed.
  engine::Button& gift = LayoutKit::AddButton(root, "HomeGiftButton", "", {0, kGiftY}, {210, 210}, nullptr);
  // The button's own image is fully transparent and serves as a steady 210 by 210 tap area. The
  // visible box is a child that lets taps through, so its breathing and dimming do not change
  // where a tap counts.
  LayoutKit::ImageOf(gift.GetNode()).color = engine::Color{1, 1, 1, 0};
  AtHeight(gift.GetNode(), kGiftY);
  AFXButton::Attach(gift.GetNode());
  engine::Node& giftPicture = LayoutKit::AddImage(gift.GetNode(), "HomeGiftPicture", "ui/giftbox0", {0, 10}, {190, 190});
  LayoutKit::ImageOf(giftPicture).raycastTarget = false;
  auto& giftBreathe = giftPicture.AddComponent<GUIObjectScaleSequenceAnimation>();
  giftBreathe.PlayOnEnable = true;
  giftBreathe.isLoop = true;
  giftBreathe.allSequence = {{{1.06f, 1.06f, 1.0f}, 0.7f}, {{1.0f, 1.0f, 1.0f}, 0.7f}};
  engine::Node& badge = LayoutKit::AddImage(gift.GetNode(), "HomeGiftBadge", "ui/page_dot", {72, 74}, {54, 54},
                                            engine::Color{0.76f, 0.10f, 0.13f, 1.0f});
  LayoutKit::ImageOf(badge).raycastTarget = false;
  LayoutKit::Outline(LayoutKit::AddLabel(badge, "Mark", "!", {0, 2}, {40, 44}, 34), LayoutKit::kOutlineInk, 3.0f);
  // At the design height the notice's upper edge is at -642. The gift picture ends at -625, or
  // about -631 at its largest, so the two do not overlap. It hangs on the root and not on the
  // gift, since AtHeight takes shares of the full screen height.
  engine::Node& giftNotice = LayoutKit::AddImage(root, "HomeGiftNotice", "ui/notice", {0, kGiftY - 150}, {760, 96});
  LayoutKit::ImageOf(giftNotice).type = engine::ImageType::Sliced;
  LayoutKit::ImageOf(giftNotice).raycastTarget = false;
  AtHeight(giftNotice, kGiftY - 150);
  engine::Node& giftNoticeText = LayoutKit::Outline(LayoutKit::AddLabel(giftNotice, "Text", "", {}, {700, 76}, 40),
                                                    LayoutKit::kOutlineInk, 3.0f);
  giftNotice.SetActive(false);
  // This has to sit on the button's own node, where Awake looks for the Button; elsewhere the tap
  // would do nothing.
  auto& giftButton = gift.GetNode().AddComponent<HomeGiftButton>();
  giftButton.picture = &giftPicture;
  giftButton.badge = &badge;
  giftButton.notice = &giftNotice;
  giftButton.noticeText = &giftNoticeText;

  // The view keeps these as raw pointers into the tree under root, so a node removed from that
  // tree must also be cleared here.
  auto& progress = root.AddComponent<HomeProgressView>();
  progress.chapterTitle = &chapterTitle;
  progress.chapterCount = &count;
  progress.chapterBar = &fill;
  progress.chapterPicture = &picture;
  progress.chapterFrame = &frame;
  progress.chapterArrow = &arrow;
  progress.playLevel = &playLevel;
  progress.playCaption = &caption;

  auto& manager = root.AddComponent<HomeViewManager>();
  manager.playBtn = &play.GetNode();
  // The caption is shared: HomeProgressView changes only its height and leaves its text alone.
  manager.LevelText = &caption;

  auto& controller = root.AddComponent<HomeViewController>();
  controller.view.Bind(root);
  controller.bgimg = &background;
  // Both of these nodes carry an animation that plays when they are enabled.
  controller.waitForPresentObjects = {&glow, &star};
  return controller;
}

}  // namespace Quillet
