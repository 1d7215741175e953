#include "audio/BGMControl.h"

#include <string>

#include "audio/AudioPlayer.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "state/GUITypedStore.h"
#include "state/GameSetting.h"

namespace Quillet {
namespace {

bool MusicOn() {
  if (const GameSetting* settings = GameSetting::Instance()) return settings->MusicOn();
  return GUITypedStore::GetBool(GameSetting::MusicKey, true);
}

}  // namespace

void BGMControl::Start() {
  audioSource_ = GetComponent<AudioPlayer>();
  if (audioSource_ == nullptr) {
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

void BGMControl::PlayBGM() {
  if (audioSource_ == nullptr) return;
  std::shared_ptr<const engine::AudioClip> clip;
  if (SoundManager* sound = SoundManager::Instance()) {
    clip = sound->clipForName(std::string(SoundKey::background));
  } else if (engine::AudioBackend* backend = engine::Services::Audio()) {
    clip = engine::LoadAudioClip(*backend, SoundKey::ResourceName(SoundKey::background));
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
    PlayBGM();
  } else if (audioSource_ != nullptr && audioSource_->IsPlaying()) {
    audioSource_->Stop();
  }
}

}  // namespace Quillet
