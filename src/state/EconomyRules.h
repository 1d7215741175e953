#pragma once
// The economy's arithmetic, apart from the screens and the store: what a hint costs and whether
// the balance pays it, what star letters, bonus words and chapters pay, the brilliance of a word
// in a row, the daily gift's weighted draw and its video payout, and the interstitial policy.
// The game's managers (the coin manager, the level holder, the board, the progress store, the
// daily panel, the ad policy) call these with the applied configuration's numbers, and so does
// the economy simulator of verbosa-tool, so the two can never disagree on a rule.
//
// Pure functions of their arguments: no store, no clock, no configuration object, no logging.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "state/GameConfig.h"

namespace Quillet {

// The moments at which the level-complete and home screens offer the level interstitial; the
// configuration's "interad_delay" picks which of them actually tries.
enum class InterAdMoment {
  CompleteViewPrepared,  // the level-complete view is prepared, before it shows (0)
  NextButtonDecided,     // the level-complete view decides its next button (1 at once, 2 after 0.5 s)
  ContinueTapped,        // the player taps the level-complete view's continue button (4)
  PlayFromHome,          // play started from home, after the switch to the play screen was asked (4)
};

namespace EconomyRules {

// The daily gift's half-price period multiplies the hint price by this.
inline constexpr float kHalfPriceFactor = 0.5f;
inline constexpr std::string_view kDailyCoinsType = "coins";

// --- hints ---------------------------------------------------------------------------------
// The price of one hint: the configured price times the half-price factor (1 or 0.5).
inline constexpr float HintPrice(float configuredPrice, float costMultiply) { return configuredPrice * costMultiply; }
// A balance equal to the price is enough.
inline constexpr bool CanPayHint(float balance, float price) { return !(balance < price); }

// --- level payouts -------------------------------------------------------------------------
// Star letters uncovered on the newest level pay per letter.
inline constexpr float StarCoins(float coinsPerLetter, int letters) {
  return coinsPerLetter * static_cast<float>(letters);
}
// Which cells of a placed word are star cells: the level's special word stored in capitals stars
// the whole word, stored with small letters only its first letter; a special word that is not
// this word (once upper-cased) stars nothing.
enum class StarCells { None, FirstLetter, WholeWord };
StarCells StarCellsOf(std::string_view specialWord, std::string_view specialUpper, std::string_view placedWord);
// How many star letters a word of `letters` letters carries.
int StarLetterCount(StarCells cells, int letters);
// A new completion of a level earns its found bonus words' coins and, at a chapter's last level,
// the chapter reward.
inline constexpr float LevelPayoutCoins(float coinsPerBonusWord, int bonusWords, bool chapterEnd, float chapterReward) {
  return coinsPerBonusWord * static_cast<float>(bonusWords) + (chapterEnd ? chapterReward : 0.0f);
}

// --- brilliance ----------------------------------------------------------------------------
// The points of the `combo`-th correct word in a row: entry combo of the table, its last entry
// beyond it; nothing for no combo or no table.
int ComboPoints(std::span<const int> table, int combo);
// The points of a run of `words` correct words in a row.
int RunPoints(std::span<const int> table, int words);

// --- the daily gift ------------------------------------------------------------------------
// The weighted draw: thresholds (running sum / total x 1000, in floats) against a number from
// 0 to 999; the first entry whose threshold is above it, entry 0 when none is. An empty table
// gives no coins.
std::vector<float> DailyThresholds(const std::vector<DailyRewardItem>& table);
DailyRewardItem DailyPick(const std::vector<DailyRewardItem>& table, int draw);
inline constexpr int kDailyDrawRange = 1000;  // the draw is Range(0, kDailyDrawRange)
inline bool DailyIsCoins(const DailyRewardItem& item) { return item.type == kDailyCoinsType; }
// Collected: the coins of a coins gift (0 for a half-price gift).
inline float DailyCollectCoins(const DailyRewardItem& item) {
  return DailyIsCoins(item) ? static_cast<float>(item.count) : 0.0f;
}
// Collected: the seconds of half price a half-price gift gives (its count is minutes).
inline int DailyHalfPriceSeconds(const DailyRewardItem& item) { return DailyIsCoins(item) ? 0 : item.count * 60; }
// Asked for through a video before the reveal: coins whatever was drawn, twice the count when the
// video was watched to the end, the count when it was cut short. The daily panel credits this on
// top of the generic video reward, which a video watched to the end also pays.
inline float DailyVideoExtraCoins(const DailyRewardItem& item, bool watchedToEnd, float videoRewardCoins) {
  const float count = static_cast<float>(item.count);
  return watchedToEnd ? 2.0f * count - videoRewardCoins : count;
}

// --- interstitials -------------------------------------------------------------------------
enum class InterstitialVerdict {
  Show,
  BeforeAfterLevel,  // the level reached is below "after_level"
  TooFewLevels,      // below "after_level_every_one", fewer than "every_level" levels since the last
  TooSoon,           // less than "time_restrict" seconds since the last
};
// Whether the level interstitial may show now. `secondsSinceLast` is ignored when none was ever
// shown; a negative value (a clock set back) counts as too soon.
InterstitialVerdict InterstitialFor(const FullAdsConfig& rules, int unlockLevel, int lastPlayingOrder,
                                    int lastShownLevel, bool everShown, double secondsSinceLast);
// Whether the configuration's "interad_delay" tries the level interstitial at `moment`; the
// delay of value 2 tries after kDelayedInterstitialSeconds.
bool InterstitialTriesAt(int interadDelay, InterAdMoment moment);
inline constexpr double kDelayedInterstitialSeconds = 0.5;

}  // namespace EconomyRules
}  // namespace Quillet
