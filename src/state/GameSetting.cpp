/*
 * Keeps no copy of the switches: getters read the typed store, and the setters share one path that
 * stores, then announces.
 */
#include "state/GameSetting.h"

#include "state/GUITypedStore.h"

namespace Quillet {

bool GameSetting::SoundOn() const { return GUITypedStore::GetBool(SoundKey, true); }
void GameSetting::SetSoundOn(bool value) { Write(SoundKey, "Sound", value); }
bool GameSetting::MusicOn() const { return GUITypedStore::GetBool(MusicKey, true); }
void GameSetting::SetMusicOn(bool value) { Write(MusicKey, "Music", value); }
bool GameSetting::NotificaitonOn() const { return GUITypedStore::GetBool(NotificationKey, true); }
void GameSetting::SetNotificaitonOn(bool value) { Write(NotificationKey, "Notification", value); }

void GameSetting::Write(std::string_view key, std::string_view name, bool value) {
  GUITypedStore::SetBool(key, value);
  // Comes after the store write so a listener reading the switch back gets the new value; setting
  // an unchanged value still raises it.
  SettingChange.Raise(name, value);
}

}  // namespace Quillet
