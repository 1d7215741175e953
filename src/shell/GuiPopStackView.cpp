/*
 * Pairs a push of its node on enable with a matching pop on disable; without a controller both do
 * nothing.
 */
#include "shell/GuiPopStackView.h"

#include "shell/UIViewController.h"

namespace Quillet {

void GuiPopStackView::OnEnable() {
  if (UIViewController* controller = UIViewController::Instance()) controller->PushViewToPresendingStack(GetNode());
}

void GuiPopStackView::OnDisable() {
  if (UIViewController* controller = UIViewController::Instance()) controller->PopPresendingViewMatchObject(GetNode());
}

}  // namespace Quillet
