#pragma once
// The player's three switches: sound effects, music and reminder notifications. Reads go to the
// store each time; a fresh install has all three on.

#include <string_view>

#include "engine/Event.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class GameSetting final : public engine::SingleInstance<GameSetting> {
 public:
  static constexpr std::string_view SoundKey = "word_plume_sound_setting";
  static constexpr std::string_view MusicKey = "word_plume_music_setting";
  static constexpr std::string_view NotificationKey = "notification_setting";

  // Raised after every write with the setting's name ("Sound", "Music", "Notification").
  engine::Event<std::string_view, bool> SettingChange;

  bool SoundOn() const;
  void SetSoundOn(bool value);
  bool MusicOn() const;
  void SetMusicOn(bool value);
  bool NotificaitonOn() const;
  void SetNotificaitonOn(bool value);

 private:
  void Write(std::string_view key, std::string_view name, bool value);
};

}  // namespace Quillet
