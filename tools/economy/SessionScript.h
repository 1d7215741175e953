#pragma once
// One simulated player's decisions written as a headless script of the game (`verbosa --headless
// --script`, with `--ads test`): the daily gift, the bonus words and words it spells, the wrong
// try, the hints, the free-coins and daily videos, the interstitials it expects, and after every
// level the coin balance the simulator reached. The script ends with the balance, brilliance and
// ad counters of the store, so a run of the game checks the simulator against the game's rules.
//
// The game draws hint letters and the daily gift from its own generator, so a script agrees
// only where that cannot matter: a daily table of one entry, no half-price gift, and an
// interstitial time restriction the fast headless clock cannot meet (0).

#include <sstream>
#include <string>

#include "economy/Simulator.h"

namespace economy {

class SessionScript final : public PlayObserver {
 public:
  // `args` goes into the script's "# args" line.
  explicit SessionScript(std::string args = "--ads test");

  void SessionStart(int day, bool dailyGift) override;
  void DailyGift(const Quillet::DailyRewardItem& item, bool video) override;
  void LevelStart(const LevelFacts& level) override;
  void BonusWord(const std::string& word) override;
  void FoundWord(const std::string& word) override;
  void Stuck() override { stuck_ = true; }
  void Miss(const std::string& word) override;
  void Hint(HintOutcome outcome) override;
  void LevelEnd(const LevelFacts& level, const LevelSample& after, bool interstitial) override;

  // The whole script, ending with the store's expectations and quit.
  std::string Text() const;

 private:
  void Line(const std::string& text) { body_ << text << '\n'; }
  void WatchRewarded();

  std::string args_;
  std::ostringstream body_;
  LevelSample last_;
  int brilliance_ = 0;
  bool started_ = false;
  bool stuck_ = false;
  bool guided_ = false;
  bool playTapped_ = false;
  int sessions_ = 0;
};

}  // namespace economy
