/*
 * Ties the settings popup's buttons to the stored settings, the browser and the mail app. A switch
 * press only writes the new value to GameSetting; the switch itself is redrawn by Refresh when
 * SettingChange reports the change, so a change made elsewhere shows too. The subscription lasts
 * from OnEnable to OnDisable.
 */
#include "device/SettingView.h"

#include "device/LeaveGame.h"
#include "device/SettingViewController.h"
#include "device/SupportMail.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Services.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "state/GameSetting.h"
#include "uikit/UISwitchButton.h"

namespace Quillet {

// The stored values are shown first, because the event only tells of later changes. Without a
// GameSetting the switches stay as they are and nothing is subscribed.
void SettingView::OnEnable() {
  GameSetting* settings = GameSetting::Instance();
  if (settings == nullptr) return;
  Refresh("Sound", settings->SoundOn());
  Refresh("Music", settings->MusicOn());
  Refresh("Notification", settings->NotificaitonOn());
  settingChange_ = settings->SettingChange.Scoped([this](std::string_view name, bool value) { Refresh(name, value); });
}

void SettingView::OnDisable() { settingChange_.Reset(); }

// The names must match those SettingChange sends; a name without a switch here is ignored.
void SettingView::Refresh(std::string_view name, bool value) {
  UISwitchButton* button = name == "Sound"          ? soundBtn
                           : name == "Music"        ? musicBtn
                           : name == "Notification" ? NotificationBtn
                                                    : nullptr;
  if (button != nullptr) button->SetButtonState(value);
}

void SettingView::ChangeSound() {
  if (GameSetting* settings = GameSetting::Instance()) settings->SetSoundOn(!settings->SoundOn());
}

void SettingView::ChangeMusic() {
  if (GameSetting* settings = GameSetting::Instance()) settings->SetMusicOn(!settings->MusicOn());
}

void SettingView::ChangeNotification() {
  if (GameSetting* settings = GameSetting::Instance()) settings->SetNotificaitonOn(!settings->NotificaitonOn());
}

void SettingView::OpenShop() {
  // Marked before the call that leaves the game, so the mark is already set if the game is paused
  // by it.
  MarkPauseByGame();
  if (!engine::Services::Device().OpenUrl(GameConfig::privacy_policy_url)) {
    engine::Log::Error("Settings: the privacy policy could not be opened");
  }
}

void SettingView::GetSupport() {
  if (SettingViewController* popup = SettingViewController::Instance()) popup->CloseView();
  MarkPauseByGame();
  // The facts are gathered at the press, so the mail carries the current level and language.
  ShareImageByEmail("", GameConfig::support_email, GameData::language_support,
                    SupportMail::Body(SupportMail::CurrentFacts()));
}

void SettingView::ShareImageByEmail(const std::string& /*path*/, const std::string& to, const std::string& title,
                                    const std::string& text) {
  if (!engine::Services::Device().SendMail(to, title, text)) engine::Log::Error("Settings: the mail app could not be opened");
}

}  // namespace Quillet
