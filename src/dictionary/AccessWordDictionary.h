#pragma once
// Reloads the found bonus words from the store each time it is enabled (it sits on the play
// screen), so the dictionary's list follows the store, which is cleared between levels and on a
// language change.

#include "engine/Component.h"

namespace Quillet {

class AccessWordDictionary : public engine::Component {
 protected:
  void OnEnable() override;
};

}  // namespace Quillet
