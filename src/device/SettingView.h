#pragma once
// The settings popup's content: the sound, music and reminder switches (each shows the stored
// setting and follows every change of it while the popup is open), the privacy policy in the
// browser, and a mail to support with this device's facts.

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class UISwitchButton;

class SettingView final : public engine::Component {
 public:
  UISwitchButton* soundBtn = nullptr;
  UISwitchButton* musicBtn = nullptr;
  UISwitchButton* NotificationBtn = nullptr;

  void ChangeSound();
  void ChangeMusic();
  void ChangeNotification();
  // The privacy policy, in the system's browser.
  void OpenShop();
  // Closes the popup and opens the mail app on a mail to support.
  void GetSupport();
  // A mail through the platform's mail app; `path` (an attachment) is not used.
  static void ShareImageByEmail(const std::string& path, const std::string& to, const std::string& title,
                                const std::string& text);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh(std::string_view name, bool value);

  engine::Subscription settingChange_;
};

}  // namespace Quillet
