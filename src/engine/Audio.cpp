/*
 * Plays clips through a backend channel and, for tests, imitates such a backend in memory. An
 * AudioSource opens its channel when built and closes it when destroyed; volume and mute changes
 * go to the backend only while it plays, and otherwise wait in the source until Play hands them
 * over with the clip and loop flag. The recording backend logs calls and keeps a state per open
 * channel, in which clip 0 means idle. Its time moves only through Advance.
 */
#include "engine/Audio.h"

#include <algorithm>

namespace engine {

std::shared_ptr<const AudioClip> LoadAudioClip(AudioBackend& backend, const std::string& name) {
  const AudioClipHandle handle = backend.LoadClip(name);
  if (handle == 0) return nullptr;
  return std::make_shared<const AudioClip>(AudioClip{name, handle});
}

// --- AudioSource ---

AudioSource::AudioSource(AudioBackend& backend, AudioChannelKind kind)
    : backend_(backend), channel_(backend.OpenChannel(kind)) {}

AudioSource::~AudioSource() { backend_.CloseChannel(channel_); }

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  // Compares the pointers, not the names: a second load of the same sound counts as a new clip and
  // cuts the old one.
  if (clip == clip_) return;
  // Must come before the swap: IsPlaying is false without a clip, so after storing null the
  // channel would not be told to stop.
  if (IsPlaying()) backend_.Stop(channel_);
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // While muted this sends 0; the new volume is heard once SetMute(false) sends it.
  if (IsPlaying()) backend_.SetVolume(channel_, HeardVolume());
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  if (IsPlaying()) backend_.SetVolume(channel_, HeardVolume());
}

void AudioSource::Play() {
  if (!clip_) return;
  backend_.Play(channel_, clip_->handle, loop_, HeardVolume());
}

void AudioSource::Stop() {
  if (IsPlaying()) backend_.Stop(channel_);
}

bool AudioSource::IsPlaying() const { return clip_ != nullptr && backend_.IsPlaying(channel_); }

// --- RecordingAudioBackend ---

void RecordingAudioBackend::SetClipLength(const std::string& name, double seconds) { lengths_[name] = seconds; }

void RecordingAudioBackend::MarkMissing(const std::string& name) { missing_.push_back(name); }

void RecordingAudioBackend::Advance(double seconds) {
  for (auto& [id, channel] : channels_) {
    // Loops never run out. A 1 second one-shot has 0.75 left after Advance(0.25) and goes idle
    // after a further Advance(0.75).
    if (channel.clip == 0 || channel.loop) continue;
    channel.remaining -= seconds;
    if (channel.remaining <= 0) channel.clip = 0;
  }
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
  std::vector<std::string> names;
  for (const auto& call : calls_) {
    if (call.kind == CallKind::Play) names.push_back(call.clip);
  }
  return names;
}

int RecordingAudioBackend::LoadCount(const std::string& name) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
    return call.kind == CallKind::Load && call.clip == name;
  }));
}

std::string RecordingAudioBackend::PlayingClip(int channel) const {
  const auto it = channels_.find(channel);
  return it == channels_.end() ? std::string() : NameOf(it->second.clip);
}

bool RecordingAudioBackend::ChannelLoops(int channel) const {
  const auto it = channels_.find(channel);
  // Stop and Advance clear the clip but leave the loop flag, so the flag counts only while a clip
  // is set.
  return it != channels_.end() && it->second.clip != 0 && it->second.loop;
}

float RecordingAudioBackend::ChannelVolume(int channel) const {
  const auto it = channels_.find(channel);
  return it == channels_.end() ? 0.0f : it->second.volume;
}

int RecordingAudioBackend::OpenChannels() const { return static_cast<int>(channels_.size()); }

std::string RecordingAudioBackend::NameOf(AudioClipHandle clip) const {
  // Handles count from 1, so handle 1 names clipNames_[0]; 0, negative or unissued handles give an
  // empty name.
  if (clip <= 0 || static_cast<size_t>(clip) > clipNames_.size()) return {};
  return clipNames_[static_cast<size_t>(clip) - 1];
}

AudioClipHandle RecordingAudioBackend::LoadClip(const std::string& name) {
  // Logged before the missing check, so LoadCount includes failed loads.
  calls_.push_back({CallKind::Load, name});
  if (std::find(missing_.begin(), missing_.end(), name) != missing_.end()) return 0;
  clipNames_.push_back(name);
  return static_cast<AudioClipHandle>(clipNames_.size());
}

int RecordingAudioBackend::OpenChannel(AudioChannelKind kind) {
  const int id = nextChannel_++;
  channels_[id].kind = kind;
  calls_.push_back({CallKind::Open, {}, id});
  return id;
}

void RecordingAudioBackend::CloseChannel(int channel) {
  channels_.erase(channel);
  calls_.push_back({CallKind::Close, {}, channel});
}

void RecordingAudioBackend::Play(int channel, AudioClipHandle clip, bool loop, float volume) {
  const std::string name = NameOf(clip);
  calls_.push_back({CallKind::Play, name, channel, loop, volume});
  const auto it = channels_.find(channel);
  if (it == channels_.end()) return;
  ChannelState& state = it->second;
  // A handle that LoadClip never gave out has no name and leaves the channel idle, though the call
  // is logged.
  state.clip = name.empty() ? 0 : clip;
  state.loop = loop;
  state.volume = volume;
  const auto length = lengths_.find(name);
  state.remaining = length == lengths_.end() ? 1.0 : length->second;
  // A one-shot of zero length ends here without waiting for Advance; a loop keeps playing.
  if (state.remaining <= 0 && !loop) state.clip = 0;
}

void RecordingAudioBackend::Stop(int channel) {
  calls_.push_back({CallKind::Stop, {}, channel});
  if (const auto it = channels_.find(channel); it != channels_.end()) it->second.clip = 0;
}

void RecordingAudioBackend::SetVolume(int channel, float volume) {
  calls_.push_back({CallKind::SetVolume, {}, channel, false, volume});
  if (const auto it = channels_.find(channel); it != channels_.end()) it->second.volume = volume;
}

bool RecordingAudioBackend::IsPlaying(int channel) const {
  const auto it = channels_.find(channel);
  return it != channels_.end() && it->second.clip != 0;
}

void RecordingAudioBackend::SetMuted(bool muted) {
  muted_ = muted;
  calls_.push_back({CallKind::SetMuted, {}, -1, false, 0, muted});
}

}  // namespace engine
