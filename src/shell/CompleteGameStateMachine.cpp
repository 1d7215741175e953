/*
 * Hands the bonus-word tap to the interface controller, if one exists.
 */
#include "shell/CompleteGameStateMachine.h"

#include "shell/UIViewController.h"

namespace Quillet {

void CompleteGameStateMachine::OnBonusWordBtnTap() {
  if (UIViewController* ui = UIViewController::Instance()) ui->OpenBonusWordDictionary();
}

}  // namespace Quillet
