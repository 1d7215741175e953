// The mixer backend on SDL's dummy sound driver (no sound card needed; time passes as on a real
// device), and the packaged clips every sound name of the game needs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "platform/sdl/MixerAudioBackend.h"

namespace {

void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

// The dummy driver's mixing thread may be starved on a loaded machine: wait for a clip to end with
// a generous deadline rather than a fixed sleep.
template <class Pred>
bool WaitFor(Pred done, double deadlineSeconds = 10.0) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(deadlineSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    Sleep(0.02);
  }
  return true;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(VERBOSA_SOURCE_DIR "/assets");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void TearDown() override { engine::Resources::SetRoot(previousRoot_); }
  std::string previousRoot_;
};

// Every name the game plays: the sound table, one "slide" per number of picked letters, the
// coin sounds and the music.
std::vector<std::string> GameSoundNames() {
  std::vector<std::string> names = {"bgm", "bgm2", "bgm3", "gotoplay", "click", "refresh", "dailyreward", "openbox",
                                    "game_word_right", "game_word_wrong", "game_word_already", "game_word_bonus",
                                    "gamehint", "gamewin", "great", "coin", "coindone"};
  for (int n = 1; n <= 12; ++n) names.push_back("slide" + std::to_string(n));
  return names;
}

TEST_F(MixerTest, EveryGameSoundIsPackagedAndDecodes) {
  sdl::MixerAudioBackend audio;
  ASSERT_TRUE(audio.Open());
  engine::LogCapture log;
  for (const std::string& name : GameSoundNames()) {
    EXPECT_NE(audio.LoadClip("AudioClip/" + name), 0) << name;
  }
  EXPECT_FALSE(log.Contains("audio:")) << "a clip failed to load";
}

TEST_F(MixerTest, ClipsDecodeOnceAndMissingNamesGiveNoClip) {
  sdl::MixerAudioBackend audio;
  ASSERT_TRUE(audio.Open());
  const engine::AudioClipHandle coin = audio.LoadClip("AudioClip/coin");
  EXPECT_NE(coin, 0);
  EXPECT_EQ(audio.LoadClip("AudioClip/coin"), coin);
  engine::LogCapture log;
  EXPECT_EQ(audio.LoadClip("AudioClip/nothing"), 0);
  EXPECT_EQ(audio.LoadClip("AudioClip/nothing"), 0);
  EXPECT_EQ(log.Count("no clip AudioClip/nothing"), 1u);
}

TEST_F(MixerTest, SourcesPlayStopLoopAndFinish) {
  sdl::MixerAudioBackend audio;
  ASSERT_TRUE(audio.Open());
  engine::AudioSource music(audio, engine::AudioChannelKind::Music);
  engine::AudioSource effect(audio);
  EXPECT_NE(music.Channel(), effect.Channel());
  music.SetClip(engine::LoadAudioClip(audio, "AudioClip/bgm"));
  music.SetLoop(true);
  music.Play();
  effect.SetClip(engine::LoadAudioClip(audio, "AudioClip/click"));  // about 0.3 s
  effect.Play();
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_TRUE(WaitFor([&] { return !effect.IsPlaying(); }));  // a one-shot ends
  EXPECT_TRUE(music.IsPlaying());
  music.SetMute(true);               // muted still plays
  EXPECT_TRUE(music.IsPlaying());
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MixerTest, PausingHoldsClipsWhereTheyAre) {
  sdl::MixerAudioBackend audio;
  ASSERT_TRUE(audio.Open());
  engine::AudioSource effect(audio);
  // A clip of a second or more, so a main thread held off the processor between Play and the
  // pause (a loaded machine) does not let it end first.
  effect.SetClip(engine::LoadAudioClip(audio, "AudioClip/gamewin"));
  effect.Play();
  audio.SetPaused(true);
  Sleep(0.6);
  EXPECT_TRUE(effect.IsPlaying());  // held, not finished
  audio.SetPaused(false);
  EXPECT_TRUE(WaitFor([&] { return !effect.IsPlaying(); }));
}

TEST_F(MixerTest, WithoutADeviceEverythingAnswersSilently) {
  sdl::MixerAudioBackend audio;  // never opened
  const engine::AudioClipHandle clip = audio.LoadClip("AudioClip/coin");
  EXPECT_NE(clip, 0);  // the clip exists
  engine::LogCapture log;
  EXPECT_EQ(audio.LoadClip("AudioClip/nothing"), 0);
  const int channel = audio.OpenChannel(engine::AudioChannelKind::Effect);
  audio.Play(channel, clip, false, 1.0f);
  EXPECT_FALSE(audio.IsPlaying(channel));
  audio.SetMuted(true);
  EXPECT_TRUE(audio.Muted());
  audio.CloseChannel(channel);
}

}  // namespace
