#pragma once
// A node's sound player: the component form of the engine's AudioSource. Layouts add one where
// a sound plays; without an audio backend (a silent run) it exists but plays nothing.

#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"

namespace Quillet {

class AudioPlayer final : public engine::Component {
 public:
  explicit AudioPlayer(engine::AudioChannelKind kind = engine::AudioChannelKind::Effect);

  void SetClip(std::shared_ptr<const engine::AudioClip> clip);
  std::shared_ptr<const engine::AudioClip> Clip() const;
  void SetLoop(bool loop);
  bool Loop() const;
  void SetVolume(float volume);
  float Volume() const;
  // Whether the player starts its clip by itself when it wakes (off for every player the game
  // creates; layouts may set it for a clip they carry).
  bool playOnAwake = false;

  void Play();
  void Stop();
  bool IsPlaying() const;
  // The backend channel, -1 when silent.
  int Channel() const;

 protected:
  void Awake() override;

 private:
  std::unique_ptr<engine::AudioSource> source_;
};

}  // namespace Quillet
