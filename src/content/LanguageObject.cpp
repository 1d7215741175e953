/*
 * Pairs each fixed label with its text through one table, which both the building of the texts and
 * the node lookup walk. Start passes the language direction and the chapter reward to FillLabels,
 * which takes the finished strings from FixedLabelTexts, finds each node by the same name through
 * Label, and moves the string into the node's text part. The texts are read from GameData at that
 * moment, so they must be loaded before the component starts.
 */
#include "content/LanguageObject.h"

#include <utility>

#include "content/BackgroundControl.h"
#include "engine/TextShaper.h"
#include "state/GameConfig.h"
#include "state/GameData.h"
#include "uikit/GUITextTool.h"
#include "uikit/ValueShortCut.h"

namespace Quillet {
namespace {

struct Binding {
  std::string_view label;
  const std::string* text;  // nullptr: the chapter-reward caption
  engine::Node* LanguageObject::*field;
};

// The rows hold addresses rather than strings, so each call sees what GameData holds at that time.
// Two rows may share a text, as the two brilliance labels do, but names must stay unique because
// Label stops at the first match.
const Binding kBindings[] = {
    {"obj_daily_reward", &GameData::language_daily_reward, &LanguageObject::obj_daily_reward},
    {"obj_pick_your_gift", &GameData::language_pick_your_gift, &LanguageObject::obj_pick_your_gift},
    {"obj_collect", &GameData::language_collect, &LanguageObject::obj_collect},
    {"obj_brilliance_home", &GameData::language_brilliance, &LanguageObject::obj_brilliance_home},
    {"obj_brilliance_complete", &GameData::language_brilliance, &LanguageObject::obj_brilliance_complete},
    {"obj_settings", &GameData::language_settings, &LanguageObject::obj_settings},
    {"obj_music", &GameData::language_music, &LanguageObject::obj_music},
    {"obj_sound", &GameData::language_sound, &LanguageObject::obj_sound},
    {"obj_notifications", &GameData::language_notifications, &LanguageObject::obj_notifications},
    {"obj_privacy_policy", &GameData::language_privacy_policy, &LanguageObject::obj_privacy_policy},
    {"obj_contact_us", &GameData::language_contact_us, &LanguageObject::obj_contact_us},
    {"obj_next", &GameData::language_next, &LanguageObject::obj_next},
    {"obj_chapter_complete", &GameData::language_chapter_complete, &LanguageObject::obj_chapter_complete},
    {"obj_collect_x", nullptr, &LanguageObject::obj_collect_x},
    {"obj_bonus_words_title", &GameData::language_bonus_words_title, &LanguageObject::obj_bonus_words_title},
    {"obj_bonus_words_content", &GameData::language_bonus_words_content, &LanguageObject::obj_bonus_words_content},
    {"obj_rate_content", &GameData::language_rate_content, &LanguageObject::obj_rate_content},
    {"obj_rate_us", &GameData::language_rate_us, &LanguageObject::obj_rate_us},
};

}  // namespace

std::string LanguageObject::ChapterRewardCaption(bool rightToLeft, float chapterRewardCoins) {
  const std::string coins = ValueShortCut::FloatText(chapterRewardCoins);
  // This branch joins the parts without formatting, so a {0} in the text would not be filled in.
  if (rightToLeft) return engine::ShapeRightToLeft(GameData::language_collect_x) + " " + coins;
  return GUITextTool::Format(GameData::language_collect_x, coins);
}

std::vector<LanguageObject::LabelText> LanguageObject::FixedLabelTexts(bool rightToLeft, float chapterRewardCoins) {
  std::vector<LabelText> texts;
  texts.reserve(std::size(kBindings));
  for (const Binding& binding : kBindings) {
    // Shaping runs whatever rightToLeft says; the flag only changes the caption row.
    texts.push_back({binding.label, binding.text ? engine::ShapeRightToLeft(*binding.text)
                                                 : ChapterRewardCaption(rightToLeft, chapterRewardCoins)});
  }
  return texts;
}

engine::Node* LanguageObject::Label(std::string_view name) const {
  for (const Binding& binding : kBindings) {
    if (binding.label == name) return this->*binding.field;
  }
  return nullptr;
}

void LanguageObject::FillLabels(bool rightToLeft, float chapterRewardCoins) {
  for (LabelText& entry : FixedLabelTexts(rightToLeft, chapterRewardCoins)) {
    engine::Node* node = Label(entry.label);
    if (node == nullptr) continue;
    // An existing text part is reused, so only its string is replaced.
    engine::Text& text = node->GetText() ? *node->GetText() : node->AddText();
    text.text = std::move(entry.text);
  }
}

void LanguageObject::Start() {
  const GameConfig* config = GameConfig::Instance();
  // Without a config the caption is built for zero coins; the other labels do not depend on it.
  FillLabels(BackgroundControl::is_ar_language, config ? config->ChapterRewardCoins : 0.0f);
}

}  // namespace Quillet
