/*
 * Turns sound names into cached clips and plays them on two players on this node, one for effects
 * and one for interface clicks. Awake readies the effect player and empties the cache; the click
 * player is made by UIAudioSource when first needed. Both play paths check SoundOn before they
 * fetch a clip, so a muted request loads nothing.
 */
#include "audio/SoundManager.h"

#include "audio/AudioPlayer.h"
#include "audio/SoundKey.h"
#include "engine/Node.h"
#include "engine/Services.h"
#include "state/GUITypedStore.h"
#include "state/GameSetting.h"

namespace Quillet {

bool SoundManager::SoundOn() {
  if (const GameSetting* settings = GameSetting::Instance()) return settings->SoundOn();
  return GUITypedStore::GetBool(GameSetting::SoundKey, true);
}

void SoundManager::Awake() {
  audioSourceEffect_ = GetComponent<AudioPlayer>();
  if (audioSourceEffect_ == nullptr) audioSourceEffect_ = &GetNode().AddComponent<AudioPlayer>();
  audioSourceEffect_->SetVolume(kEffectVolume);
  _soundDictionary.clear();
}

void SoundManager::loadAudioClip(const std::string& name) {
  if (_soundDictionary.count(name) != 0) return;
  std::shared_ptr<const engine::AudioClip> clip;
  if (engine::AudioBackend* backend = engine::Services::Audio()) {
    clip = engine::LoadAudioClip(*backend, SoundKey::ResourceName(name));
  }
  // The entry is added even when clip is null, and clipForName relies on that: its find always has
  // an entry to return.
  _soundDictionary.emplace(name, std::move(clip));
}

std::shared_ptr<const engine::AudioClip> SoundManager::clipForName(const std::string& name) {
  loadAudioClip(name);
  return _soundDictionary.find(name)->second;
}

void SoundManager::PlayAudioEffect(const std::string& audioEffectName, bool loop) {
  if (!SoundOn() || audioSourceEffect_ == nullptr) return;
  audioSourceEffect_->SetClip(clipForName(audioEffectName));
  // Set on each play, so a looping effect does not leave the next one looping.
  audioSourceEffect_->SetLoop(loop);
  audioSourceEffect_->Play();
}

void SoundManager::StopAudioEffect() {
  // The sound setting is not checked, so a looping effect can still be stopped after sound is
  // turned off.
  if (audioSourceEffect_ != nullptr) audioSourceEffect_->Stop();
}

AudioPlayer& SoundManager::UIAudioSource() {
  if (_uiAudioSource == nullptr) {
    // Added without a GetComponent lookup, because the effect player sits on this same node and
    // clicks must not cut it off.
    _uiAudioSource = &GetNode().AddComponent<AudioPlayer>();
    _uiAudioSource->SetVolume(1.0f);
    _uiAudioSource->playOnAwake = false;
    _uiAudioSource->SetLoop(false);
  }
  return *_uiAudioSource;
}

void SoundManager::PlayUIAudio(const std::string& name) {
  if (!SoundOn()) return;
  AudioPlayer& player = UIAudioSource();
  player.SetClip(clipForName(name));
  player.Play();
}

void SoundManager::PlayUISoundEffect(UIAFX afxType) {
  if (!SoundOn()) return;
  // Five kinds share two clips. There is no default case, so a value outside the enum plays
  // nothing.
  switch (afxType) {
    case UIAFX::buy_click:
    case UIAFX::close_click:
    case UIAFX::ui_click:
      PlayUIAudio(std::string(SoundKey::click));
      break;
    case UIAFX::play_click:
    case UIAFX::next_click:
      PlayUIAudio(std::string(SoundKey::play));
      break;
  }
}

}  // namespace Quillet
