/*
 * Works out star letters, combo points, the daily gift draw and the interstitial decision from the
 * arguments alone, keeping nothing between calls. StarLetterCount takes the StarCells value that
 * StarCellsOf returns, RunPoints adds up ComboPoints, and DailyPick walks the thresholds that
 * DailyThresholds builds. Empty tables and words are answered with zero or None instead of being
 * errors.
 */
#include "state/EconomyRules.h"

#include <algorithm>

#include "engine/SaturatingMath.h"

namespace Quillet::EconomyRules {

StarCells StarCellsOf(std::string_view specialWord, std::string_view specialUpper, std::string_view placedWord) {
  if (specialWord.empty() || placedWord != specialUpper) return StarCells::None;
  // Here the placed word equals the upper-cased special word, so a special word equal to it was
  // itself stored in capitals: "CAT" gives WholeWord, "Cat" gives FirstLetter.
  return specialWord == placedWord ? StarCells::WholeWord : StarCells::FirstLetter;
}

int StarLetterCount(StarCells cells, int letters) {
  switch (cells) {
    case StarCells::None: return 0;
    case StarCells::FirstLetter: return letters > 0 ? 1 : 0;
    case StarCells::WholeWord: return std::max(letters, 0);
  }
  return 0;
}

int ComboPoints(std::span<const int> table, int combo) {
  if (combo <= 0 || table.empty()) return 0;
  // Combo 1 reads index 0. With a table of 1, 3, 5, combo 7 is held to the size 3 and reads index
  // 2, giving 5.
  return table[std::min(static_cast<size_t>(combo), table.size()) - 1];
}

int RunPoints(std::span<const int> table, int words) {
  int points = 0;
  // With the table 1, 3, 5, a run of four words gives 1 + 3 + 5 + 5 = 14.
  for (int combo = 1; combo <= words; ++combo) points = engine::AddSaturated(points, ComboPoints(table, combo));
  return points;
}

std::vector<float> DailyThresholds(const std::vector<DailyRewardItem>& table) {
  float total = 0.0f;
  for (const DailyRewardItem& item : table) total += item.prob;
  std::vector<float> thresholds;
  thresholds.reserve(table.size());
  float running = 0.0f;
  for (const DailyRewardItem& item : table) {
    // Weights 1 and 3 give the thresholds 250 and 1000.
    running += item.prob;
    // Weights that are all zero give no threshold above any draw: entry 0 is taken.
    thresholds.push_back(total > 0.0f ? running / total * 1000.0f : 0.0f);
  }
  return thresholds;
}

DailyRewardItem DailyPick(const std::vector<DailyRewardItem>& table, int draw) {
  if (table.empty()) return DailyRewardItem{std::string(kDailyCoinsType), 0, 0.0f};
  const std::vector<float> thresholds = DailyThresholds(table);
  for (size_t j = 0; j < thresholds.size(); ++j) {
    // The comparison is strict: with thresholds 250 and 1000, draw 249 takes entry 0 and draw 250
    // takes entry 1.
    if (thresholds[j] > static_cast<float>(draw)) return table[j];
  }
  return table.front();
}

InterstitialVerdict InterstitialFor(const FullAdsConfig& rules, int unlockLevel, int lastPlayingOrder,
                                    int lastShownLevel, bool everShown, double secondsSinceLast) {
  if (unlockLevel < rules.afterLevel) return InterstitialVerdict::BeforeAfterLevel;
  // Signed on purpose: replaying an older level after an interstitial counts as too soon.
  if (lastPlayingOrder < rules.afterleveleveryone &&
      engine::SubtractSaturated(lastPlayingOrder, lastShownLevel) < rules.everyLevel) {
    // With everyLevel 3 and the last one shown at level 10, playing 12 is refused and 13 goes on.
    return InterstitialVerdict::TooFewLevels;
  }
  // The level spacing above applies even when none was ever shown; only the time check is skipped.
  if (!everShown) return InterstitialVerdict::Show;
  // A stored time in the future (clock set back) gives a negative elapsed time: refused until the
  // clock has passed it by the restriction.
  if (secondsSinceLast < rules.timeRestrict) return InterstitialVerdict::TooSoon;
  return InterstitialVerdict::Show;
}

bool InterstitialTriesAt(int interadDelay, InterAdMoment moment) {
  switch (moment) {
    case InterAdMoment::CompleteViewPrepared: return interadDelay == 0;
    case InterAdMoment::NextButtonDecided: return interadDelay == 1 || interadDelay == 2;
    case InterAdMoment::ContinueTapped:
    case InterAdMoment::PlayFromHome: return interadDelay == 4;
  }
  return false;
}

}  // namespace Quillet::EconomyRules
