/*
 * Plays the engine's sounds through SDL_mixer, using one index both for a channel here and for the
 * mixer channel behind it. Clips are kept by name until destruction, and volumes are stored here
 * so that muting can be undone. Open has to succeed before LoadClip for a clip to sound: a name
 * first loaded without a device keeps its silent handle.
 */
#include "platform/sdl/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace sdl {

// Playback stops before the chunks are freed, because the mixer reads from them while they play,
// and the chunks go before the device is closed.
MixerAudioBackend::~MixerAudioBackend() {
  if (open_) Mix_HaltChannel(-1);
  for (Mix_Chunk* chunk : clips_) {
    if (chunk) Mix_FreeChunk(chunk);
  }
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool MixerAudioBackend::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Log::Warning(std::string("audio: no sound device, playing silent: ") + SDL_GetError());
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
    engine::Log::Warning(std::string("audio: cannot open the sound device, playing silent: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // Channels may have been opened before the device, so the mixer gets at least as many as are
  // already handed out.
  Mix_AllocateChannels(std::max<int>(16, static_cast<int>(channels_.size())));
  open_ = true;
  return true;
}

void MixerAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

engine::AudioClipHandle MixerAudioBackend::LoadClip(const std::string& name) {
  if (auto it = byName_.find(name); it != byName_.end()) return it->second;
  engine::AudioClipHandle handle = 0;
  const auto path = engine::Resources::Find(name, {".ogg", ".wav"});
  if (!path) {
    engine::Log::Error("audio: no clip " + name);
  } else if (open_) {
    if (Mix_Chunk* chunk = Mix_LoadWAV(path->c_str())) {
      clips_.push_back(chunk);
      handle = static_cast<engine::AudioClipHandle>(clips_.size());
    } else {
      engine::Log::Error("audio: cannot decode " + *path + ": " + Mix_GetError());
    }
  } else {
    // Silent: the clip exists, so it gets a handle that plays nothing.
    clips_.push_back(nullptr);
    handle = static_cast<engine::AudioClipHandle>(clips_.size());
  }
  // A failure is stored too, as 0, so a missing clip is searched for and logged only once.
  byName_[name] = handle;
  return handle;
}

// Takes the lowest unused index before growing the list. When the list outgrows the mixer, the
// mixer gets double: the 17th channel raises 16 to 34.
int MixerAudioBackend::OpenChannel(engine::AudioChannelKind) {
  auto free = std::find_if(channels_.begin(), channels_.end(), [](const Channel& c) { return !c.used; });
  if (free == channels_.end()) {
    channels_.push_back({});
    free = channels_.end() - 1;
    if (open_ && static_cast<int>(channels_.size()) > Mix_AllocateChannels(-1)) {
      Mix_AllocateChannels(static_cast<int>(channels_.size()) * 2);
    }
  }
  *free = Channel{true, 1.0f};
  return static_cast<int>(free - channels_.begin());
}

void MixerAudioBackend::CloseChannel(int channel) {
  if (!Valid(channel)) return;
  // Stop has to come first, since it ignores a channel no longer marked as used.
  Stop(channel);
  channels_[static_cast<size_t>(channel)].used = false;
}

void MixerAudioBackend::ApplyVolume(int channel) {
  if (!open_) return;
  // Muting changes only what the mixer is told; the stored volume stays for unmuting. The callers
  // check the index. A volume of 0.5 becomes 64 of 128.
  const float v = muted_ ? 0.0f : channels_[static_cast<size_t>(channel)].volume;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::Play(int channel, engine::AudioClipHandle clip, bool loop, float volume) {
  if (!Valid(channel)) return;
  channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  if (!open_) return;
  // Whatever played here stops even when the new clip turns out to be missing or silent.
  Mix_HaltChannel(channel);
  if (clip <= 0 || clip > static_cast<int>(clips_.size()) || !clips_[static_cast<size_t>(clip - 1)]) return;
  ApplyVolume(channel);
  if (Mix_PlayChannel(channel, clips_[static_cast<size_t>(clip - 1)], loop ? -1 : 0) < 0) {
    engine::Log::Error(std::string("audio: cannot play: ") + Mix_GetError());
    return;
  }
  // A clip started while the game is in the background waits with the rest.
  if (paused_) Mix_Pause(channel);
}

void MixerAudioBackend::Stop(int channel) {
  if (!Valid(channel) || !open_) return;
  Mix_HaltChannel(channel);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
}

bool MixerAudioBackend::IsPlaying(int channel) const {
  if (!Valid(channel) || !open_) return false;
  // The mixer counts a paused channel as playing, so a clip held in the background still reports
  // true.
  return Mix_Playing(channel) != 0;
}

void MixerAudioBackend::SetMuted(bool muted) {
  muted_ = muted;
  for (int i = 0; i < static_cast<int>(channels_.size()); ++i) {
    if (channels_[static_cast<size_t>(i)].used) ApplyVolume(i);
  }
}

}  // namespace sdl
