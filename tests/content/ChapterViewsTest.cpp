// The chapter's look handed to the views: background picture, chapter colour, label texts.

#include <gtest/gtest.h>

#include <string>

#include "content/BackgroundControl.h"
#include "content/ColorConfig.h"
#include "content/LanguageObject.h"
#include "engine/MemorySettingsStore.h"
#include "engine/Scene.h"
#include "engine/Services.h"
#include "engine/TextShaper.h"
#include "state/GameData.h"
#include "support/Parts.h"

namespace Quillet {
namespace {

using testing_support::ImageOf;
using testing_support::TextOf;

// The picture is chosen from the last played level in the store each time SetBackgrounImage is
// called, so the test changes the stored level and calls again.
TEST(ChapterViews, BackgroundImageShowsTheLastPlayedChapter) {
  engine::MemorySettingsStore store;
  // Only the settings store is installed; the calls without a store argument read the last played
  // level from it.
  engine::ScopedServices services({&store, nullptr, nullptr, nullptr});
  engine::Scene scene;
  BackgroundControl* control = nullptr;
  engine::Node* image = nullptr;
  scene.Build([&](engine::Scene& s) {
    engine::Node& node = s.Root().AddChild("Background");
    control = &node.AddComponent<BackgroundControl>();
    image = &node.AddChild("bgimg");
    // The dim, half-transparent tint is there to be replaced: once a sprite is set the colour must
    // be white, which leaves the picture untinted.
    image->AddImage().color = engine::Color{0.2f, 0.2f, 0.2f, 0.5f};
  });
  ASSERT_NE(control, nullptr);
  ASSERT_EQ(BackgroundControl::Instance(), control);
  control->SetBackgrounImage();  // no image set yet: nothing happens
  EXPECT_TRUE(ImageOf(image).sprite.empty());

  control->bgImage = image;
  control->SetBackgrounImage();
  // Nothing is stored yet, so the level defaults to 1, which has background 0.
  EXPECT_EQ(ImageOf(image).sprite, "bg/bgi0");
  EXPECT_EQ(ImageOf(image).color, engine::Color::White());
  store.SetInt("last_playing_order", 71);
  control->SetBackgrounImage();
  EXPECT_EQ(ImageOf(image).sprite, "bg/bgi7");
  store.SetInt("last_playing_order", 1451);
  // This form takes the store directly. Level 1451 is in chapter 76, and 76 % 70 gives sprite 6.
  control->SetBackgrounImage(store);
  EXPECT_EQ(ImageOf(image).sprite, "bg/bgi6");
}

TEST(ChapterViews, SeriesColourIsTheChapterColourOfTheLastPlayedLevel) {
  engine::MemorySettingsStore store;
  engine::ScopedServices services({&store, nullptr, nullptr, nullptr});
  // With an empty store the level is 1 and its colour 0x06b22d; the checks below split that into
  // bytes divided by 255, with full alpha.
  const engine::Color first = ColorConfig::currentSeriesColor();
  EXPECT_EQ(first, BackgroundControl::ColorByLevel(1));
  EXPECT_NEAR(first.r, 0x06 / 255.0f, 1e-6f);
  EXPECT_NEAR(first.g, 0xb2 / 255.0f, 1e-6f);
  EXPECT_NEAR(first.b, 0x2d / 255.0f, 1e-6f);
  EXPECT_EQ(first.a, 1.0f);
  store.SetInt("last_playing_order", 50);
  // Level 50 closes the sixth chapter, whose colour is 0xff8700: red 255 / 255 is 1 and green is
  // 0x87 / 255. The call also leaves its result in lastCurrentSeriesColor, which is checked next.
  const engine::Color chapterSix = ColorConfig::currentSeriesColor();
  EXPECT_NEAR(chapterSix.r, 1.0f, 1e-6f);
  EXPECT_NEAR(chapterSix.g, 0x87 / 255.0f, 1e-6f);
  EXPECT_EQ(ColorConfig::lastCurrentSeriesColor, chapterSix);
  EXPECT_EQ(ColorConfig::currentSeriesTextColor(), engine::Color::White());
  EXPECT_EQ(ColorConfig::lastCurrentSeriesTextColor, engine::Color::White());
}

// The interface texts are static strings shared by the whole process. They are blanked before each
// test, so that just the four set here have content, and again afterwards, so that no text reaches
// another test.
class LanguageObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : GameData::InterfaceTexts()) *entry.field = "";
    GameData::language_settings = "Paramètres";
    GameData::language_brilliance = "Éclat";
    GameData::language_rate_us = "Notez-nous";
    GameData::language_collect_x = "Collecter {0}";
  }
  void TearDown() override {
    for (const auto& entry : GameData::InterfaceTexts()) *entry.field = "";
  }
};

TEST_F(LanguageObjectTest, LabelsGetTheirLanguageTexts) {
  engine::Scene scene;
  LanguageObject* labels = nullptr;
  scene.Build([&](engine::Scene& s) {
    engine::Node& node = s.Root().AddChild("Texts");
    labels = &node.AddComponent<LanguageObject>();
    // Four label nodes are assigned and the others are left unset, so filling must cope with
    // labels that have no node. The two brilliance labels take the same text.
    labels->obj_settings = &node.AddChild("settings");
    labels->obj_brilliance_home = &node.AddChild("brilliance_home");
    labels->obj_brilliance_complete = &node.AddChild("brilliance_complete");
    labels->obj_collect_x = &node.AddChild("collect_x");
    labels->obj_collect_x->AddText().fontSize = 55;
  });
  ASSERT_NE(labels, nullptr);
  // The flag is static and could still hold a value from another test, so it is set before the
  // step that runs Start.
  BackgroundControl::is_ar_language = false;
  scene.Step(1.0 / 60);  // Start fills the labels
  EXPECT_EQ(TextOf(labels->obj_settings).text, "Paramètres");
  EXPECT_EQ(TextOf(labels->obj_brilliance_home).text, "Éclat");
  EXPECT_EQ(TextOf(labels->obj_brilliance_complete).text, "Éclat");
  EXPECT_EQ(TextOf(labels->obj_collect_x).text, "Collecter 0");  // no configuration: no reward
  EXPECT_EQ(TextOf(labels->obj_collect_x).fontSize, 55);          // only the string changes

  // A whole reward is written without decimals: 25.0 replaces {0} as "25".
  labels->FillLabels(false, 25.0f);
  EXPECT_EQ(TextOf(labels->obj_collect_x).text, "Collecter 25");
}

TEST_F(LanguageObjectTest, RightToLeftTextsAreShapedAndTheRewardFollowsTheText) {
  const std::string settings = "\xD8\xA7\xD9\x84\xD8\xA5\xD8\xB9\xD8\xAF\xD8\xA7\xD8\xAF\xD8\xA7\xD8\xAA";  // Arabic "settings"
  const std::string collect = "\xD8\xA7\xD8\xAC\xD9\x85\xD8\xB9";                                            // Arabic "collect"
  GameData::language_settings = settings;
  GameData::language_collect_x = collect;
  // The texts are computed without a scene, as pairs of label name and finished string, with
  // right-to-left handling on and a reward of 50.
  const auto texts = LanguageObject::FixedLabelTexts(true, 50.0f);
  ASSERT_EQ(texts.size(), 18u);
  const auto find = [&](std::string_view label) {
    for (const auto& entry : texts) {
      if (entry.label == label) return entry.text;
    }
    // A marker instead of an empty string keeps a label absent from the list apart from one whose
    // text is blank.
    return std::string("<missing>");
  };
  EXPECT_EQ(find("obj_settings"), engine::ShapeRightToLeft(settings));
  EXPECT_NE(find("obj_settings"), settings);  // joined forms, visual order
  // The Arabic text has no {0}, so the reward is added after a space, and only after shaping,
  // which keeps its digits out of the reordering.
  EXPECT_EQ(find("obj_collect_x"), engine::ShapeRightToLeft(collect) + " 50");
  EXPECT_EQ(find("obj_rate_us"), "Notez-nous");  // left-to-right texts pass unchanged
  // Without right-to-left handling the reward goes in through {0} alone; this text has none, so
  // 12.5 does not appear and the bytes stay unshaped.
  EXPECT_EQ(LanguageObject::ChapterRewardCaption(false, 12.5f), "\xD8\xA7\xD8\xAC\xD9\x85\xD8\xB9");  // no {0}
}

}  // namespace
}  // namespace Quillet
