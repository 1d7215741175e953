/*
 * Builds the prefab of a word label that fills its node, with a component that finds the label and
 * sets its text.
 */
#include "progress/BonusDictionaryItem.h"

#include "engine/Node.h"
#include "engine/Prefabs.h"
#include "progress/LabelText.h"

namespace Quillet {

namespace {

void BuildItem(engine::Node& root) {
  root.Transform().sizeDelta = {300, 80};
  engine::Node& word = root.AddChild("Word");
  word.Transform().SetAnchors({0, 0}, {1, 1});
  engine::Text& text = word.AddText();
  text.fontSize = 48;
  text.bestFit = true;
  root.AddComponent<BonusDictionaryItem>();
}

}  // namespace

void BonusDictionaryItem::RegisterPrefab(engine::Prefabs& prefabs) {
  // The popup's Build calls this for every view it makes, so a repeated call must leave the
  // existing registration alone.
  if (!prefabs.Has(kPrefab)) prefabs.Register(std::string(kPrefab), BuildItem);
}

void BonusDictionaryItem::Awake() {
  if (WordText == nullptr) WordText = GetNode().FindByName("Word");
}

void BonusDictionaryItem::SetWord(const std::string& str) {
  Word = str;
  SetLabel(WordText, str);
}

}  // namespace Quillet
