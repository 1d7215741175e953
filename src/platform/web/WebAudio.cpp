/*
 * The engine's audio calls are forwarded to the page's mixer, with channels and clips known here
 * only by integer handles. The C++ side keeps just two things: the handles already looked up by
 * name, and the mute flag. A caller loads a clip and opens a channel first, then passes both
 * numbers to Play.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include "engine/Resources.h"

namespace web {
namespace {

// clang-format off
EM_JS(int, verbosa_audio_load, (const char* path), { return Module.verbosaAudio.load(UTF8ToString(path)); });
EM_JS(int, verbosa_audio_open, (), { return Module.verbosaAudio.open(); });
EM_JS(void, verbosa_audio_close, (int channel), { Module.verbosaAudio.close(channel); });
EM_JS(void, verbosa_audio_play, (int channel, int clip, int loop, float volume), {
  Module.verbosaAudio.play(channel, clip, loop != 0, volume);
});
EM_JS(void, verbosa_audio_stop, (int channel), { Module.verbosaAudio.stop(channel); });
EM_JS(void, verbosa_audio_volume, (int channel, float volume), { Module.verbosaAudio.volume(channel, volume); });
EM_JS(int, verbosa_audio_playing, (int channel), { return Module.verbosaAudio.playing(channel) ? 1 : 0; });
EM_JS(void, verbosa_audio_mute, (int muted), { Module.verbosaAudio.mute(muted != 0); });
// clang-format on

}  // namespace

engine::AudioClipHandle WebAudioBackend::LoadClip(const std::string& name) {
  // Failed lookups are remembered as well: a name with no file is stored as 0, so asking again
  // does not search the resources again.
  if (const auto it = clips_.find(name); it != clips_.end()) return it->second;
  const auto path = engine::Resources::Find(name, {".ogg", ".wav", ".mp3"});
  const engine::AudioClipHandle handle = path ? verbosa_audio_load(path->c_str()) : 0;
  clips_[name] = handle;
  return handle;
}

int WebAudioBackend::OpenChannel(engine::AudioChannelKind) { return verbosa_audio_open(); }
void WebAudioBackend::CloseChannel(int channel) { verbosa_audio_close(channel); }
void WebAudioBackend::Play(int channel, engine::AudioClipHandle clip, bool loop, float volume) {
  // Handle 0 is a clip without a file; the call is then dropped and the channel is left as it was.
  if (clip != 0) verbosa_audio_play(channel, clip, loop ? 1 : 0, volume);
}
void WebAudioBackend::Stop(int channel) { verbosa_audio_stop(channel); }
void WebAudioBackend::SetVolume(int channel, float volume) { verbosa_audio_volume(channel, volume); }
bool WebAudioBackend::IsPlaying(int channel) const { return verbosa_audio_playing(channel) != 0; }
void WebAudioBackend::SetMuted(bool muted) {
  // Kept here too, so that Muted answers without a call into the page.
  muted_ = muted;
  verbosa_audio_mute(muted ? 1 : 0);
}

}  // namespace web
