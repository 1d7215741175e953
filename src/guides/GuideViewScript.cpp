/*
 * Raises the guide's present and dismiss events as the view is enabled and disabled, and alongside
 * them hides and brings back the foreground popup, each behind its own flag.
 */
#include "guides/GuideViewScript.h"

#include "guides/GuideViewController.h"
#include "uikit/ShellLinks.h"

namespace Quillet {

void GuideViewScript::OnEnable() {
  if (GuideViewController* guides = GuideViewController::Instance()) guides->GuideViewPresent(guideViewType);
  if (HidePopViewOnEnable) ShellLinks::links().hideForegroundPopView();
}

void GuideViewScript::OnDisable() {
  if (GuideViewController* guides = GuideViewController::Instance()) guides->GuideViewDismiss(guideViewType);
  if (ShowPopViewOnDisable) ShellLinks::links().showForegroundPopView();
}

}  // namespace Quillet
