#pragma once
// The update prompt ("UpdateDialog"): asked for by the home screen when it starts, it shows at most
// once a run and at most "update_times" times in all, and only while the configuration names this
// build's version code among the outdated ones. With "update_type" 2 it is forced: no close
// control, the back key does nothing, and it stays after the store page has opened.

#include "device/AnimatedPopupController.h"

namespace engine {
class Node;
}

namespace Quillet {

class UpdateDialogController final : public AnimatedPopupController {
 public:
  static constexpr int kVersionCode = 87;
  static constexpr std::string_view kRemindTimesKey = "updateremindtimes";

  engine::Node* titleText = nullptr;
  engine::Node* contentText = nullptr;
  engine::Node* buttonText = nullptr;
  engine::Node* closeObj = nullptr;
  // Switched on while a forced prompt shows; it keeps the back key locked (set by the scene).
  engine::Node* backKeyLock = nullptr;
  bool firstflag = true;

  // Shows the prompt if it is due (see the class comment) and counts it; false when not.
  bool IsShowUpdateDialog();
  void OnUpdateBtnClick();
  bool Forced() const;

  static UpdateDialogController& Build(engine::Node& parent);

 protected:
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool textsSet_ = false;
};

}  // namespace Quillet
