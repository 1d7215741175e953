/*
 * Decides whether to offer an update and runs the dialog for it. IsShowUpdateDialog weighs the
 * configuration against a stored count of showings and activates the node, which leads to OnEnable
 * choosing between a dialog that can be closed and a forced one. The update button opens the store
 * page and closes only the first kind.
 */
#include "device/UpdateDialogController.h"

#include <algorithm>

#include "device/InviteToGooglePlay.h"
#include "device/PopupLayout.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/TextShaper.h"
#include "state/GUITypedStore.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/LayoutKit.h"
#include "uikit/SafeSetActive.h"

namespace Quillet {
namespace {

void SetShaped(engine::Node* node, const std::string& text) {
  engine::Text* label = node != nullptr ? node->GetText() : nullptr;
  if (label != nullptr) label->text = engine::ShapeRightToLeft(text);
}

}  // namespace

// Type 2 forces the update; without a configuration nothing is forced.
bool UpdateDialogController::Forced() const {
  const GameConfig* config = GameConfig::Instance();
  return config != nullptr && config->update_type == 2;
}

bool UpdateDialogController::IsShowUpdateDialog() {
  if (!firstflag) return false;
  // Cleared before the other checks, so a first call that finds no configuration uses up the
  // chance as well.
  firstflag = false;
  const GameConfig* config = GameConfig::Instance();
  if (config == nullptr) return false;
  const int shown = GUITypedStore::Store().GetInt(kRemindTimesKey, 0);
  const auto& versions = config->update_versions;
  // With update_times at 3 the dialog shows at stored counts 0, 1 and 2 and is refused at 3. A
  // type of 0 or less turns it off, and this build's version code must be in the list.
  if (config->update_type <= 0 || shown >= config->update_times ||
      std::find(versions.begin(), versions.end(), kVersionCode) == versions.end()) {
    return false;
  }
  GetNode().SetActive(true);
  // Counted when shown, whatever the player then presses, and saved at once so the count outlasts
  // this run.
  GUITypedStore::Store().SetInt(kRemindTimesKey, shown + 1);
  GUITypedStore::Store().Save();
  return true;
}

void UpdateDialogController::OnEnable() {
  // Close button and back key lock are opposites: a forced dialog hides the one and switches on
  // the other.
  const bool forced = Forced();
  SafeSetActive(closeObj, !forced);
  SafeSetActive(backKeyLock, forced);
  AnimatedPopupController::OnEnable();
}

void UpdateDialogController::OnDisable() {
  // Released whenever the dialog goes away, so the lock does not outlive it.
  SafeSetActive(backKeyLock, false);
  AnimatedPopupController::OnDisable();
}

void UpdateDialogController::Update() {
  // Set once, on the first update rather than in Build; later openings keep these texts.
  if (textsSet_) return;
  textsSet_ = true;
  SetShaped(titleText, GameData::language_update_title);
  SetShaped(contentText, GameData::language_update_content);
  SetShaped(buttonText, GameData::language_update_button);
}

void UpdateDialogController::OnUpdateBtnClick() {
  const GameConfig* config = GameConfig::Instance();
  InviteToGooglePlay::OpenStorePage(config != nullptr ? config->update_package : GameConfig::application_id);
  // The visible close button stands for "not forced", so a forced dialog stays up after the store
  // page was opened.
  if (closeObj != nullptr && closeObj->ActiveSelf()) CloseView();
}

UpdateDialogController& UpdateDialogController::Build(engine::Node& parent) {
  const PopupFrame frame = PopupLayout::Build(parent, "UpdateDialog", 760.0f, "UpdateCloseButton");
  auto& dialog = frame.root->AddComponent<UpdateDialogController>();
  PopupLayout::Wire(frame, dialog);
  // Wire does not pass on the title and close button, so they are taken from the frame here.
  dialog.titleText = frame.title;
  dialog.closeObj = frame.close;
  dialog.contentText = &LayoutKit::AddLabel(*frame.window, "UpdateContent", "", {0, 90}, {760, 260}, 56,
                                            engine::Color{0.20f, 0.12f, 0.38f, 1.0f});
  engine::Node& button = PopupLayout::AddPillButton(*frame.window, "UpdateButton", "ui/btn_green", {0, -230}, {560, 160});
  dialog.buttonText = button.FindByName("Caption");
  button.GetComponent<engine::Button>()->onClick.Subscribe([&dialog] { dialog.OnUpdateBtnClick(); });
  frame.close->GetComponent<engine::Button>()->onClick.Subscribe([&dialog] { dialog.CloseView(); });
  return dialog;
}

}  // namespace Quillet
