#pragma once
// The background music. It follows only the music setting: switching it off stops the music at
// once, switching it on restarts the current track from the beginning.
//
// Screens may ask for another track (FadeToTrack): the one playing fades out, the new one starts
// from its beginning and fades in. Fades run on the engine clock, so headless runs hear them on the
// same frames.

#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"

namespace Quillet {

class AudioPlayer;

class BGMControl final : public engine::Component {
 public:
  static constexpr float kMusicVolume = 0.5f;
  static constexpr double kFadeOutSeconds = 0.6;
  static constexpr double kFadeInSeconds = 1.0;

  void TryPlayBGM();
  void onMusicSettingChange(std::string_view changeKey, bool value);
  // Nothing when `name` is the track already playing (or already coming in).
  void FadeToTrack(std::string_view name);
  // The track playing or about to play ("bgm" until a screen asks for another).
  const std::string& Track() const { return track_; }

  AudioPlayer* audioSource() const { return audioSource_; }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void PlayBGM();
  void SetLevel(float level);

  AudioPlayer* audioSource_ = nullptr;
  engine::Subscription settingChange_;
  std::string track_{"bgm"};
  std::string next_;     // the track to start once the fade out ends; empty when none waits
  float level_ = 1.0f;   // 0..1 of kMusicVolume
  bool fadingIn_ = false;
};

}  // namespace Quillet
