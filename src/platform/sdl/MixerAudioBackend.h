#pragma once
// The engine's audio players on SDL_mixer: clips are decoded once per name (OGG or WAV under
// assets/, "AudioClip/coin" -> assets/AudioClip/coin.ogg) and played on mixer channels, one per
// AudioSource. Without a sound device (Open fails) the backend still answers every call and plays
// nothing, so the game runs the same, silent.

#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace sdl {

class MixerAudioBackend final : public engine::AudioBackend {
 public:
  MixerAudioBackend() = default;
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  // Opens the sound device (22.05 kHz, the clips' rate); false, logged, when there is none.
  bool Open();
  bool IsOpen() const { return open_; }
  // The application went to the background (true) or came back: everything holds its place.
  void SetPaused(bool paused);

  engine::AudioClipHandle LoadClip(const std::string& name) override;
  int OpenChannel(engine::AudioChannelKind kind) override;
  void CloseChannel(int channel) override;
  void Play(int channel, engine::AudioClipHandle clip, bool loop, float volume) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

 private:
  struct Channel {
    bool used = false;
    float volume = 1.0f;
  };
  void ApplyVolume(int channel);
  bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(channels_.size()) && channels_[static_cast<size_t>(channel)].used; }

  bool open_ = false;
  bool muted_ = false;
  bool paused_ = false;
  std::vector<Mix_Chunk*> clips_;           // handle h is clips_[h - 1]
  std::map<std::string, engine::AudioClipHandle> byName_;  // 0 remembered for missing names
  std::vector<Channel> channels_;
};

}  // namespace sdl
