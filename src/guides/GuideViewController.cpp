#include "guides/GuideViewController.h"

namespace Quillet {

void GuideViewController::GuideViewPresent(const std::string& type) { onGuideViewPresent.Raise(type); }

void GuideViewController::GuideViewDismiss(const std::string& type) { onGuideViewDismiss.Raise(type); }

}  // namespace Quillet
