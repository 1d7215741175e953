#pragma once
// The settings popup ("SettingsPanel"): opened by the gear on the home, play and selection
// screens, it stacks itself on the interface controller and pops in over a dimming shade; its
// close button and the back key close it.
//
// Rows below the three switches are a list: a later row (another part's option) is added with
// AddRow, which places it under the others and lengthens the panel.

#include <string>
#include <string_view>

#include "device/AnimatedPopupController.h"

namespace engine {
class Node;
}

namespace Quillet {

class SettingView;

class SettingViewController final : public AnimatedPopupController {
 public:
  static constexpr float kRowPitch = 150.0f;
  static constexpr std::string_view kPrivacyOptionsText = "Privacy options";

  static SettingViewController* Instance() { return instance_; }

  SettingView* view = nullptr;
  engine::Node* rows = nullptr;  // the list of rows in the panel

  // The popup under `parent`, inactive until the gear opens it.
  static SettingViewController& Build(engine::Node& parent);
  // A new, empty row at the end of the list (760 x 130 units, its middle at its origin).
  engine::Node& AddRow(const std::string& name);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void LayoutRows();
  void SetTexts();

  static inline SettingViewController* instance_ = nullptr;
};

}  // namespace Quillet
