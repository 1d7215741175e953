#pragma once
// Plays the game's sound effects and interface clicks. Clips are loaded by name on first use
// and kept, so repeated effects cost no loading. Effects play on one player (a new effect cuts
// the one playing), clicks on a second one created on the first click. Everything here obeys
// the sound setting; an effect already playing is not stopped when the setting goes off.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "audio/UIAFX.h"
#include "engine/Audio.h"
#include "engine/SingleInstance.h"

namespace Quillet {

class AudioPlayer;

class SoundManager final : public engine::SingleInstance<SoundManager> {
 public:
  static constexpr float kEffectVolume = 0.7f;

  // Loads "AudioClip/" + name unless cached; a missing clip is cached too (as no clip), so it
  // is not looked for again.
  void loadAudioClip(const std::string& name);
  std::shared_ptr<const engine::AudioClip> clipForName(const std::string& name);

  void PlayAudioEffect(const std::string& audioEffectName, bool loop = false);
  void StopAudioEffect();
  void PlayUIAudio(const std::string& name);
  void PlayUISoundEffect(UIAFX afxType);

  // The interface player, added to this object on first read.
  AudioPlayer& UIAudioSource();
  AudioPlayer* audioSourceEffect() const { return audioSourceEffect_; }
  size_t CachedClipCount() const { return _soundDictionary.size(); }

  // The sound setting, read from the store each time (on when the settings object is absent).
  static bool SoundOn();

 protected:
  void Awake() override;

 private:
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> _soundDictionary;
  AudioPlayer* audioSourceEffect_ = nullptr;
  AudioPlayer* _uiAudioSource = nullptr;
};

}  // namespace Quillet
