#pragma once
// The background music. It follows only the music setting: switching it off stops the music at
// once, switching it on restarts it from the beginning.

#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class AudioPlayer;

class BGMControl final : public engine::Component {
 public:
  static constexpr float kMusicVolume = 0.5f;

  void TryPlayBGM();
  void onMusicSettingChange(std::string_view changeKey, bool value);

  AudioPlayer* audioSource() const { return audioSource_; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void PlayBGM();

  AudioPlayer* audioSource_ = nullptr;
  engine::Subscription settingChange_;
};

}  // namespace Quillet
