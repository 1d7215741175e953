#include "shell/PlayScreenLayout.h"

#include "audio/AFXButton.h"
#include "board/FlyWordController.h"
#include "board/LetterGridLayout.h"
#include "board/MatchedWordHandler.h"
#include "dictionary/AccessWordDictionary.h"
#include "engine/Node.h"
#include "input/WordInputLayout.h"
#include "progress/FlyBonusWordController.h"
#include "progress/GameNofitication.h"
#include "shell/PlayGameView.h"
#include "shell/PlayGameViewController.h"
#include "shell/UIViewController.h"
#include "uikit/ExpandView.h"
#include "uikit/LayoutKit.h"
#include "uikit/ScreenViewFader.h"

namespace Quillet {

namespace {
constexpr engine::Color kCaptionPlate{0.08f, 0.07f, 0.16f, 0.72f};
}  // namespace

PlayGameViewController& PlayScreenLayout::Build(engine::Node& parent) {
  engine::Node& root = LayoutKit::AddScreenRoot(parent, "PlayScreen", ScreenViewFader::kHiddenSortingOrder, 0.0f);
  root.SetTag("PlayView");
  root.SetActive(false);
  root.AddComponent<MatchedWordHandler>();
  // The found bonus words follow the store each time the screen opens (it clears them between
  // levels).
  root.AddComponent<AccessWordDictionary>();

  engine::Node& coinPlace = root.AddChild("CoinGenerationPlace");
  coinPlace.SetTag("CoinGenerationPlace");
  coinPlace.Transform().sizeDelta = {10, 10};

  // The board between the top margin and the wheel area; the split is redone at each appearance.
  engine::Node& board = root.AddChild("BoardArea");
  board.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  ExpandView::SetRect(board.Transform(), 0.0f, PlayGameView::kTopMargin, 0.0f, PlayGameView::kWheelAreaHeight);
  auto& grid = board.AddComponent<LetterGridLayout>();
  // The board mirrors its own columns for right-to-left languages, and the wheel's letters keep
  // the order the level gives them: neither is turned around again by the screen's direction.
  board.SetLayoutDirection(engine::LayoutDirection::LeftToRight);

  engine::Node& wheel = root.AddChild("WheelArea");
  wheel.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
  wheel.Transform().pivot = {0.5f, 0.0f};
  wheel.Transform().sizeDelta = {0.0f, PlayGameView::kWheelAreaHeight};
  wheel.SetLayoutDirection(engine::LayoutDirection::LeftToRight);
  WordInputLayout::Build(wheel);
  // Found words fly to the board from the spelled-word bubble, which sits near the wheel area's top.
  engine::Node& flight = wheel.AddChild("FlyWord");
  flight.Transform().anchoredPosition = {0.0f, WordInputLayout::kTraySize * 0.5f + WordInputLayout::kBubbleHeight * 0.5f + 20.0f};
  flight.AddComponent<FlyWordController>();
  // A new bonus word flies from the same place to the bonus button.
  FlyBonusWordController::Build(wheel).Transform().anchoredPosition = flight.Transform().anchoredPosition;

  // The caption sits on a dark pill like the coin counter's, so it reads over pale skies too.
  engine::Node& plate = root.AddChild("LevelTextPlate");
  // 284 wide: on the narrowest canvas the coin counter's coin comes within 11 units of it.
  LayoutKit::Anchor(plate, {0.5f, 1.0f}, {0.0f, -72.0f}, {284, 84});
  engine::Image& plateImage = plate.AddImage();
  plateImage.color = kCaptionPlate;
  plateImage.cornerRadius = 42.0f;
  plateImage.raycastTarget = false;
  engine::Node& caption = LayoutKit::AddLabel(root, "LevelText", "", {}, {260, 100}, 58);
  LayoutKit::Anchor(caption, {0.5f, 1.0f}, {0.0f, -72.0f}, {256, 84});
  LayoutKit::TextOf(caption).bestFit = true;

  GameNofitication::Build(root);

  auto& view = root.AddComponent<PlayGameView>();
  engine::Button& chapter = LayoutKit::AddButton(root, "ChapterButton", "ui/btn_blue", {}, {}, [&view] { view.SelectChapter(); });
  LayoutKit::Anchor(chapter.GetNode(), {0.0f, 1.0f}, {215.0f, -75.0f}, {130, 110});
  LayoutKit::ImageOf(chapter.GetNode()).type = engine::ImageType::Sliced;
  LayoutKit::AddImage(chapter.GetNode(), "ChapterIcon", "ui/star", {0, 4}, {70, 70});

  // The dictionary page of the level, under the gear.
  // Like the bar's buttons it waits while a guide holds the interface.
  engine::Button& dictionary = LayoutKit::AddButton(root, "DictionaryButton", "ui/btn_dictionary", {}, {}, [] {
    const UIViewController* ui = UIViewController::Instance();
    if (ui != nullptr && !ui->buttonCanResponse) return;
    if (auto* controller = PlayGameViewController::Instance()) controller->OnDictionaryBtnTap();
  });
  LayoutKit::Anchor(dictionary.GetNode(), {1.0f, 1.0f}, {-85.0f, -235.0f}, {140, 147});
  dictionary.GetNode().AddComponent<AFXButton>();

  // The board's cells keep clear of the buttons beside it (the bar's are added once it is built),
  // further from the bar's so it reads as a bar of its own.
  grid.keepClearOf = {{&dictionary.GetNode(), {}},
                      {&chapter.GetNode(), {}, PlayGameView::kBarButtonGap},
                      {&plate, {}, PlayGameView::kBarButtonGap}};

  view.letterView = &grid;
  view.LevelText = &caption;
  view.letterTrayRect = &wheel;
  view.gridLayoutRect = &board;

  auto& controller = root.AddComponent<PlayGameViewController>();
  controller.view.Bind(root);
  return controller;
}

}  // namespace Quillet
