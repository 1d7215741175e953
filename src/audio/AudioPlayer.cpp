/*
 * Forwards each call to one engine AudioSource, which the constructor makes only if an audio
 * backend exists at that moment. Nothing sets source_ later, so a player built without a backend
 * stays silent for good: its setters, Play and Stop do nothing, and its getters answer null,
 * false, 0 or -1.
 */
#include "audio/AudioPlayer.h"

#include "engine/Services.h"

namespace Quillet {

AudioPlayer::AudioPlayer(engine::AudioChannelKind kind) {
  if (engine::AudioBackend* backend = engine::Services::Audio()) {
    source_ = std::make_unique<engine::AudioSource>(*backend, kind);
  }
}

void AudioPlayer::Awake() {
  // Play uses the clip set by now; one given after waking needs its own Play call.
  if (playOnAwake) Play();
}

void AudioPlayer::SetClip(std::shared_ptr<const engine::AudioClip> clip) {
  if (source_) source_->SetClip(std::move(clip));
}

std::shared_ptr<const engine::AudioClip> AudioPlayer::Clip() const { return source_ ? source_->Clip() : nullptr; }

void AudioPlayer::SetLoop(bool loop) {
  if (source_) source_->SetLoop(loop);
}

bool AudioPlayer::Loop() const { return source_ && source_->Loop(); }

void AudioPlayer::SetVolume(float volume) {
  if (source_) source_->SetVolume(volume);
}

float AudioPlayer::Volume() const { return source_ ? source_->Volume() : 0.0f; }

void AudioPlayer::Play() {
  if (source_) source_->Play();
}

void AudioPlayer::Stop() {
  if (source_) source_->Stop();
}

bool AudioPlayer::IsPlaying() const { return source_ && source_->IsPlaying(); }

int AudioPlayer::Channel() const { return source_ ? source_->Channel() : -1; }

}  // namespace Quillet
