#pragma once
// Where the lines of a text break, for renderers that measure text themselves.
//
// Break opportunities come from the installed text backend (the desktop build: ICU's line rules
// for the text's language), so words stay whole in languages with spaces, text without spaces
// (Chinese, Japanese, Thai) breaks between characters or words but never before closing
// punctuation ("。", "、", "」"), and a hyphenated word may break after its hyphen. WrapText fills
// each line greedily with them; a piece with no opportunity that fits (a long compound in a narrow
// box) is cut where the box ends instead of running out of it.
//
// Right-to-left paragraphs arrive shaped into display order (ShapeRightToLeft): their first words
// sit at the right end. Their opportunities are found on the paragraph read from right to left,
// and their lines are cut from the right end, so the top line holds the first words and every
// line keeps its display order.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Byte offsets into utf8 at which a new line may begin: ascending, each inside (0, size), on a
// code point boundary. languageCode as for ToUpper ("ja", "TH", empty for the neutral rules).
std::vector<size_t> LineBreakOpportunities(std::string_view utf8, std::string_view languageCode = {});

// The rules that need no Unicode tables (the fallback backend's): after a run of spaces, after a
// hyphen that follows a letter, and on either side of a CJK character, except before closing
// punctuation and after opening punctuation.
std::vector<size_t> SimpleLineBreaks(std::string_view utf8);

// One line of a wrapped text: code points [begin, end) of it, spaces at either end left out (an
// empty line has begin == end).
struct WrappedLine {
  size_t begin = 0;
  size_t end = 0;
  bool forced = false;  // cut inside a piece because no break opportunity fitted

  bool operator==(const WrappedLine&) const = default;
};

// The drawn width of code points [begin, end) of the text being wrapped, in maxWidth's unit.
using MeasureText = std::function<int(size_t begin, size_t end)>;

// The text in lines no wider than maxWidth, top line first. '\n' ends a line (an empty
// paragraph is an empty line); an empty text has no lines. A single character wider than
// maxWidth still gets a line of its own.
std::vector<WrappedLine> WrapText(std::u32string_view text, int maxWidth, const MeasureText& measure,
                                  std::string_view languageCode = {});

// The same with a text's break opportunities found once, for wrapping it at several widths or
// font sizes (best fit tries one size after another).
class TextWrapper {
 public:
  explicit TextWrapper(std::u32string_view text, std::string_view languageCode = {});
  std::vector<WrappedLine> Wrap(int maxWidth, const MeasureText& measure) const;

 private:
  struct Paragraph {
    size_t begin = 0, end = 0;  // in text_, without its '\n'
    bool rightToLeft = false;
    std::u32string reading;      // right-to-left: the paragraph in reading order
    std::vector<size_t> breaks;  // in the order read, ending with the paragraph's length
  };
  std::u32string text_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace engine
