#pragma once
// Sound for the game: clips loaded by packaged name ("AudioClip/slide3"), played by
// AudioSource objects. Each source owns one channel of an AudioBackend and plays one clip at a
// time; a new Play cuts the clip that plays. The window build's backend mixes through the
// sound card; RecordingAudioBackend keeps a log of calls so tests can check what was played.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// 0 stands for "no clip".
using AudioClipHandle = int;

// A loaded sound, shared by the sources that play it.
struct AudioClip {
  std::string name;  // packaged name, "AudioClip/slide3"
  AudioClipHandle handle = 0;
};

// Music channels may stream their clip instead of holding it decoded.
enum class AudioChannelKind { Effect, Music };

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Loads the sound packaged under `name`; 0 when there is none or it cannot be decoded.
  virtual AudioClipHandle LoadClip(const std::string& name) = 0;
  virtual int OpenChannel(AudioChannelKind kind) = 0;
  // Stops what the channel plays and frees it.
  virtual void CloseChannel(int channel) = 0;
  // Starts `clip` from its beginning on `channel`, cutting what the channel played; volume 0..1.
  virtual void Play(int channel, AudioClipHandle clip, bool loop, float volume) = 0;
  virtual void Stop(int channel) = 0;
  virtual void SetVolume(int channel, float volume) = 0;
  virtual bool IsPlaying(int channel) const = 0;
  // Silences every channel; channels keep playing (and finishing) while muted.
  virtual void SetMuted(bool muted) = 0;
  virtual bool Muted() const = 0;

  void PlayOneShot(int channel, AudioClipHandle clip, float volume) { Play(channel, clip, false, volume); }
  void PlayLooping(int channel, AudioClipHandle clip, float volume) { Play(channel, clip, true, volume); }
};

// The clip packaged under `name`, or null when there is none.
std::shared_ptr<const AudioClip> LoadAudioClip(AudioBackend& backend, const std::string& name);

// A player, the object the game puts sounds on. The backend must outlive it.
class AudioSource {
 public:
  explicit AudioSource(AudioBackend& backend, AudioChannelKind kind = AudioChannelKind::Effect);
  ~AudioSource();
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Changing the clip stops the one that plays; null leaves the source silent.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  // Clamped to 0..1; applies at once to a clip that plays.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // A muted source still plays (and finishes) but is not heard.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

  // Plays the clip from its beginning, cutting itself if it already plays; without a clip,
  // nothing happens.
  void Play();
  void Stop();
  bool IsPlaying() const;
  int Channel() const { return channel_; }

 private:
  float HeardVolume() const { return mute_ ? 0.0f : volume_; }

  AudioBackend& backend_;
  int channel_;
  std::shared_ptr<const AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
};

// Backend for tests and headless runs: nothing is heard, every call is recorded, and clips
// end after their length once Advance lets that much time pass.
class RecordingAudioBackend final : public AudioBackend {
 public:
  enum class CallKind { Load, Open, Close, Play, Stop, SetVolume, SetMuted };
  struct Call {
    CallKind kind;
    std::string clip;  // clip name for Load and Play
    int channel = -1;
    bool loop = false;
    float volume = 0;
    bool muted = false;  // for SetMuted
  };

  // Every name loads (1 second long) unless marked missing or given another length.
  void SetClipLength(const std::string& name, double seconds);
  void MarkMissing(const std::string& name);
  // Lets time pass: one-shot clips whose length has run out stop.
  void Advance(double seconds);

  const std::vector<Call>& Calls() const { return calls_; }
  // Clip names handed to Play, in order.
  std::vector<std::string> PlayedClips() const;
  int LoadCount(const std::string& name) const;
  // What a channel plays now ("" for nothing), with its loop flag and volume.
  std::string PlayingClip(int channel) const;
  bool ChannelLoops(int channel) const;
  float ChannelVolume(int channel) const;
  int OpenChannels() const;
  void ClearCalls() { calls_.clear(); }

  AudioClipHandle LoadClip(const std::string& name) override;
  int OpenChannel(AudioChannelKind kind) override;
  void CloseChannel(int channel) override;
  void Play(int channel, AudioClipHandle clip, bool loop, float volume) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  bool IsPlaying(int channel) const override;
  void SetMuted(bool muted) override;
  bool Muted() const override { return muted_; }

 private:
  struct ChannelState {
    AudioChannelKind kind = AudioChannelKind::Effect;
    AudioClipHandle clip = 0;
    bool loop = false;
    float volume = 1;
    double remaining = 0;
  };
  std::string NameOf(AudioClipHandle clip) const;

  std::map<std::string, double> lengths_;
  std::vector<std::string> missing_;
  std::vector<std::string> clipNames_;  // handle h is clipNames_[h - 1]
  std::map<int, ChannelState> channels_;
  int nextChannel_ = 0;
  bool muted_ = false;
  std::vector<Call> calls_;
};

}  // namespace engine
