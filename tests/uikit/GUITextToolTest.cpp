/*
 * Checks two text helpers of GUITextTool: IsEmail against a table of accepted and refused
 * addresses, and Format, which puts one text in place of placeholder zero. Neither needs a scene
 * or any other set-up.
 */
#include "uikit/GUITextTool.h"

#include <gtest/gtest.h>

namespace Quillet {
namespace {

TEST(GUITextTool, IsEmailAcceptsThePatternAndNothingElse) {
  struct Case {
    const char* text;
    bool email;
  };
  // Blanks and line ends around the address are ignored, while one inside it fails. A row's note
  // names the part of the pattern that decides it.
  const Case cases[] = {
      {"player@example.com", true},
      {"  first.last@mail.example.org \n", true},
      {"a-b_c@x.io", true},
      {"a.b.c@x.y.museum", false},    // top-level part longer than 5
      {"name@host.abcde", true},
      {"name@host.c", false},         // shorter than 2
      {"name@host", false},           // no dot in the domain
      {"name@.com", false},
      {"name@host..com", false},
      {"first.la-st@x.com", false},   // hyphen only in the first run
      {".name@x.com", false},
      {"name.@x.com", false},
      {"na me@x.com", false},
      {"name@@x.com", false},
      {"a@b@x.com", false},
      {"@x.com", false},
      {"", false},
      {"   ", false},
      {"name@ho-st.com", false},      // the domain takes word characters only
      {"name@x.com.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(GUITextTool::IsEmail(c.text), c.email) << '"' << c.text << '"';
}

TEST(GUITextTool, FormatReplacesPlaceholderZero) {
  EXPECT_EQ(GUITextTool::Format("Collect {0}", "25"), "Collect 25");
  EXPECT_EQ(GUITextTool::Format("{0} and {0}", "x"), "x and x");
  // The format after the colon has no effect on a text argument.
  EXPECT_EQ(GUITextTool::Format("{0:N0}!", "7"), "7!");
  // Doubled braces turn into single literal ones. An index without an argument and an unclosed
  // brace stay as written rather than failing.
  EXPECT_EQ(GUITextTool::Format("{{0}} {1} {0", "x"), "{0} {1} {0");
  EXPECT_EQ(GUITextTool::Format("no placeholder", "x"), "no placeholder");
}

}  // namespace
}  // namespace Quillet
