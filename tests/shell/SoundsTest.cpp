// Every sound of the game plays where a player meets it: each case opens the main scene on the
// recording audio backend, does what the player does, and expects that sound's clip to be played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "audio/BGMControl.h"
#include "audio/AudioPlayer.h"
#include "audio/SoundKey.h"
#include "progress/CoinFlight.h"
#include "uikit/GUIEventHandler.h"
#include "engine/Node.h"
#include "shell/MainSceneWorld.h"
#include "state/GUIDateTime.h"
#include "state/GameData.h"
#include "uikit/SafeSetActive.h"

namespace Quillet::testing {
namespace {

void TapNode(MainSceneWorld& world, engine::Node& node) {
  const engine::Vec2 at = world.Centre(node);
  world.engine.GetInput().SetPointer(true, at);
  world.Frame();
  world.engine.GetInput().SetPointer(false, at);
  world.Frame();
}

const WordLevel& Playing() { return GameInfoHolder::Instance()->currentLevel(); }
std::string FirstWord() { return Playing().puzzleItems.front().puzzle.str(); }

void Solve(MainSceneWorld& world) {
  std::string error;
  ASSERT_TRUE(ScriptSupport::SolveLevel(world.engine, [&] { world.Frame(); }, error)) << error;
}

// A word of the level's letters that is neither one of its words nor a bonus word.
std::string WrongWord() {
  std::string word = FirstWord();
  std::reverse(word.begin(), word.end());
  for (const WordPuzzleItem& item : Playing().puzzleItems) {
    if (item.puzzle == word) return word.substr(0, 2) + word.substr(0, 1);  // a palindrome: repeat a letter
  }
  return word;
}

// The day's gift opens over home; the player taps its middle box and watches it open.
void OpenGiftBox(MainSceneWorld& w) {
  w.RunFor(2.0);
  ASSERT_TRUE(w.Get("DailyRewardPanel").ActiveInHierarchy());
  w.audio.ClearCalls();
  TapNode(w, w.Get("GiftBox1"));
  w.RunFor(2.0);
}

struct Case {
  const char* name;
  std::string clip;
  std::function<void(MainSceneWorld&)> before;  // the store before the launch
  std::function<void(MainSceneWorld&)> act;     // what the player does (the calls so far are cleared)
};

const Case kCases[] = {
    {"the music at launch", std::string(SoundKey::background), nullptr, [](MainSceneWorld&) {}},
    {"the play button", std::string(SoundKey::play), nullptr, [](MainSceneWorld& w) { w.Tap("PlayButton"); }},
    {"a chapter item", std::string(SoundKey::click), nullptr,
     [](MainSceneWorld& w) {
       w.Scenes().SwitchToSelectChapterScene();
       w.RunFor(0.8);
       w.audio.ClearCalls();
       w.Tap("ChapterItem1");
     }},
    {"a chapter page arrow", std::string(SoundKey::click), nullptr,
     [](MainSceneWorld& w) {
       w.Scenes().SwitchToSelectChapterScene();
       w.RunFor(0.8);
       w.audio.ClearCalls();
       w.Tap("ChapterPageNext");
     }},
    {"a level item", std::string(SoundKey::click), [](MainSceneWorld& w) { w.ReachLevel(3); },
     [](MainSceneWorld& w) {
       w.Scenes().SwitchToSelectChapterScene();
       w.RunFor(0.8);
       w.Tap("ChapterItem1");
       w.RunFor(0.8);
       w.audio.ClearCalls();
       w.Tap("LevelItem2");
     }},
    {"the daily gift opens", std::string(SoundKey::daily), [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) { w.RunFor(2.0); }},
    {"a gift box", std::string(SoundKey::click), [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) { OpenGiftBox(w); }},
    {"the gift box opens", std::string(SoundKey::open), [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) { OpenGiftBox(w); }},
    {"the bonus words page's close button", std::string(SoundKey::click), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       engine::Node& page = w.Get("BonusDictionaryView");
       SafeSetActive(&page, true);
       w.RunFor(0.8);
       w.audio.ClearCalls();
       TapNode(w, *page.FindByName("CloseButton"));
     }},
    {"the free coins panel's close button", std::string(SoundKey::click),
     [](MainSceneWorld& w) { w.store.SetFloat(GameData::playerCointKey, 0.0f); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Tap("HintButton");  // no coins: the free coins panel
       w.RunFor(0.8);
       engine::Node& panel = w.Get("FreeCoinsPanel");
       ASSERT_TRUE(panel.ActiveInHierarchy());
       w.audio.ClearCalls();
       TapNode(w, *panel.FindByName("CloseButton"));
     }},
    {"a letter picked", SoundKey::LetterSound(1), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Swipe(FirstWord());
     }},
    {"the word's last letter", SoundKey::LetterSound(3), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       ASSERT_GE(FirstWord().size(), 3u);
       w.Swipe(FirstWord());
     }},
    {"a level word", std::string(SoundKey::word_right), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Swipe(FirstWord());
     }},
    {"a wrong word", std::string(SoundKey::word_wrong), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Swipe(WrongWord());
     }},
    {"a word found before", std::string(SoundKey::word_already), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Swipe(FirstWord());
       w.RunFor(1.0);
       w.audio.ClearCalls();
       w.Swipe(FirstWord());
     }},
    {"a bonus word", std::string(SoundKey::word_bonus), [](MainSceneWorld& w) { w.ReachLevel(6); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       const auto found = WordDictionary::Instance()->AllLevelBonusWord().find(6);
       ASSERT_NE(found, WordDictionary::Instance()->AllLevelBonusWord().end());
       w.Swipe(std::string(found->second.front()));
     }},
    {"a hint", std::string(SoundKey::hint), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.audio.ClearCalls();
       w.Tap("HintButton");
     }},
    {"the shuffle button", std::string(SoundKey::shuffle), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.audio.ClearCalls();
       w.Tap("ShuffleButton");
     }},
    {"the level complete screen", std::string(SoundKey::win), nullptr,
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       Solve(w);
       w.RunFor(1.5);
     }},
    {"the chapter reward's coins fly", std::string(SoundKey::coin), [](MainSceneWorld& w) { w.ReachLevel(5); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       Solve(w);
       w.RunFor(3.0);
       ASSERT_EQ(w.Screen(), "GameComplete");
       w.audio.ClearCalls();
       w.Tap("NextButton");
       w.RunFor(1.0);
     }},
    {"the chapter reward's coins land", std::string(SoundKey::coindone), [](MainSceneWorld& w) { w.ReachLevel(5); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       Solve(w);
       w.RunFor(3.0);
       ASSERT_EQ(w.Screen(), "GameComplete");
       w.audio.ClearCalls();
       w.Tap("NextButton");
       w.RunFor(1.0);
     }},
};

TEST(SoundsTest, EverySoundPlaysWhereThePlayerMeetsIt) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    MainSceneWorld world;
    if (c.before) c.before(world);
    world.Open();
    if (c.clip != SoundKey::background) world.audio.ClearCalls();
    c.act(world);
    const std::vector<std::string> played = world.audio.PlayedClips();
    EXPECT_NE(std::find(played.begin(), played.end(), SoundKey::ResourceName(c.clip)), played.end())
        << ::testing::PrintToString(played);
  }
}

// Coins flying into the balance ring as they land, not as they leave: each flow below ends in a
// coin shower; frame by frame, the coin sound starts only on frames where a coin arrives.
struct CoinFlow {
  const char* name;
  std::function<void(MainSceneWorld&)> before;
  std::function<void(MainSceneWorld&)> start;  // the shower leaves during this
};

const CoinFlow kCoinFlows[] = {
    {"the chapter reward", [](MainSceneWorld& w) { w.ReachLevel(5); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       Solve(w);
       w.RunFor(3.0);
       ASSERT_EQ(w.Screen(), "GameComplete");
       w.Tap("NextButton");
     }},
    {"the daily gift", [](MainSceneWorld& w) { w.store.DeleteKey(GUIDateTime::AnotherDayKey); },
     [](MainSceneWorld& w) {
       OpenGiftBox(w);
       TapNode(w, w.Get("CollectButton"));
     }},
    {"a video's free coins", [](MainSceneWorld& w) { w.store.SetFloat(GameData::playerCointKey, 0.0f); },
     [](MainSceneWorld& w) {
       w.PlayFromHome();
       w.Tap("HintButton");  // no coins: the free coins panel
       w.RunFor(0.8);
       ASSERT_TRUE(w.Get("FreeCoinsPanel").ActiveInHierarchy());
       GUIEventHandler::Instance()->onRewardVideoCompleted.Raise();  // the video was watched
     }},
};

TEST(SoundsTest, TheCoinSoundPlaysAsTheCoinsLand) {
  const std::string coin = SoundKey::ResourceName(SoundKey::coin);
  for (const CoinFlow& flow : kCoinFlows) {
    SCOPED_TRACE(flow.name);
    MainSceneWorld world;
    if (flow.before) flow.before(world);
    world.Open();
    int arrivals = 0;
    auto landed = CoinFlight::onCoinArrived.Scoped([&arrivals](const engine::Node*) { ++arrivals; });
    const auto coinSounds = [&] {
      const std::vector<std::string> played = world.audio.PlayedClips();
      return std::count(played.begin(), played.end(), coin);
    };
    flow.start(world);
    EXPECT_EQ(coinSounds(), 0) << "a coin sound as the coins leave";
    long heard = coinSounds();
    int landedFrames = 0;
    for (int frame = 0; frame < 120; ++frame) {
      const int before = arrivals;
      world.Frame();
      const long now = coinSounds();
      if (now > heard) {
        EXPECT_GT(arrivals, before) << "a coin sound on frame " << frame << " with no coin landing";
      }
      // The first coin to land is heard; later ones may find every coin player busy.
      if (arrivals > before && landedFrames++ == 0) {
        EXPECT_GT(now, heard) << "the first coin landed on frame " << frame << " without its sound";
      }
      heard = now;
    }
    EXPECT_GT(landedFrames, 0) << "no coin landed";
  }
}

// The music follows the screens: the menus' track, then the levels' two in turn, each change a
// fade out of the old track and a fade in of the new one from its start.
TEST(SoundsTest, TheMusicFadesFromTrackToTrackBetweenScreens) {
  MainSceneWorld world;
  world.ReachLevel(2);
  world.Open();
  const BGMControl& music = *world.Get("Music").GetComponent<BGMControl>();
  const int channel = music.audioSource()->Channel();
  const auto playing = [&] { return world.audio.PlayingClip(channel); };
  const auto volume = [&] { return world.audio.ChannelVolume(channel); };
  EXPECT_EQ(playing(), SoundKey::ResourceName(SoundKey::background));
  EXPECT_FLOAT_EQ(volume(), BGMControl::kMusicVolume);

  struct Step {
    const char* what;
    std::function<void(MainSceneWorld&)> go;
    std::string track;
  };
  const Step steps[] = {
      {"home to level 2", [](MainSceneWorld& w) { w.Tap("PlayButton"); }, std::string(SoundKey::background_levels[1])},
      {"level 2 to level 3", [](MainSceneWorld& w) {
         Solve(w);
         w.RunFor(3.0);
         ASSERT_EQ(w.Screen(), "GameComplete");
         w.Tap("NextButton");
       }, std::string(SoundKey::background_levels[0])},
      {"back home", [](MainSceneWorld& w) { w.Tap("BackButton"); }, std::string(SoundKey::background)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    const std::string before = playing();
    step.go(world);
    // Down to silence on the old track, never a jump to the new one at full volume.
    float last = volume();
    int frames = 0;
    while (playing() == before && frames++ < 240) {
      world.Frame();
      if (playing() == before) {
        EXPECT_LE(volume(), last + 1e-6f) << "the old track swells as it fades";
        last = volume();
      }
    }
    ASSERT_EQ(playing(), SoundKey::ResourceName(step.track));
    EXPECT_LT(volume(), 0.1f * BGMControl::kMusicVolume) << "the new track starts loud";
    world.RunFor(BGMControl::kFadeInSeconds + 0.1);
    EXPECT_FLOAT_EQ(volume(), BGMControl::kMusicVolume);
  }
}

// The one click sound a tap on the play button makes: "gotoplay", not "click" beside it.
TEST(SoundsTest, ALockedLevelItemMakesNoSound) {
  MainSceneWorld world;
  world.ReachLevel(2);
  world.Open();
  world.Scenes().SwitchToSelectChapterScene();
  world.RunFor(0.8);
  world.Tap("ChapterItem1");
  world.RunFor(0.8);
  world.audio.ClearCalls();
  world.Tap("LevelItem5");  // not reached yet
  const std::vector<std::string> played = world.audio.PlayedClips();
  EXPECT_EQ(std::count(played.begin(), played.end(), SoundKey::ResourceName(SoundKey::click)), 0)
      << ::testing::PrintToString(played);
}

}  // namespace
}  // namespace Quillet::testing
