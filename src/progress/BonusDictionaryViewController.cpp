/*
 * Builds the popup that lists the player's discovered bonus words and runs its opening and
 * closing. Build creates the node tree inactive and wires the controller's pointers; activating
 * the view then runs OnEnable, which fades in the shadow, creates the word items and pushes the
 * view on the presenting stack. CloseView plays the way out and deactivates the view when the
 * shadow has faded. OnDisable cleans up on both ways out, and closing_ tells it whether the stack
 * entry is already being dealt with.
 */
#include "progress/BonusDictionaryViewController.h"

#include "audio/AFXButton.h"
#include "dictionary/WordDictionary.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/NodeTweens.h"
#include "engine/Prefabs.h"
#include "input/OnEnableAnimation.h"
#include "progress/BonusDictionaryItem.h"
#include "progress/LabelText.h"
#include "state/GameData.h"
#include "uikit/SafeSetActive.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

engine::Node& BonusDictionaryViewController::Build(engine::Node& parent) {
  engine::Node& view = parent.AddChild("BonusDictionaryView");
  // Inactive until all pointers below are set, since OnEnable works with them.
  view.SetActive(false);
  view.Transform().SetAnchors({0, 0}, {1, 1});
  view.SetInterfaceElement(true);

  engine::Node& shadow = view.AddChild("Shadow");
  shadow.Transform().SetAnchors({0, 0}, {1, 1});
  // Fully transparent at first; OnEnable fades the alpha up from here.
  shadow.AddImage().color = engine::Color{0, 0, 0, 0};

  engine::Node& panel = view.AddChild("Panel");
  panel.Transform().sizeDelta = {960, kPanelHeight};
  engine::Image& frame = panel.AddImage();
  frame.sprite = "ui/popup";
  frame.type = engine::ImageType::Sliced;

  engine::Node& title = panel.AddChild("Title");
  title.Transform().SetAnchors({0, 1}, {1, 1});
  title.Transform().pivot = {0.5f, 1.0f};
  title.Transform().sizeDelta = {0, 140};
  engine::Text& titleText = title.AddText();
  // The texts are read while the view is built, so a language change afterwards does not reach an
  // existing view.
  titleText.text = GameData::language_bonus_words_title;
  titleText.fontSize = 64;

  engine::Node& content = panel.AddChild("Content");
  content.Transform().SetAnchors({0, 1}, {1, 1});
  content.Transform().pivot = {0.5f, 1.0f};
  // With anchors stretched across the panel, the width is relative: 960 - 120 = 840, centred.
  content.Transform().sizeDelta = {-120, 200};
  content.Transform().anchoredPosition = {0, -150};
  engine::Text& contentText = content.AddText();
  contentText.text = GameData::language_bonus_words_content;
  contentText.fontSize = 40;
  // The words sit in the lower part of the panel, three a row (the container lays them out).
  engine::Node& words = panel.AddChild("Words");
  words.Transform().SetAnchors({0, 0}, {1, 1});
  // The offsets leave 60 at each side and 160 below. The top edge sits 370 under the panel's, just
  // clear of the explanation, which ends at 150 + 200 = 350.
  words.Transform().SetOffsetMin({60, 160});
  words.Transform().SetOffsetMax({-60, -370});

  engine::Node& close = panel.AddChild("CloseButton");
  close.Transform().SetAnchors({1, 1}, {1, 1});
  close.Transform().sizeDelta = {110, 110};
  close.Transform().anchoredPosition = {-30, -30};
  close.AddImage().sprite = "ui/btn_close";
  engine::Button& closeButton = close.AddComponent<engine::Button>();
  AFXButton::Attach(close, UIAFX::close_click);

  engine::Node& show = view.AddChild("ShowAnimation");
  // Both animation nodes stay off until SwitchAnimations turns one of them on.
  show.SetActive(false);
  show.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Appear, &panel);
  engine::Node& hide = view.AddChild("HideAnimation");
  hide.SetActive(false);
  hide.AddComponent<OnEnableAnimation>(OnEnableAnimation::Kind::Disappear, &panel);

  BonusDictionaryItem::RegisterPrefab(engine::Prefabs::Shared());
  auto& controller = view.AddComponent<BonusDictionaryViewController>();
  controller.backgroundShadow = &shadow;
  controller.panel = &panel;
  controller.wordItemTransform = &words;
  controller.itemPrefab = std::string(BonusDictionaryItem::kPrefab);
  controller.showAnimationObj = &show;
  controller.hideAnimationObj = &hide;
  // The close button lives as long as the view; its subscription may too.
  closeButton.onClick.Subscribe([&controller] { controller.CloseView(); });
  return view;
}

void BonusDictionaryViewController::SwitchAnimations(engine::Node* play) {
  // Both go off before one goes on, so a node that was still active is enabled anew and its
  // animation starts again.
  SafeSetActive(showAnimationObj, false);
  SafeSetActive(hideAnimationObj, false);
  SafeSetActive(play, true);
}

void BonusDictionaryViewController::OnEnable() {
  closing_ = false;
  SwitchAnimations(showAnimationObj);
  if (backgroundShadow != nullptr) {
    // Ends a fade still running, so that two tweens do not pull at the same alpha.
    shadowFade_.Kill();
    shadowFade_ = engine::TweenImageAlpha(*backgroundShadow, kShadowAlpha, kShadowInSeconds);
  }
  // Clears items left from an earlier opening; the list is rebuilt from the dictionary every time.
  DestroyItems();
  const WordDictionary* dictionary = WordDictionary::Instance();
  if (dictionary != nullptr && wordItemTransform != nullptr) {
    const engine::Prefabs& prefabs = engine::Prefabs::Shared();
    // Three words a row, top down.
    const float width = wordItemTransform->Width();
    const float columnWidth = width / 3.0f;
    size_t index = 0;
    for (const std::string& word : dictionary->playerDiscoveredBonusWord) {
      engine::Node* item = prefabs.Instantiate(itemPrefab, *wordItemTransform);
      // Every word uses the same prefab, so the loop gives up at the first failure; the items made
      // so far stay.
      if (item == nullptr) break;
      item->Transform().localScale = {1, 1};
      item->Transform().SetAnchors({0, 1}, {0, 1});
      const float column = static_cast<float>(index % 3);
      const float row = static_cast<float>(index / 3);
      // Positions count from the container's top left corner. With a width of 840 the columns are
      // 280 wide, and index 4 is column 1, row 1: x = 280 * 1.5 = 420, y = -50 - 90 = -140.
      item->Transform().anchoredPosition = {columnWidth * (column + 0.5f), -50.0f - 90.0f * row};
      if (auto* component = item->GetComponent<BonusDictionaryItem>()) {
        component->vc = this;
        component->SetWord(word);
      }
      items_.push_back(item);
      ++index;
    }
  }
  // No word found yet: no empty half-screen of white below the explanation.
  if (panel != nullptr) panel->Transform().sizeDelta.y = items_.empty() ? kEmptyPanelHeight : kPanelHeight;
  // Each push needs one pop: CloseView does it, or OnDisable when the view goes off without
  // closing.
  ShellLinks::links().pushViewToPresendingStack(GetNode());
}

void BonusDictionaryViewController::CloseView() {
  // A second tap during the fade would otherwise restart the closing animation and the fade.
  if (closing_) return;
  closing_ = true;
  SwitchAnimations(hideAnimationObj);
  // Without a shadow there is no fade whose end could finish the closing, so it happens at once.
  if (backgroundShadow == nullptr) {
    ShellLinks::links().popPresendingViewMatchObject(GetNode());
    GetNode().SetActive(false);
    return;
  }
  shadowFade_.Kill();
  // The view stays active during the fade so that the closing animation can be seen. closing_ is
  // still true when the callback deactivates the view, which keeps OnDisable from popping the
  // stack a second time.
  shadowFade_ = engine::TweenImageAlpha(*backgroundShadow, 0.0f, kShadowOutSeconds).OnComplete([this] {
    ShellLinks::links().popPresendingViewMatchObject(GetNode());
    GetNode().SetActive(false);
  });
}

void BonusDictionaryViewController::OnDisable() {
  // Switched off without closing (the screen went away): off the stack too, without a second
  // close from there.
  if (!closing_) {
    closing_ = true;
    ShellLinks::links().popPresendingViewMatchObject(GetNode());
  }
  // Stops a fade cut short by the deactivation, whose callback would otherwise pop and deactivate
  // later, perhaps after the view was opened again.
  shadowFade_.Kill();
  SafeSetActive(showAnimationObj, false);
  SafeSetActive(hideAnimationObj, false);
  DestroyItems();
  closing_ = false;
}

void BonusDictionaryViewController::DestroyItems() {
  for (engine::Node* item : items_) item->Destroy();
  // The pointers are dropped together with the nodes, so a later call cannot destroy them twice.
  items_.clear();
}

}  // namespace Quillet
