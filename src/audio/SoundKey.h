#pragma once
// Names of the game's sounds. A name N is the packaged clip "AudioClip/" + N.

#include <string>
#include <string_view>

namespace Quillet {

struct SoundKey {
  static constexpr std::string_view background = "bgm";
  // The levels' music, taking turns from one level to the next (the menus keep "bgm").
  static constexpr std::string_view background_levels[] = {"bgm2", "bgm3"};
  static constexpr std::string_view play = "gotoplay";
  static constexpr std::string_view click = "click";
  // A letter added to or removed from the spelled word plays "slide" + the letters now picked.
  static constexpr std::string_view letter_x = "slide";
  static constexpr std::string_view unletter_x = "slide";
  static constexpr std::string_view shuffle = "refresh";
  static constexpr std::string_view daily = "dailyreward";
  static constexpr std::string_view open = "openbox";
  static constexpr std::string_view word_right = "game_word_right";
  static constexpr std::string_view word_wrong = "game_word_wrong";
  static constexpr std::string_view word_already = "game_word_already";
  static constexpr std::string_view word_bonus = "game_word_bonus";
  static constexpr std::string_view hint = "gamehint";
  static constexpr std::string_view win = "gamewin";
  static constexpr std::string_view welldone = "great";
  static constexpr std::string_view coin = "coin";
  static constexpr std::string_view coindone = "coindone";

  static constexpr std::string_view kClipFolder = "AudioClip/";

  // "slide3" for three picked letters.
  static std::string LetterSound(int pickedLetters) { return std::string(letter_x) + std::to_string(pickedLetters); }
  static std::string ResourceName(std::string_view name) { return std::string(kClipFolder) + std::string(name); }
};

}  // namespace Quillet
