#pragma once
// One word of the bonus word list popup.

#include <string>

#include "engine/Component.h"

namespace engine {
class Prefabs;
}

namespace Quillet {

class BonusDictionaryViewController;

class BonusDictionaryItem final : public engine::Component {
 public:
  static constexpr std::string_view kPrefab = "BonusDictionary/Prefabs/BonusDictionaryItem";

  engine::Node* WordText = nullptr;  // the label ("Word" child)
  std::string Word;
  BonusDictionaryViewController* vc = nullptr;

  void SetWord(const std::string& str);
  // Nothing to show yet beyond the word itself.
  void checkDetail() {}

  static void RegisterPrefab(engine::Prefabs& prefabs);

 protected:
  void Awake() override;
};

}  // namespace Quillet
