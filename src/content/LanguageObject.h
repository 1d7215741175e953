#pragma once
// Fills the fixed labels of the interface (daily reward, settings, rating, chapter complete, ...)
// with the current language's texts when it first starts. Each label is a node with a text part,
// set by the screen's builder; a label left unset is skipped.

#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"

namespace Quillet {

class LanguageObject final : public engine::Component {
 public:
  engine::Node* obj_daily_reward = nullptr;
  engine::Node* obj_pick_your_gift = nullptr;
  engine::Node* obj_collect = nullptr;
  engine::Node* obj_brilliance_home = nullptr;
  engine::Node* obj_brilliance_complete = nullptr;
  engine::Node* obj_settings = nullptr;
  engine::Node* obj_music = nullptr;
  engine::Node* obj_sound = nullptr;
  engine::Node* obj_notifications = nullptr;
  engine::Node* obj_privacy_policy = nullptr;
  engine::Node* obj_contact_us = nullptr;
  engine::Node* obj_next = nullptr;
  engine::Node* obj_chapter_complete = nullptr;
  engine::Node* obj_collect_x = nullptr;
  engine::Node* obj_bonus_words_title = nullptr;
  engine::Node* obj_bonus_words_content = nullptr;
  engine::Node* obj_rate_content = nullptr;
  engine::Node* obj_rate_us = nullptr;

  struct LabelText {
    std::string_view label;  // the field name ("obj_settings")
    std::string text;
  };
  // Every fixed label's text from the interface text table: shaped for right-to-left display
  // (texts without right-to-left letters come back unchanged), and the chapter-reward caption.
  static std::vector<LabelText> FixedLabelTexts(bool rightToLeft, float chapterRewardCoins);
  // Right to left: the shaped "collect_x" text, a space and the coins; otherwise "collect_x" as
  // a format with the coins as {0}.
  static std::string ChapterRewardCaption(bool rightToLeft, float chapterRewardCoins);

  // Writes the texts into the labels that are set.
  void FillLabels(bool rightToLeft, float chapterRewardCoins);

 protected:
  // Fills the labels for the current language (BackgroundControl::is_ar_language) and the
  // configured chapter reward.
  void Start() override;

 private:
  engine::Node* Label(std::string_view name) const;
};

}  // namespace Quillet
