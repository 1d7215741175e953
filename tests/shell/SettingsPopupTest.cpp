// The settings popup in the main scene as the game runs it: the gear on each screen that shows it,
// the three switches and what they really switch (sound effects, music, reminders), the privacy
// policy and the support mail through the platform, and the popup's appear and close rules.
#include <gtest/gtest.h>

#include <string>

#include "audio/BGMControl.h"
#include "audio/SoundKey.h"
#include "audio/AudioPlayer.h"
#include "device/SettingViewController.h"
#include "device/SupportMail.h"
#include "engine/Audio.h"
#include "shell/ApplicationController.h"
#include "shell/MainSceneWorld.h"
#include "state/GameConfig.h"
#include "state/GameSetting.h"
#include "support/Must.h"

namespace Quillet::testing {
namespace {

class SettingsPopupTest : public ::testing::Test {
 protected:
  // Half a second outlasts the 0.3 s appear animation, so a close asked for after this call is not
  // held back. A failed ASSERT here leaves only this helper, and the calling test runs on.
  void OpenSettings() {
    world.Tap("SettingsButton");
    world.RunFor(0.5);
    ASSERT_TRUE(world.Get("SettingsPanel").ActiveInHierarchy());
  }
  // Both children are checked: with both active or both inactive the answer is false, just as when
  // only the Off child shows.
  bool SwitchShowsOn(const std::string& name) {
    return world.Get(name + "On").ActiveSelf() && !world.Get(name + "Off").ActiveSelf();
  }

  engine::RecordingAudioBackend audio;  // outlives the scene's players
  MainSceneWorld world;
};

// One world serves all four cases in turn, so each pass has to leave the popup closed and the
// stack empty for the next one.
TEST_F(SettingsPopupTest, TheGearOpensTheSettingsOnEveryScreenThatShowsIt) {
  world.ReachLevel(7);
  world.Open();
  struct Case {
    const char* screen;
    void (ApplicationSceneManager::*go)();
  };
  // A null `go` means no switch is made: the scene opens on Home, so that case has to stay first.
  const Case cases[] = {
      {"Home", nullptr},
      {"GamePlay", &ApplicationSceneManager::SwitchToPlayGameScene},
      {"LevelSelect", &ApplicationSceneManager::SwitchToSelectLevelScene},
      {"ChapterSelect", &ApplicationSceneManager::SwitchToSelectChapterScene},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    if (c.go != nullptr) (world.Scenes().*c.go)();
    // The screen change gets a full second to finish before the name is checked and the gear is
    // tapped.
    world.RunFor(1.0);
    ASSERT_EQ(world.Screen(), c.screen);
    OpenSettings();
    EXPECT_EQ(world.Interface().currentPresendingViewObjectStack.size(), 1u) << "the popup stacks itself";
    world.Tap("SettingsCloseButton");
    world.RunFor(0.5);
    EXPECT_FALSE(world.Get("SettingsPanel").ActiveInHierarchy());
    EXPECT_TRUE(world.Interface().currentPresendingViewObjectStack.empty());
  }
}

TEST_F(SettingsPopupTest, SoundOffSilencesEffectsAndMusicOffStopsTheMusic) {
  // Installs the same store and platform again, now with the recording backend in the audio slot.
  // It has to come before Open, so that the scene's players are created with the backend already
  // in place.
  engine::ScopedServices withAudio({&world.store, &world.platform, nullptr, &audio});
  world.Open();
  const BGMControl* music = world.Get("Music").GetComponent<BGMControl>();
  ASSERT_NE(music, nullptr);
  // The channel is read once and used for each later music check, so the restart further down has
  // to happen on this same channel.
  const int musicChannel = music->audioSource()->Channel();
  EXPECT_EQ(audio.PlayingClip(musicChannel), "AudioClip/bgm");

  OpenSettings();
  world.Tap("SoundSwitch");
  EXPECT_FALSE(SwitchShowsOn("SoundSwitch"));
  // Drops what was recorded so far, launch and sound switch tap included. The empty check below
  // then covers just the music tap, the close, the way into the level and the shuffle.
  audio.ClearCalls();
  world.Tap("MusicSwitch");
  EXPECT_FALSE(SwitchShowsOn("MusicSwitch"));
  EXPECT_EQ(audio.PlayingClip(musicChannel), "") << "music off stops the music at once";
  world.Tap("SettingsCloseButton");
  world.RunFor(0.5);
  world.PlayFromHome();
  world.Tap("ShuffleButton");
  world.RunFor(0.3);
  EXPECT_TRUE(audio.PlayedClips().empty()) << "no click, no shuffle sound, no music with both off";

  // And back on: the music starts again, the effects play.
  testing_support::Must(GameSetting::Instance())->SetMusicOn(true);
  // The popup is closed by now, so both settings are turned on through GameSetting itself instead
  // of by tapping the switches.
  testing_support::Must(GameSetting::Instance())->SetSoundOn(true);
  world.Tap("ShuffleButton");
  // The play screen's own track, from its beginning.
  EXPECT_EQ(audio.PlayingClip(musicChannel), SoundKey::ResourceName(SoundKey::background_levels[0]));
  // The record was found empty just before the settings came back on, so a refresh clip in it can
  // only come from the shuffle tap after that.
  const auto played = audio.PlayedClips();
  EXPECT_NE(std::find(played.begin(), played.end(), "AudioClip/refresh"), played.end());
}

TEST_F(SettingsPopupTest, NotificationsOffScheduleNoReminder) {
  // Each pass builds its own world, so the setting stored by one pass can't reach the other. The
  // "on" pass touches no switch and so relies on reminders being on by default.
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    MainSceneWorld fresh;
    fresh.Open();
    if (!on) {
      fresh.Tap("SettingsButton");
      fresh.RunFor(0.5);
      fresh.Tap("NotificationSwitch");
      // The fallback of -1 tells a stored 0 from a key that was never written.
      EXPECT_EQ(fresh.store.GetInt(GameSetting::NotificationKey, -1), 0);
    }
    fresh.engine.SetApplicationPaused(true);
    fresh.Frame();
    // With the switch on the list must not be empty, with it off it must be: `empty()` is compared
    // with `!on`.
    EXPECT_EQ(fresh.platform.notifications.empty(), !on);
    fresh.engine.SetApplicationPaused(false);
    fresh.Frame();
  }
}

TEST_F(SettingsPopupTest, PrivacyPolicyAndSupportMailLeaveThroughThePlatformAsTheGamesOwnPause) {
  // The language, screen size and level set here come back in the mail's details line as DE,
  // 1080-2400 and 9.
  world.platform.systemLanguage = "German";
  world.platform.screen.width = 1080;
  world.platform.screen.height = 2400;
  world.ReachLevel(9);
  world.Open();
  ApplicationController* app = ApplicationController::Instance();
  ASSERT_NE(app, nullptr);

  OpenSettings();
  world.Tap("PrivacyButton");
  ASSERT_EQ(world.platform.openedUrls.size(), 1u);
  EXPECT_EQ(world.platform.openedUrls[0], GameConfig::privacy_policy_url);
  EXPECT_TRUE(app->applicationPauseByAd) << "coming back from the browser offers no pause ad";
  EXPECT_TRUE(world.Get("SettingsPanel").ActiveInHierarchy()) << "the popup stays for the next choice";

  // Cleared by hand, because the privacy button has already set it. The check after the mail then
  // proves that the support button sets it too.
  app->applicationPauseByAd = false;
  world.Tap("SupportButton");
  world.RunFor(0.5);
  EXPECT_FALSE(world.Get("SettingsPanel").ActiveInHierarchy()) << "the mail closes the popup";
  EXPECT_TRUE(app->applicationPauseByAd);
  ASSERT_EQ(world.platform.mails.size(), 1u);
  const auto& mail = world.platform.mails[0];
  EXPECT_EQ(mail.to, GameConfig::support_email);
  EXPECT_EQ(mail.subject, GameData::language_support);
  // Cuts the first six characters, the length of "Guest_", which must not appear in the mail.
  // `substr` throws if the id is shorter than that.
  const std::string id = GameData::GetDeviceId().substr(6);
  // The newlines on both sides pin the whole line, so an extra field at either end fails the
  // search.
  EXPECT_NE(mail.body.find("\n" + id + "-TestOS 1-Test Phone-1080-2400-DE-9-1.0.0-us\n"), std::string::npos)
      << mail.body;
  EXPECT_EQ(mail.body.find("Guest_"), std::string::npos);
}

TEST_F(SettingsPopupTest, SwitchesFollowAChangeMadeWhileTheyAreShown) {
  world.Open();
  OpenSettings();
  ASSERT_TRUE(SwitchShowsOn("MusicSwitch"));
  // No tap and no frame comes between the setter and the check, so the switch has to change within
  // the setter call itself.
  testing_support::Must(GameSetting::Instance())->SetMusicOn(false);
  EXPECT_FALSE(SwitchShowsOn("MusicSwitch"));
  testing_support::Must(GameSetting::Instance())->SetNotificaitonOn(false);
  EXPECT_FALSE(SwitchShowsOn("NotificationSwitch"));
  EXPECT_TRUE(SwitchShowsOn("SoundSwitch"));
}

TEST_F(SettingsPopupTest, CloseWaitsForTheAppearAnimationAndTheBackKeyClosesIt) {
  world.Open();
  auto* popup = world.Get("SettingsPanel").GetComponent<SettingViewController>();
  ASSERT_NE(popup, nullptr);
  world.Tap("SettingsButton");  // two frames into the 0.3 s appear animation
  // Checked before the back key is pressed, so the flag's value comes from opening the popup and
  // not from a close request.
  ASSERT_TRUE(popup->didCloseSetting);
  world.engine.GetInput().PressBack();
  world.Frame();
  EXPECT_TRUE(world.Get("SettingsPanel").ActiveInHierarchy()) << "closing waits for the appear animation";
  // The first wait lets the appear animation end, the second lets the held back close play out. No
  // second key press is made.
  world.RunFor(0.3);
  world.RunFor(0.4);
  EXPECT_FALSE(world.Get("SettingsPanel").ActiveInHierarchy()) << "the back key's close is not lost";
  EXPECT_TRUE(world.Interface().currentPresendingViewObjectStack.empty());

  OpenSettings();
  // Now 0.7 s after the tap, well past the animation, so this back press needs no waiting and 0.4
  // s is enough for the close.
  world.RunFor(0.2);
  world.engine.GetInput().PressBack();
  world.Frame();
  world.RunFor(0.4);
  EXPECT_FALSE(world.Get("SettingsPanel").ActiveInHierarchy());
  // Opened again, it shows fully: the shade and the panel are back from their fade.
  OpenSettings();
  world.RunFor(0.3);
  EXPECT_FLOAT_EQ(world.Get("SettingsPanel").GetImage()->color.a, SettingViewController::kShadeAlpha);
  EXPECT_FLOAT_EQ(world.Get("Window").Alpha(), 1.0f);
}

}  // namespace
}  // namespace Quillet::testing
