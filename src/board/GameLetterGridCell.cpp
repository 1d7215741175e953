/*
 * Builds the node tree of one board cell and drives it through its life on a board: set up empty,
 * grown into view, marked, filled with its letter, then dropped and faded out. A cell can come
 * back from a pool, so Reset must clear leftover tweens and SetViewToOrigin must clear the old
 * letter and flags before ViewWillAppear. The isReveal flag decides the fill colour and makes a
 * second fill do nothing. A separate flag, starDurateAnimation, tells the fill step to leave a
 * flying star alone.
 */
#include "board/GameLetterGridCell.h"

#include <algorithm>
#include <array>

#include "audio/CoinSoundControl.h"
#include "board/BoardLinks.h"
#include "board/CellShakeAnimation.h"
#include "board/LetterGridLayout.h"
#include "content/BackgroundControl.h"
#include "content/ColorConfig.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "state/GameConfig.h"
#include "uikit/GUIBezierPathTool.h"

namespace Quillet {

namespace {

constexpr float kSide = GameLetterGridCell::kTemplateSide;
constexpr double kAppearDuration = 0.25;
constexpr float kAppearMaxDelay = 0.3f;
constexpr double kDisappearDuration = 0.3;
constexpr float kDisappearDrop = 200.0f;
constexpr float kAttentionScale = 1.35f;
constexpr float kSparkleSide = 150.0f;
constexpr float kPopScale = 1.22f;
constexpr double kPopUp = 0.08;
constexpr double kPopDown = 0.14;
constexpr double kSparkleDuration = 0.4;
constexpr engine::Color kShadow{0.10f, 0.12f, 0.30f, 0.30f};

// The parts are made by the template, so these only find them (and would add an empty one to a
// damaged copy rather than crash).
engine::Image& ImageOf(engine::Node* node) { return node->AddImage(); }
engine::Text& TextOf(engine::Node* node) { return node->AddText(); }

// Makes a node follow its parent's size. With the anchors on opposite corners, sizeDelta is added
// to the parent's size, so a bleed of 4 gives 8 more in width and height, 4 past each edge.
void Stretch(engine::Node& node, float bleed = 0.0f) {
  auto& t = node.Transform();
  t.SetAnchors({0, 0}, {1, 1});
  t.pivot = {0.5f, 0.5f};
  t.anchoredPosition = {0, 0};
  t.sizeDelta = {2.0f * bleed, 2.0f * bleed};
}

}  // namespace

// View holds the parts that scale and drop together. Star and Sparkle hang from the root instead,
// so the view's scale, which starts at zero, does not shrink them. The names given here are the
// paths Awake looks up, so a rename must be made in both places.
void GameLetterGridCell::BuildPrefab(engine::Node& root) {
  auto& t = root.Transform();
  // Anchor and pivot both sit in the top left corner, so a cell's position is the offset of its
  // own top left corner from its parent's.
  t.SetAnchors({0, 1}, {0, 1});
  t.pivot = {0, 1};
  t.sizeDelta = {kSide, kSide};

  engine::Node& view = root.AddChild("View");
  Stretch(view);

  // A soft dark rim under the cell keeps an empty (pale) cell apart from pale skies and clouds.
  engine::Node& shadow = view.AddChild("Shadow");
  Stretch(shadow, 4.0f);
  // With a bleed of 4 and a shift of 7 down, the rim shows 11 below the cell and stays 3 inside
  // its top edge.
  shadow.Transform().anchoredPosition = {0, -7};
  engine::Image& shadowImage = shadow.AddImage();
  shadowImage.sprite = "ui/cell";
  shadowImage.color = kShadow;
  shadowImage.raycastTarget = false;

  engine::Node& frame = view.AddChild("TipsFrame");
  Stretch(frame, 6.0f);
  engine::Image& frameImage = frame.AddImage();
  frameImage.sprite = "ui/cell_frame";
  frameImage.raycastTarget = false;
  frame.SetActive(false);

  engine::Node& grid = view.AddChild("Grid");
  Stretch(grid);
  engine::Image& gridImage = grid.AddImage();
  gridImage.sprite = "ui/cell";

  engine::Node& letter = view.AddChild("Letter");
  Stretch(letter);
  engine::Text& text = letter.AddText();
  text.fontSize = 110;
  text.color = engine::Color::White();
  letter.SetActive(false);

  engine::Node& shake = view.AddChild("Shake");
  // The shake moves the whole view. The node stays inactive until shakeAnimation switches it on.
  shake.AddComponent<CellShakeAnimation>().target = &view;
  shake.SetActive(false);

  engine::Node& star = root.AddChild("Star");
  auto& st = star.Transform();
  st.SetAnchors({1, 1}, {1, 1});
  st.pivot = {0.5f, 0.5f};
  st.anchoredPosition = {-30.0f, -30.0f};
  st.sizeDelta = {56.0f, 56.0f};
  engine::Image& starImage = star.AddImage();
  starImage.sprite = "ui/cell_star";
  starImage.raycastTarget = false;
  star.SetActive(false);

  engine::Node& sparkle = root.AddChild("Sparkle");
  auto& sp = sparkle.Transform();
  sp.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  sp.pivot = {0.5f, 0.5f};
  sp.sizeDelta = {kSparkleSide, kSparkleSide};
  engine::Image& sparkleImage = sparkle.AddImage();
  sparkleImage.sprite = "ui/sparkle";
  sparkleImage.raycastTarget = false;
  engine::Canvas& sparkleCanvas = sparkle.AddCanvas();
  sparkleCanvas.overrideSorting = true;
  sparkleCanvas.sortingOrder = kStarLayer;  // over the neighbouring cells
  sparkleCanvas.raycasterEnabled = false;
  sparkle.SetActive(false);

  // An empty cell has no word to explain, so taps stay off until SetViewToFillLetter.
  root.AddComponent<engine::Button>().interactable = false;
  root.AddComponent<GameLetterGridCell>();
}

void GameLetterGridCell::RegisterPrefab(engine::Prefabs& prefabs) {
  // A repeated call keeps the template already registered.
  if (!prefabs.Has(kPrefabPath)) prefabs.Register(std::string(kPrefabPath), &BuildPrefab);
}

void GameLetterGridCell::Awake() {
  engine::Node& root = GetNode();
  viewCanvas = &root;
  viewRect = root.Find("View");
  GridImage = root.Find("View/Grid");
  TipsFrameImage = root.Find("View/TipsFrame");
  LetterText = root.Find("View/Letter");
  shakeAnimationObject = root.Find("View/Shake");
  StarBonusImage = root.Find("Star");
  sparkleImage_ = root.Find("Sparkle");
  // The resting place is taken before any flight moves the star; Reset and the end of AnimateStar
  // put it back here.
  if (StarBonusImage != nullptr) starRest_ = StarBonusImage->Transform().anchoredPosition;
  btn = root.GetComponent<engine::Button>();
  if (btn == nullptr) btn = &root.AddComponent<engine::Button>();
  click_ = btn->onClick.Scoped([this] {
    LetterGridLayout* board = LetterGridLayout::Instance();
    if (board == nullptr) return;
    // The board gathers the words that cross this cell. An empty list opens nothing.
    const std::vector<std::string> words = board->ShowWordExplanationAcrossThisGrid(*this);
    if (!words.empty()) BoardLinks::links().showWordExplanation(words);
  });
}

void GameLetterGridCell::SetTappable(bool tappable) {
  if (btn != nullptr) btn->interactable = tappable;
}

void GameLetterGridCell::Start() {
  willDisappear_ = BoardLinks::Subscribe(&BoardLinks::viewWillDisappearEvent, [this] { ViewWillDisappear(); });
}

void GameLetterGridCell::OnDisable() {
  // Clearing the flag matters when the cell is switched off in mid-flight: left set, it would make
  // the next SetViewToFillLetter keep the star on show.
  if (shakeAnimationObject != nullptr) shakeAnimationObject->SetActive(false);
  starDurateAnimation = false;
}

// Undoes what animations leave behind: scale, drop, fade and star position. Letter, colours and
// flags are left to SetViewToOrigin. The tweens are killed first, because a live one would
// overwrite the restored values. The view is left at scale zero, invisible until ViewWillAppear
// grows it.
void GameLetterGridCell::Reset() {
  engine::TweenManager& tweens = GetScene().GetTweens();
  // A cell back from the pool may have been mid-animation on its last board.
  for (engine::Node* node : {viewCanvas, viewRect, StarBonusImage, sparkleImage_}) tweens.KillTarget(node);
  if (sparkleImage_ != nullptr) sparkleImage_->SetActive(false);
  viewRect->Transform().localScale = {0, 0};
  viewRect->Transform().anchoredPosition = {0, 0};
  viewRect->Transform().localRotation = 0.0f;
  viewCanvas->SetAlpha(1.0f);
  StarBonusImage->Transform().anchoredPosition = starRest_;
  ImageOf(StarBonusImage).color.a = 1.0f;
}

void GameLetterGridCell::SetViewToOrigin(const std::string& letter, engine::Color fillColor, bool isBonus) {
  Letter = letter;
  filledColor = fillColor;
  isStarWord = isBonus;
  ImageOf(GridImage).color = originColor;
  TipsFrameImage->SetActive(false);
  ImageOf(StarBonusImage).color = engine::Color::White();
  StarBonusImage->SetActive(isBonus);
  engine::Text& text = TextOf(LetterText);
  text.text = letter;
  text.color = engine::Color::White();
  LetterText->SetActive(false);
  SetTappable(false);
  isReveal = false;
  isAboutToReveal = false;
  shakeAnimationObject->SetActive(false);
}

// Tints the cell white when useBlackColor() holds and black otherwise, with its opacity taken from
// grid_alpha.
void GameLetterGridCell::EmptyBackground() {
  engine::Color color = BackgroundControl::useBlackColor() ? engine::Color::White() : engine::Color::Black();
  color.a = GameConfig::grid_alpha;
  ImageOf(GridImage).color = color;
}

void GameLetterGridCell::ViewWillAppear() {
  if (isReveal) {
    ImageOf(GridImage).color = filledColor;
  } else {
    EmptyBackground();
    ImageOf(TipsFrameImage).color = ColorConfig::currentSeriesColor();
  }
  viewCanvas->SetAlpha(1.0f);
  viewRect->Transform().localScale = {0, 0};
  // The random delay makes the cells pop up unevenly. With at most 0.3 s of delay and 0.25 s of
  // growth, a cell is at full size within 0.55 s.
  const float delay = engine::Random::Global().Range(0.0f, kAppearMaxDelay);
  engine::TweenScale(*viewRect, 1.0f, kAppearDuration).SetDelay(delay);
}

void GameLetterGridCell::ViewWillDisappear() {
  SetTappable(false);
  engine::Node* view = viewRect;
  // The drop and the fade both last 0.3 s, so the view returns to its place when the cell has
  // faded out.
  engine::TweenAnchoredPosition(*view, {0, -kDisappearDrop}, kDisappearDuration).OnComplete([view] {
    view->Transform().anchoredPosition = {0, 0};
  });
  engine::TweenAlpha(*viewCanvas, 0.0f, kDisappearDuration);
  engine::TweenImageAlpha(*StarBonusImage, 0.0f, kDisappearDuration);
}

void GameLetterGridCell::SetViewToFillLetter() {
  // Crossing words share a cell, so a letter may land where one already shows; that second fill
  // changes nothing.
  if (isReveal) return;
  TipsFrameImage->SetActive(false);
  isReveal = true;
  isAboutToReveal = false;
  ImageOf(GridImage).color = filledColor;
  LetterText->SetActive(true);
  SetTappable(true);
  // A star in flight hides itself when it arrives. For it to survive the fill, AnimateStar has to
  // start before this runs.
  if (!starDurateAnimation) StarBonusImage->SetActive(false);
}

// Swells the view to 1.22 and back in 0.22 s while a sparkle grows, turns and fades over 0.4 s.
void GameLetterGridCell::PlayLandingPop() {
  engine::TweenManager& tweens = GetScene().GetTweens();
  auto pop = tweens.NewSequence(viewRect);
  pop.Append(engine::TweenScale(*viewRect, kPopScale, kPopUp));
  pop.Append(engine::TweenScale(*viewRect, 1.0f, kPopDown));
  if (sparkleImage_ == nullptr) return;
  engine::Node* sparkle = sparkleImage_;
  // Ends an earlier burst first, so that its tweens do not compete with the new ones for scale,
  // rotation and alpha.
  tweens.KillTarget(sparkle);
  sparkle->SetActive(true);
  sparkle->Transform().localScale = {0.3f, 0.3f};
  sparkle->Transform().localRotation = 0.0f;
  ImageOf(sparkle).color = engine::Color::White();
  engine::TweenScale(*sparkle, 1.3f, kSparkleDuration);
  engine::TweenRotation(*sparkle, 60.0f, kSparkleDuration);
  // InQuad keeps the sparkle bright at first: halfway, at 0.2 s, its alpha is still 0.75.
  engine::TweenImageAlpha(*sparkle, 0.0f, kSparkleDuration).SetEase(engine::Ease::InQuad).OnComplete([sparkle] {
    sparkle->SetActive(false);
  });
}

void GameLetterGridCell::SetViewToAttention() {
  // A filled cell pulses too, but gets no frame.
  if (!isReveal) TipsFrameImage->SetActive(true);
  auto sequence = GetScene().GetTweens().NewSequence(viewRect);
  sequence.Append(engine::TweenScale(*viewRect, kAttentionScale, 0.25));
  sequence.Append(engine::TweenScale(*viewRect, 1.0f, 0.15));
}

void GameLetterGridCell::SetStarLayer(int layer) {
  engine::Canvas& canvas = StarBonusImage->AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = layer;
}

void GameLetterGridCell::SetIsStarWord() {
  isStarWord = true;
  StarBonusImage->SetActive(true);
  SetStarLayer(kStarLayer);
}

void GameLetterGridCell::shakeAnimation() {
  // Switching off first makes the second call a real activation even when a shake is still
  // running.
  shakeAnimationObject->SetActive(false);
  shakeAnimationObject->SetActive(true);
}

void GameLetterGridCell::SetViewForGuideAppear() {
  if (isReveal) {
    ImageOf(GridImage).color = filledColor;
  } else {
    engine::Color color = engine::Color::White();
    color.a = GameConfig::grid_alpha;
    ImageOf(GridImage).color = color;
  }
  // The star's canvas has its own sorting order and does not follow the cell's, so a visible star
  // is raised separately.
  if (StarBonusImage->ActiveSelf()) SetStarLayer(kGuideStarLayer);
  engine::Canvas& canvas = GetNode().AddCanvas();
  canvas.overrideSorting = true;
  canvas.sortingOrder = kGuideCellLayer;
}

void GameLetterGridCell::SetViewForGuideDismiss() {
  if (isReveal) ImageOf(GridImage).color = filledColor;
  else EmptyBackground();
  if (StarBonusImage->ActiveSelf()) SetStarLayer(kStarRestLayer);
  // Without its own canvas the cell sorts with the rest of the board again.
  GetNode().RemoveCanvas();
}

// Flies the star along a smoothed path to the coin target, then hides it and puts it back at rest
// for later use.
void GameLetterGridCell::AnimateStar(double delay, engine::Node* coinTarget) {
  starDurateAnimation = true;
  StarBonusImage->SetActive(true);
  if (coinTarget == nullptr) {
    // Nowhere to fly: the star is simply collected.
    StarBonusImage->SetActive(false);
    starDurateAnimation = false;
    return;
  }
  const engine::Vec2 from = StarBonusImage->WorldPosition();
  const engine::Vec2 to = coinTarget->WorldPosition();
  const float x0 = from.x, y0 = from.y, z0 = StarBonusImage->Transform().localZ;
  const float xt = to.x, yt = to.y, zt = coinTarget->Transform().localZ;
  // Lies 0.3 left of whichever end is further left, so the path swings out to that side: from x 2
  // to x 0 it passes through -0.3.
  const float f = std::min(x0, xt) - 0.3f;
  const float mx = x0 + (xt - x0) * 0.5f;
  const float my = y0 + (yt - y0) * 0.5f;
  const float ym = std::min(y0, yt);
  const std::array<Vector3, 5> points{
      Vector3{x0, y0, z0},
      Vector3{f, y0 + (my - y0) * 0.5f, z0},
      Vector3{f, my, z0},
      Vector3{f + (mx - f) * 0.35f, ym + (my - ym) * 0.35f, z0 + (zt - z0) * 0.175f},
      Vector3{xt, yt, zt},
  };
  const std::vector<Vector3> path = GUIBezierPathTool::bezierPathForPoints(points, 5);

  engine::Node* star = StarBonusImage;
  engine::TweenManager& tweens = GetScene().GetTweens();
  tweens.KillTarget(star);
  ImageOf(star).color.a = 1.0f;
  // Equal time for each path point, so the whole flight lasts animateDuration however many points
  // the smoothing returns.
  const double step = animateDuration / static_cast<double>(path.size());
  auto sequence = tweens.NewSequence(star);
  for (const Vector3& point : path) sequence.Append(engine::TweenPosition(*star, point.xy(), step));
  sequence.SetDelay(delay);
  sequence.OnComplete([this, star] {
    star->Transform().anchoredPosition = starRest_;
    ImageOf(star).color.a = 1.0f;
    star->SetActive(false);
    starDurateAnimation = false;
    if (CoinSoundControl* coins = CoinSoundControl::Instance()) coins->PlayCoinArrival();
  });
  // Fades to 0.3 over the last tenth of the flight: the wait is the delay plus nine tenths of it,
  // so fade and flight end together.
  engine::TweenImageAlpha(*star, 0.3f, animateDuration * 0.1).SetDelay(delay + animateDuration * 0.9);
}

void GameLetterGridCell::PlayHintAnimation() {
  if (LetterGridLayout* board = LetterGridLayout::Instance()) board->HintOnCell(*viewRect);
}

bool GameLetterGridCell::IsShowingFrame() const { return TipsFrameImage != nullptr && TipsFrameImage->ActiveSelf(); }

}  // namespace Quillet
