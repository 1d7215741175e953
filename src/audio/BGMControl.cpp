/*
 * Plays one looping music track and crosses to another by fading out, swapping and fading in.
 * Start finds or adds the player, starts the music and then listens for setting changes.
 * FadeToTrack only records what is wanted in next_ and fadingIn_; Update moves level_ each frame
 * and makes the swap. A non-empty next_ means a fade out is under way and takes precedence over
 * fadingIn_.
 */
#include "audio/BGMControl.h"

#include <algorithm>
#include <string>
#include <utility>

#include "audio/AudioPlayer.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GUITypedStore.h"
#include "state/GameSetting.h"

namespace Quillet {
namespace {

// Asks the settings object when there is one, otherwise reads the stored key with true as the
// fallback.
bool MusicOn() {
  if (const GameSetting* settings = GameSetting::Instance()) return settings->MusicOn();
  return GUITypedStore::GetBool(GameSetting::MusicKey, true);
}

}  // namespace

void BGMControl::Start() {
  audioSource_ = GetComponent<AudioPlayer>();
  if (audioSource_ == nullptr) {
    // Volume and looping are set only on a player added here; one already on the node keeps its
    // own until SetLevel changes the volume.
    audioSource_ = &GetNode().AddComponent<AudioPlayer>(engine::AudioChannelKind::Music);
    audioSource_->SetVolume(kMusicVolume);
    audioSource_->SetLoop(true);
  }
  TryPlayBGM();
  if (GameSetting* settings = GameSetting::Instance()) {
    settingChange_ = settings->SettingChange.Scoped(
        [this](std::string_view key, bool value) { onMusicSettingChange(key, value); });
  }
}

void BGMControl::OnDestroy() { settingChange_.Reset(); }

void BGMControl::SetLevel(float level) {
  // The clamp lets a long frame overshoot without harm: level 0.1 less 0.3 becomes 0, which ends
  // the fade out. A level of 0.5 gives the player a volume of 0.25.
  level_ = std::clamp(level, 0.0f, 1.0f);
  if (audioSource_ != nullptr) audioSource_->SetVolume(kMusicVolume * level_);
}

void BGMControl::PlayBGM() {
  if (audioSource_ == nullptr) return;
  std::shared_ptr<const engine::AudioClip> clip;
  if (SoundManager* sound = SoundManager::Instance()) {
    clip = sound->clipForName(track_);
  } else if (engine::Services::Audio() != nullptr) {
    clip = engine::LoadAudioClip(*engine::Services::Audio(), SoundKey::ResourceName(track_));
  }
  audioSource_->SetClip(std::move(clip));
  audioSource_->Play();
}

void BGMControl::TryPlayBGM() {
  if (MusicOn()) PlayBGM();
}

void BGMControl::onMusicSettingChange(std::string_view changeKey, bool value) {
  if (changeKey != "Music") return;
  if (value) {
    // A track still waiting is taken at once, and emptying next_ also keeps Update from fading out
    // the music that starts here.
    if (!next_.empty()) track_ = std::exchange(next_, {});
    fadingIn_ = false;
    SetLevel(1.0f);
    PlayBGM();
  } else if (audioSource_ != nullptr && audioSource_->IsPlaying()) {
    audioSource_->Stop();
  }
}

void BGMControl::FadeToTrack(std::string_view name) {
  if (name.empty()) return;
  // With a fade under way, the request is compared with the waiting track. While "bgm" fades out
  // for "bgm2", asking for "bgm2" changes nothing, but asking for "bgm" goes on to the next test.
  if (next_.empty() ? name == track_ : name == next_) return;
  if (name == track_) {  // asked back while the old one fades out: it comes back up
    next_.clear();
    fadingIn_ = true;
    return;
  }
  const bool playing = audioSource_ != nullptr && audioSource_->IsPlaying();
  if (!playing || !MusicOn()) {
    // Nothing to fade out: the new track is what plays next (now, when the music is on).
    next_.clear();
    // Before Start there is no player, so only the name is kept and Start plays it.
    track_ = std::string(name);
    if (playing || (audioSource_ != nullptr && MusicOn())) {
      SetLevel(0.0f);
      fadingIn_ = true;
      TryPlayBGM();
    }
    return;
  }
  // The fade out begins at the current level, so a track only 0.4 of the way in is gone after 0.24
  // s.
  next_ = std::string(name);
  fadingIn_ = false;
}

void BGMControl::Update() {
  if (audioSource_ == nullptr) return;
  const double dt = GetScene().DeltaTime();
  if (!next_.empty()) {
    SetLevel(level_ - static_cast<float>(dt / kFadeOutSeconds));
    if (level_ > 0.0f) return;
    track_ = std::exchange(next_, {});
    fadingIn_ = true;
    TryPlayBGM();
    return;
  }
  if (fadingIn_) {
    SetLevel(level_ + static_cast<float>(dt / kFadeInSeconds));
    if (level_ >= 1.0f) fadingIn_ = false;
  }
}

}  // namespace Quillet
