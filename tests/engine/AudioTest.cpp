/*
 * Drives AudioSource against RecordingAudioBackend, which plays nothing aloud but keeps a
 * simulated clock, the state of each channel and a log of calls. A test loads a clip through the
 * backend, hands it to a source and calls Play, then reads the result back from the backend by the
 * source's channel. Time moves only when a test calls Advance, so the checks on clip length are
 * exact and need no waiting. The fixture owns the backend, so it outlives the sources that each
 * test creates on it.
 */
#include "engine/Audio.h"

#include <gtest/gtest.h>

namespace {

using engine::AudioSource;
using engine::RecordingAudioBackend;
using Kind = RecordingAudioBackend::CallKind;

class AudioTest : public ::testing::Test {
 protected:
  RecordingAudioBackend backend;
};

TEST_F(AudioTest, OneShotPlaysUntilItsLengthHasPassed) {
  // The length has to be known to the backend, because the end of a one-shot is worked out from it
  // and the simulated clock.
  backend.SetClipLength("AudioClip/slide3", 0.4);
  AudioSource effect(backend);
  effect.SetClip(engine::LoadAudioClip(backend, "AudioClip/slide3"));
  effect.SetVolume(0.7f);
  EXPECT_FALSE(effect.IsPlaying());
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(backend.PlayingClip(effect.Channel()), "AudioClip/slide3");
  EXPECT_FLOAT_EQ(backend.ChannelVolume(effect.Channel()), 0.7f);
  EXPECT_FALSE(backend.ChannelLoops(effect.Channel()));
  // 0.3 of the 0.4 seconds have passed here, so the clip still plays. The next 0.2 bring the total
  // to 0.5, past the end.
  backend.Advance(0.3);
  EXPECT_TRUE(effect.IsPlaying());
  backend.Advance(0.2);
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(backend.PlayedClips(), std::vector<std::string>{"AudioClip/slide3"});
}

TEST_F(AudioTest, LoopingMusicNeverEndsUntilStopped) {
  AudioSource music(backend, engine::AudioChannelKind::Music);
  music.SetClip(engine::LoadAudioClip(backend, "AudioClip/bgm"));
  music.SetLoop(true);
  music.Play();
  // An hour of simulated time would outlast a one-shot, so only the loop flag keeps the channel
  // busy.
  backend.Advance(3600);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(backend.ChannelLoops(music.Channel()));
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(backend.PlayingClip(music.Channel()), "");
}

TEST_F(AudioTest, ANewClipCutsTheOneThatPlays) {
  const auto slide = engine::LoadAudioClip(backend, "AudioClip/slide2");
  const auto right = engine::LoadAudioClip(backend, "AudioClip/game_word_right");
  AudioSource effect(backend);
  effect.SetClip(slide);
  effect.Play();
  effect.SetClip(right);  // switching clips stops the old one at once
  EXPECT_FALSE(effect.IsPlaying());
  effect.Play();
  EXPECT_EQ(backend.PlayingClip(effect.Channel()), "AudioClip/game_word_right");

  // Play again restarts from the beginning instead of layering.
  backend.SetClipLength("AudioClip/game_word_right", 1.0);
  backend.Advance(0.8);
  // The two advances add up to 1.3, more than the clip's 1.0. The source is still playing after
  // them only because this Play put the position back to zero, leaving 0.5 played.
  effect.Play();
  backend.Advance(0.5);
  EXPECT_TRUE(effect.IsPlaying());
  EXPECT_EQ(backend.PlayedClips(),
            (std::vector<std::string>{"AudioClip/slide2", "AudioClip/game_word_right", "AudioClip/game_word_right"}));
}

TEST_F(AudioTest, MissingClipPlaysSilence) {
  backend.MarkMissing("AudioClip/nothing");
  EXPECT_EQ(engine::LoadAudioClip(backend, "AudioClip/nothing"), nullptr);
  AudioSource effect(backend);
  effect.SetClip(engine::LoadAudioClip(backend, "AudioClip/click"));
  effect.Play();
  // The null clip replaces the click, so the following Play has nothing to start. It neither
  // replays the click nor adds an entry to the played list.
  effect.SetClip(engine::LoadAudioClip(backend, "AudioClip/nothing"));
  effect.Play();
  EXPECT_FALSE(effect.IsPlaying());
  EXPECT_EQ(backend.PlayedClips(), std::vector<std::string>{"AudioClip/click"});
  // Loading is not cached here: the game's sound manager keeps its own cache.
  EXPECT_EQ(backend.LoadCount("AudioClip/nothing"), 2);
}

TEST_F(AudioTest, VolumeAndMuteApplyWhilePlaying) {
  AudioSource effect(backend);
  effect.SetClip(engine::LoadAudioClip(backend, "AudioClip/coin"));
  // Volume is clamped to the range 0 to 1 when it is set: 1.7 reads back as 1 and -2 as 0.
  effect.SetVolume(1.7f);
  EXPECT_FLOAT_EQ(effect.Volume(), 1.0f);
  effect.SetVolume(-2);
  EXPECT_FLOAT_EQ(effect.Volume(), 0.0f);
  effect.SetVolume(0.5f);

  // Mute silences the channel but leaves the stored volume alone, which is why unmuting brings
  // back 0.5 without another SetVolume.
  effect.SetMute(true);
  effect.Play();
  EXPECT_TRUE(effect.IsPlaying()) << "a muted source still plays";
  EXPECT_FLOAT_EQ(backend.ChannelVolume(effect.Channel()), 0.0f);
  effect.SetMute(false);
  EXPECT_FLOAT_EQ(backend.ChannelVolume(effect.Channel()), 0.5f);
  effect.SetVolume(0.25f);
  EXPECT_FLOAT_EQ(backend.ChannelVolume(effect.Channel()), 0.25f);

  // Loop changes wait for the next Play.
  effect.SetLoop(true);
  EXPECT_FALSE(backend.ChannelLoops(effect.Channel()));
  effect.Play();
  EXPECT_TRUE(backend.ChannelLoops(effect.Channel()));
}

TEST_F(AudioTest, SourcesOwnTheirChannels) {
  {
    AudioSource first(backend);
    AudioSource second(backend);
    EXPECT_NE(first.Channel(), second.Channel());
    EXPECT_EQ(backend.OpenChannels(), 2);
    const auto coin = engine::LoadAudioClip(backend, "AudioClip/coin");
    first.SetClip(coin);
    second.SetClip(coin);
    first.Play();
    second.Play();  // overlapping coin sounds need one source each
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_TRUE(second.IsPlaying());
  }
  // Both sources went out of scope at the brace above, and their destructors closed the channels.
  // The last recorded call is therefore a Close.
  EXPECT_EQ(backend.OpenChannels(), 0);
  const auto& calls = backend.Calls();
  EXPECT_EQ(calls.back().kind, Kind::Close);
}

TEST_F(AudioTest, BackendMuteIsRecorded) {
  backend.SetMuted(true);
  EXPECT_TRUE(backend.Muted());
  backend.SetMuted(false);
  // This one is an ASSERT because the lines below index into the list and must not run if it is
  // shorter.
  ASSERT_EQ(backend.Calls().size(), 2u);
  EXPECT_EQ(backend.Calls()[0].kind, Kind::SetMuted);
  EXPECT_TRUE(backend.Calls()[0].muted);
  EXPECT_FALSE(backend.Calls()[1].muted);
}

}  // namespace
