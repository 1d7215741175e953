#pragma once
// Simple colour markup in texts: `<color=#rrggbb>`, `<color=#rrggbbaa>` or `<color=red>` opens a
// coloured run, `</color>` closes the innermost one. Anything else that looks like a tag is kept
// as literal text.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"

namespace engine {

struct RichTextSegment {
  std::string text;
  std::optional<Color> color;  // nullopt: the text part's own colour
  bool operator==(const RichTextSegment&) const = default;
};

class RichText {
 public:
  // Runs of text with their colour, in order; empty runs are left out.
  static std::vector<RichTextSegment> Segment(std::string_view markup);
  // The text with the colour tags removed.
  static std::string Strip(std::string_view markup);
  // What a renderer draws: the runs of a rich text (or the text whole); labels are shaped by the
  // code that sets them, and one that still holds unjoined Arabic letters is shaped here, whole
  // (so its letters join across colour runs, which it then loses).
  static std::vector<RichTextSegment> DisplaySegments(std::string_view text, bool richText);
};

}  // namespace engine
