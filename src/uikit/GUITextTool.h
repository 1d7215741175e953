#pragma once
// Text helpers of the interface toolkit.

#include <string>
#include <string_view>

namespace Quillet {

class GUITextTool {
 public:
  // The whole text (surrounding white space allowed) is an address of the form
  //   local@domain.tld : local = [A-Za-z0-9_-]+ then any ".word" groups; domain = one or more
  //   "word." groups, then a top-level part of 2 to 5 word characters (word = [A-Za-z0-9_]).
  static bool IsEmail(std::string_view strInput);

  // Composite format with one argument: every "{0}" (with or without a ":spec", which a text
  // argument ignores) becomes `arg`; "{{" and "}}" are literal braces. Other text is kept.
  static std::string Format(std::string_view format, std::string_view arg);
};

}  // namespace Quillet
