/*
 * Checks the game's sound code against an audio backend that records instead of playing, so each
 * expectation is about clip names, channels, volumes or loop flags. A test builds its own world,
 * triggers sounds by direct calls or by stepping frames, then compares the backend's record with
 * the expected clips. The record grows until it is cleared, so tests clear it wherever earlier
 * sounds would blur the result. Time moves only when frames are run, and a test that runs none
 * sees the state right after its calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "audio/AFXButton.h"
#include "audio/AudioPlayer.h"
#include "audio/BGMControl.h"
#include "audio/CoinSoundControl.h"
#include "audio/SoundKey.h"
#include "audio/SoundManager.h"
#include "audio/UIAFX.h"
#include "engine/Audio.h"
#include "support/FakePlatform.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "state/GameSetting.h"

namespace Quillet {
namespace {

// Also passed to RunFor as a duration: 1/60 s times 60 plus 0.5 is 1.5, which truncates to exactly
// one frame.
constexpr double kFrame = 1.0 / 60.0;

// A scene with the sound manager and the settings on a recording backend. Frames advance the
// engine clock and the backend's clips together.
class SoundWorld {
 public:
  // The services are installed before the body adds components, so those components are created
  // with the fake store, platform and backend in place.
  SoundWorld() : services_({&store, &platform, nullptr, &audio}) {
    engine::Node& node = scene.Root().AddChild("Sound");
    settings = &node.AddComponent<GameSetting>();
    sound = &node.AddComponent<SoundManager>();
  }

  // Adding 0.5 rounds to the nearest frame: 0.45 s gives 27 frames. Plain truncation could lose a
  // frame when the product lands just under a whole number.
  void RunFor(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) {
      // The scene steps first, so a clip started in this frame is already on its channel when the
      // backend advances.
      scene.Step(kFrame);
      audio.Advance(kFrame);
    }
  }
  int EffectChannel() const { return sound->audioSourceEffect()->Channel(); }

  engine::MemorySettingsStore store;
  engine::FakePlatform platform;
  engine::RecordingAudioBackend audio;

 private:
  // Its place among the members matters: it points at the store, platform and backend declared
  // above, and the scene declared below is destroyed before it, while the services are still
  // installed.
  engine::ScopedServices services_;

 public:
  engine::Scene scene{"Main"};
  // Both point at components on a node of the scene, so they are valid only while the scene lives.
  GameSetting* settings = nullptr;
  SoundManager* sound = nullptr;
};

TEST(SoundManagerTest, EffectsShareOnePlayerSoANewOneCutsThePrevious) {
  SoundWorld world;
  // No frame runs in this test, so slide3 cannot end by itself; the change on the channel must
  // come from the second call.
  world.audio.SetClipLength("AudioClip/slide3", 2.0);
  world.sound->PlayAudioEffect(SoundKey::LetterSound(3));
  EXPECT_EQ(world.audio.PlayingClip(world.EffectChannel()), "AudioClip/slide3");
  world.sound->PlayAudioEffect(std::string(SoundKey::word_right));
  EXPECT_EQ(world.audio.PlayingClip(world.EffectChannel()), "AudioClip/game_word_right");
  // The record keeps the clip that was cut as well, in order of starting. The extra parentheses
  // stop the macro from splitting the list at its comma.
  EXPECT_EQ(world.audio.PlayedClips(), (std::vector<std::string>{"AudioClip/slide3", "AudioClip/game_word_right"}));
  EXPECT_FLOAT_EQ(world.audio.ChannelVolume(world.EffectChannel()), SoundManager::kEffectVolume);
  EXPECT_FALSE(world.audio.ChannelLoops(world.EffectChannel()));

  world.sound->PlayAudioEffect(std::string(SoundKey::hint), true);
  EXPECT_TRUE(world.audio.ChannelLoops(world.EffectChannel()));
  world.sound->StopAudioEffect();
  EXPECT_EQ(world.audio.PlayingClip(world.EffectChannel()), "");
}

TEST(SoundManagerTest, ClipsLoadOnceAndAMissingOneIsNotLookedForAgain) {
  SoundWorld world;
  world.audio.MarkMissing("AudioClip/slide9");
  // Six requests lead to one load per name, so a failed lookup is remembered just like a loaded
  // clip.
  for (int i = 0; i < 3; ++i) {
    world.sound->PlayAudioEffect("gamewin");
    world.sound->PlayAudioEffect("slide9");
  }
  EXPECT_EQ(world.audio.LoadCount("AudioClip/gamewin"), 1);
  EXPECT_EQ(world.audio.LoadCount("AudioClip/slide9"), 1);
  EXPECT_EQ(world.sound->clipForName("slide9"), nullptr);
  // The two entries are gamewin and the missing slide9.
  EXPECT_EQ(world.sound->CachedClipCount(), 2u);
  // The missing effect plays silence: it cut the win sound and nothing took its place.
  EXPECT_EQ(world.audio.PlayingClip(world.EffectChannel()), "");
}

TEST(SoundManagerTest, ClickKindsPickTheirSoundOnTheInterfacePlayer) {
  struct Case {
    UIAFX kind;
    const char* clip;
  };
  const Case cases[] = {{UIAFX::buy_click, "AudioClip/click"},
                        {UIAFX::close_click, "AudioClip/click"},
                        {UIAFX::ui_click, "AudioClip/click"},
                        {UIAFX::play_click, "AudioClip/gotoplay"},
                        {UIAFX::next_click, "AudioClip/gotoplay"}};
  SoundWorld world;
  // Counted after the world is built, so the difference below covers only what the five clicks
  // open.
  const int channelsBefore = world.audio.OpenChannels();
  for (const auto& c : cases) {
    world.sound->PlayUISoundEffect(c.kind);
    // The record grows through the loop, so only its newest entry belongs to this kind. The
    // printed number tells which row failed.
    EXPECT_EQ(world.audio.PlayedClips().back(), c.clip) << static_cast<int>(c.kind);
    EXPECT_EQ(world.audio.PlayingClip(world.sound->UIAudioSource().Channel()), c.clip);
  }
  // One interface player, created by the first click, separate from the effect player.
  EXPECT_EQ(world.audio.OpenChannels(), channelsBefore + 1);
  EXPECT_NE(world.sound->UIAudioSource().Channel(), world.EffectChannel());
  EXPECT_FLOAT_EQ(world.audio.ChannelVolume(world.sound->UIAudioSource().Channel()), 1.0f);
}

TEST(SoundManagerTest, SoundSettingSilencesNewEffectsButNotOneAlreadyPlaying) {
  SoundWorld world;
  world.audio.SetClipLength("AudioClip/gamewin", 5.0);
  world.sound->PlayAudioEffect("gamewin");
  world.settings->SetSoundOn(false);
  EXPECT_EQ(world.audio.PlayingClip(world.EffectChannel()), "AudioClip/gamewin");

  // gamewin is already in the record; without clearing it, an empty list could not show that all
  // three calls below were refused.
  world.audio.ClearCalls();
  world.sound->PlayAudioEffect("game_word_wrong");
  world.sound->PlayUIAudio("click");
  world.sound->PlayUISoundEffect(UIAFX::play_click);
  EXPECT_TRUE(world.audio.PlayedClips().empty());

  // Refused sounds are not kept for later: after switching on, the record holds only the one new
  // request.
  world.settings->SetSoundOn(true);
  world.sound->PlayAudioEffect("game_word_wrong");
  EXPECT_EQ(world.audio.PlayedClips(), std::vector<std::string>{"AudioClip/game_word_wrong"});
}

// Coin showers: a fixed pool of players from the layout.
class CoinWorld : public SoundWorld {
 public:
  CoinWorld() {
    engine::Node& node = scene.Root().AddChild("Coins");
    coins = &node.AddComponent<CoinSoundControl>();
    for (int i = 0; i < 2; ++i) {
      // Each player sits on its own child node with its clip set beforehand; the control is only
      // handed pointers to them.
      AudioPlayer& player = node.AddChild("coin" + std::to_string(i)).AddComponent<AudioPlayer>();
      player.SetClip(engine::LoadAudioClip(audio, "AudioClip/coin"));
      coins->coinAudio.push_back(&player);
    }
    AudioPlayer& done = node.AddChild("coindone").AddComponent<AudioPlayer>();
    done.SetClip(engine::LoadAudioClip(audio, "AudioClip/coindone"));
    coins->coinDoneAudio.push_back(&done);
    audio.ClearCalls();
  }
  CoinSoundControl* coins = nullptr;
};

TEST(CoinSoundControlTest, BusyPoolDropsTheExtraCoinSound) {
  CoinWorld world;
  world.audio.SetClipLength("AudioClip/coin", 0.5);
  // All three requests come at the same moment: two take the two players and the third finds both
  // busy.
  for (int i = 0; i < 3; ++i) world.coins->PlayCoinAudio();
  EXPECT_EQ(world.audio.PlayedClips().size(), 2u);
  world.RunFor(0.6);  // both coin clips have ended: the pool is free again
  world.coins->PlayCoinAudio();
  // Two earlier starts plus this one. Had the dropped request been queued, there would be a
  // fourth.
  EXPECT_EQ(world.audio.PlayedClips().size(), 3u);
}

TEST(CoinSoundControlTest, DelayedSoundsWaitAndObeyTheSoundSetting) {
  CoinWorld world;
  world.coins->PlayCoinSound(0.5);
  world.coins->PlayCoinDoneSound(1.0);
  // The waits add up to 27, 33 and 63 frames, or 0.45, 0.55 and 1.05 s, which brackets the 0.5 s
  // delay and passes the 1.0 s one.
  world.RunFor(0.45);
  EXPECT_TRUE(world.audio.PlayedClips().empty());
  world.RunFor(0.1);
  EXPECT_EQ(world.audio.PlayedClips(), std::vector<std::string>{"AudioClip/coin"});
  world.RunFor(0.5);
  EXPECT_EQ(world.audio.PlayedClips(), (std::vector<std::string>{"AudioClip/coin", "AudioClip/coindone"}));

  world.settings->SetSoundOn(false);
  world.audio.ClearCalls();
  world.coins->PlayCoinSound(0);
  world.coins->PlayCoinDoneSound(0);
  // Half a second is run even though the delays are zero, so a late start would show up too.
  world.RunFor(0.5);
  EXPECT_TRUE(world.audio.PlayedClips().empty());
}

TEST(BGMControlTest, MusicFollowsOnlyTheMusicSetting) {
  SoundWorld world;
  BGMControl& bgm = world.scene.Root().AddChild("Music").AddComponent<BGMControl>();
  world.RunFor(kFrame);
  // Stops the test here on null, because the next line dereferences the player.
  ASSERT_NE(bgm.audioSource(), nullptr);
  const int channel = bgm.audioSource()->Channel();
  EXPECT_EQ(world.audio.PlayingClip(channel), "AudioClip/bgm");
  EXPECT_TRUE(world.audio.ChannelLoops(channel));

  world.settings->SetSoundOn(false);  // effects off: the music plays on
  EXPECT_EQ(world.audio.PlayingClip(channel), "AudioClip/bgm");

  world.settings->SetMusicOn(false);
  EXPECT_EQ(world.audio.PlayingClip(channel), "");
  // Removes the first start from the record, so a bgm entry afterwards proves a new start.
  world.audio.ClearCalls();
  world.settings->SetMusicOn(true);
  EXPECT_EQ(world.audio.PlayingClip(channel), "AudioClip/bgm");
  EXPECT_EQ(world.audio.PlayedClips(), std::vector<std::string>{"AudioClip/bgm"});  // from the start
}

TEST(BGMControlTest, MusicOffAtLaunchStaysSilentUntilSwitchedOn) {
  SoundWorld world;
  world.settings->SetMusicOn(false);
  BGMControl& bgm = world.scene.Root().AddChild("Music").AddComponent<BGMControl>();
  world.RunFor(kFrame);
  EXPECT_TRUE(world.audio.PlayedClips().empty());
  // No frame runs before the check, so changing the setting is itself what starts the music.
  world.settings->SetMusicOn(true);
  EXPECT_EQ(world.audio.PlayingClip(bgm.audioSource()->Channel()), "AudioClip/bgm");
}

TEST(AFXButtonTest, ClickOnAButtonPlaysItsKindOfSound) {
  struct Case {
    UIAFX kind;
    bool isButton;
    std::vector<std::string> played;
  };
  // The last row repeats the first with the interface flag off: same component and kind, but no
  // sound.
  const Case cases[] = {{UIAFX::ui_click, true, {"AudioClip/click"}},
                        {UIAFX::next_click, true, {"AudioClip/gotoplay"}},
                        {UIAFX::ui_click, false, {}}};
  for (const auto& c : cases) {
    SoundWorld world;
    engine::Node& button = world.scene.Root().AddChild("button");
    button.Transform().sizeDelta = {200, 200};
    button.AddImage();
    button.SetInterfaceElement(c.isButton);
    button.AddComponent<AFXButton>().UIAFXType = c.kind;
    world.RunFor(kFrame);
    world.audio.ClearCalls();
    // Press and release over the middle of the canvas, where the button sits.
    world.scene.GetInput().SetPointer(true, {540, 960});
    // A frame of its own for the press lets the check below see the held state before the release.
    world.RunFor(kFrame);
    EXPECT_TRUE(world.audio.PlayedClips().empty());  // the sound comes with the click
    world.scene.GetInput().SetPointer(false, {540, 960});
    world.RunFor(kFrame);
    EXPECT_EQ(world.audio.PlayedClips(), c.played) << static_cast<int>(c.kind) << " " << c.isButton;
  }
}

}  // namespace
}  // namespace Quillet
