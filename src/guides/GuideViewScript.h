#pragma once
// On every guide view: announces the guide by its type while it is up, and keeps the top popup
// hidden (no touches) meanwhile.

#include <string>

#include "engine/Component.h"

namespace Quillet {

class GuideViewScript final : public engine::Component {
 public:
  GuideViewScript() = default;
  explicit GuideViewScript(std::string type) : guideViewType(std::move(type)) {}

  std::string guideViewType;
  bool HidePopViewOnEnable = true;
  bool ShowPopViewOnDisable = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Quillet
