#pragma once
// The desktop build's Unicode rules: case mapping and line break opportunities by ICU (its line
// rules for the text's language), right-to-left joining and visual order by FriBidi (Arabic
// letters take their presentation forms, lam-alef becomes one ligature, each line is ordered
// with a right-to-left base direction).

#include "engine/TextBackend.h"

namespace desktop {

class DesktopText final : public engine::TextBackend {
 public:
  std::string ToUpper(std::string_view utf8, std::string_view languageCode) const override;
  std::string ToLower(std::string_view utf8, std::string_view languageCode) const override;
  std::string ShapeRightToLeft(std::string_view utf8) const override;
  bool ContainsRightToLeft(std::string_view utf8) const override;
  std::vector<size_t> LineBreaks(std::string_view utf8, std::string_view languageCode) const override;

  // The one the program installs (engine::InstallTextBackend(&DesktopText::Instance())).
  static const DesktopText& Instance();
};

}  // namespace desktop
