#pragma once
// Words no letter wheel may read. The wheel shows its letters round a circle, so a player reads
// them from any letter, clockwise or counter-clockwise: an order is unfit when any run of three
// or more neighbouring letters, in either direction, is one of these words. The shipped list of
// a language ("Data/" + code + "o", one upper-case word a line, compressed like the other
// content files) holds the offensive words of that language and of English; the level
// generator keeps every stored wheel clear of them and the shuffle never lands on such an order.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

namespace Quillet {

class WheelWords {
 public:
  static constexpr size_t kMinLetters = 3;

  // One word a line (UTF-8, "\r" and blanks around it ignored); shorter words are left out.
  static WheelWords FromText(std::string_view text);
  // A packaged list (BackgroundControl::GetWheelWordsFile); empty when the language ships none.
  static WheelWords Load(std::string_view path);

  void Add(std::u16string word);
  bool empty() const { return words_.empty(); }
  size_t size() const { return words_.size(); }
  const std::unordered_set<std::u16string>& words() const { return words_; }

  // The first listed word that `circle` (the letters in slot order round the wheel) reads, or
  // empty when it reads none.
  std::u16string WordOnCircle(std::u16string_view circle) const;
  bool ReadsWord(std::u16string_view circle) const { return !WordOnCircle(circle).empty(); }

 private:
  std::unordered_set<std::u16string> words_;
  size_t longest_ = 0;
};

}  // namespace Quillet
