// Nothing that looks like a button is dead: on every screen and popup, each node drawn as a
// button (a Button the finger can reach at its centre) is tapped in a fresh copy of the game, and
// the tap must change what the player sees - the screen, a popup, a shown or hidden part, a
// picture, a text, a turn - or open another app through the platform.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "shell/MainSceneWorld.h"
#include "shell/ReachableButtons.h"
#include "uikit/GUIEventHandler.h"

namespace Quillet::testing {
namespace {

// What the player sees, without what idle animations move (positions, sizes, alpha): which parts
// show, their pictures, texts and turns, the screen and the popups.
std::string Seen(MainSceneWorld& world) {
  engine::Scene& scene = *world.engine.ActiveScene();
  const engine::DrawList list = engine::DrawList::Build(scene.Root());
  std::ostringstream out;
  out << world.Screen() << "|" << world.Interface().currentPresendingViewObjectStack.size() << "\n";
  for (const engine::DrawItem& item : list.Items()) {
    if (item.alpha < 0.05f) continue;
    out << PathOf(*item.node, scene.Root());
    if (item.image != nullptr) out << " i:" << item.image->sprite << (item.image->color.a < 0.05f ? "(clear)" : "");
    if (item.text != nullptr) out << " t:" << item.text->text;
    const engine::Vec2 at = item.node->WorldPosition();
    out << " r:" << std::lround(item.node->Transform().localRotation) << " p:" << std::lround(at.x * 5.0f) << ","
        << std::lround(at.y * 5.0f) << "\n";
  }
  return out.str();
}

std::vector<std::string> ReachableButtons(MainSceneWorld& world) {
  return testing::ReachableButtons(*world.engine.ActiveScene());
}

struct Place {
  const char* name;
  std::function<void(MainSceneWorld&)> reach;
};

void Home(MainSceneWorld& w) {
  w.ReachLevel(7);
  w.Open();
}
void Play(MainSceneWorld& w) {
  Home(w);
  w.PlayFromHome();
  ASSERT_TRUE(w.Swipe("ONCE"));  // a filled cell to tap
  w.RunFor(1.5);
}
void Open(MainSceneWorld& w, const char* popup) {
  w.Get(popup).SetActive(true);
  w.RunFor(0.6);
}

const std::vector<Place>& Places() {
  static const std::vector<Place> places = {
      {"home", Home},
      {"play", Play},
      {"complete",
       [](MainSceneWorld& w) {
         Home(w);
         w.PlayFromHome();
         std::string error;
         ASSERT_TRUE(ScriptSupport::SolveLevel(w.engine, [&w] { w.Frame(); }, error)) << error;
         w.RunFor(4.0);
       }},
      {"chapters",
       [](MainSceneWorld& w) {
         Home(w);
         w.Tap("HomeChapterButton");
         w.RunFor(1.0);
       }},
      {"levels",
       [](MainSceneWorld& w) {
         Home(w);
         w.Tap("HomeChapterButton");
         w.RunFor(1.0);
         w.Tap("ChapterItem1");
         w.RunFor(1.0);
       }},
      {"settings", [](MainSceneWorld& w) { Home(w); Open(w, "SettingsPanel"); }},
      {"rating", [](MainSceneWorld& w) { Play(w); Open(w, "RateView"); }},
      {"update", [](MainSceneWorld& w) { Home(w); Open(w, "UpdateDialog"); }},
      {"dictionary", [](MainSceneWorld& w) { Play(w); Open(w, "DictionaryPage"); }},
      {"free coins", [](MainSceneWorld& w) { Play(w); Open(w, "FreeCoinsPanel"); }},
      {"bonus words", [](MainSceneWorld& w) { Play(w); Open(w, "BonusDictionaryView"); }},
  };
  return places;
}

TEST(NoDeadButtonTest, EveryButtonOnEveryScreenChangesWhatThePlayerSees) {
  for (const Place& place : Places()) {
    std::vector<std::string> buttons;
    {
      MainSceneWorld world;
      place.reach(world);
      buttons = ReachableButtons(world);
    }
    EXPECT_FALSE(buttons.empty()) << place.name;
    for (const std::string& path : buttons) {
      SCOPED_TRACE(std::string(place.name) + ": " + path);
      MainSceneWorld world;
      place.reach(world);
      engine::Node* node = world.engine.ActiveScene()->Root().Find(path);
      ASSERT_NE(node, nullptr);
      const std::string before = Seen(world);
      const size_t opened = world.platform.openedUrls.size() + world.platform.mails.size();
      const engine::Vec2 at = world.Centre(*node);
      world.engine.GetInput().SetPointer(true, at);
      world.Frame();
      world.engine.GetInput().SetPointer(false, at);
      world.Frame();
      world.RunFor(0.25);  // mid-shake, mid-slide: a change that undoes itself still shows
      const bool leftTheGame = world.platform.openedUrls.size() + world.platform.mails.size() > opened;
      EXPECT_TRUE(leftTheGame || Seen(world) != before) << "the tap changed nothing";
    }
  }
}

}  // namespace
}  // namespace Quillet::testing
