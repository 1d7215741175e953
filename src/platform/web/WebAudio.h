#pragma once
// Sound on the page's Web Audio (the page script's mixer): clips are decoded from the packaged
// files, each channel plays one clip at a time through its own gain. Browsers start audio only
// after a touch, so the page resumes its audio context on the first one; sounds asked for
// before then are not played.

#include <map>
#include <string>

#include "engine/Audio.h"

namespace web {

class WebAudioBackend final : public engine::AudioBackend {
 public:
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
  std::map<std::string, engine::AudioClipHandle> clips_;
  bool muted_ = false;
};

}  // namespace web
