#pragma once
// The economy simulator: bot players with a few habits play the shipped catalogue from level 1,
// and every coin, hint, brilliance point and ad they meet is decided by the game's own rules
// (state/EconomyRules, the chapter table of BackgroundControl, the combo table, the daily gift's
// weighted draw, the interstitial policy) on the numbers of a configuration document. Time is a
// simulated clock and chance the engine's seedable generator, one per player, so a run depends
// only on its seed, whatever the number of threads.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "state/GameConfig.h"

namespace economy {

// How a kind of player plays.
struct Habits {
  std::string name;
  double wordsWithoutHelp = 0.8;   // chance of finding each word of a level without help
  double bonusWordsPerLevel = 1.0; // mean bonus words found per level (never more than it has)
  int hintsPerStuckLevel = 1;      // hints wanted on a level where some word was not found
  double videoAcceptance = 0.5;    // chance of accepting a rewarded video when offered one
  int sessionsPerDay = 3;
  int levelsPerSession = 5;
  double secondsPerWord = 8.0;     // play time per word found
};

// The preset player types, in output order.
const std::vector<Habits>& PresetHabits();
// A preset by name; nullptr when there is none.
const Habits* FindPreset(std::string_view name);

// Time the model gives to what is not spelling a word.
struct TimeCosts {
  double stuckWordSeconds = 25.0;     // a word not found without help, before it is found anyway
  double hintSeconds = 3.0;
  double interstitialSeconds = 15.0;
  double rewardedVideoSeconds = 30.0;
  double levelOverheadSeconds = 6.0;  // the complete screen and the way to the next level
  double dayStartHour = 8.0;          // sessions spread from here over `dayWindowHours`
  double dayWindowHours = 14.0;
};

// What the economy needs to know of one level.
struct LevelFacts {
  int order = 0;
  std::vector<std::string> words;           // placed words, in placement order
  std::vector<std::vector<int>> wordCells;  // each word's cells (indices shared by crossings)
  int cellCount = 0;
  std::vector<char> starCells;              // per cell: a star letter (the special word's)
  int starLetters = 0;                      // star cells in all
  std::vector<std::string> bonusWords;      // bonus words the level accepts, in the file's order
  bool chapterEnd = false;
};

// The numbers the rules take, read from a configuration document as the game reads it.
struct EconomyConfig {
  float hintCoins = 0, bonusCoins = 0, starCoins = 0, videoRewardCoins = 0, chapterRewardCoins = 0;
  std::vector<int> brilliance;
  std::vector<Quillet::DailyRewardItem> daily;
  Quillet::FullAdsConfig fullAds;
  int interadDelay = 0;
};
// false (with a reason) when the text is not a configuration document.
bool ReadConfig(std::string_view documentText, EconomyConfig& out, std::string& error);
// The levels 1..levels of a language's packaged content under `assetsDir` ("us": Data/usl,
// Data/usb, Data/uss), with the repeat levels the game appends for a player that far.
bool LoadLevels(const std::string& assetsDir, std::string_view language, int levels, std::vector<LevelFacts>& out,
                std::string& error);

// One player's standing after a level.
struct LevelSample {
  float coins = 0;
  int hintsBought = 0;
  int hintsUnaffordable = 0;  // hints wanted while the balance could not pay one
  int brilliance = 0;
  int interstitials = 0;
  int rewardedVideos = 0;
  double playSeconds = 0;
};

// What a bot does, as it does it; a script writer replays it in the game.
class PlayObserver {
 public:
  virtual ~PlayObserver() = default;
  virtual void SessionStart(int /*day*/, bool /*dailyGift*/) {}
  // The daily gift: drawn item; through a video, or collected.
  virtual void DailyGift(const Quillet::DailyRewardItem& /*item*/, bool /*video*/) {}
  virtual void LevelStart(const LevelFacts& /*level*/) {}
  virtual void BonusWord(const std::string& /*word*/) {}
  virtual void FoundWord(const std::string& /*word*/) {}
  // Some word of the level was not found without help.
  virtual void Stuck() {}
  // A wrong try: the word spelled again (already found), which breaks the run of correct words.
  virtual void Miss(const std::string& /*word*/) {}
  // A hint: bought at once; refused and then a video accepted (bought after it when the video
  // paid enough); refused and the video declined.
  enum class HintOutcome { Bought, RefusedVideoThenBought, RefusedVideoNotEnough, RefusedDeclined };
  virtual void Hint(HintOutcome /*outcome*/) {}
  virtual void LevelEnd(const LevelFacts& /*level*/, const LevelSample& /*after*/, bool /*interstitial*/) {}
};

struct RunSettings {
  int players = 100;   // per player type
  int levels = 100;
  uint64_t seed = 1;
  int threads = 0;     // 0: every core
  TimeCosts time;
};

// One player type's run: samples[player][level - 1].
struct TypeRun {
  Habits habits;
  std::vector<std::vector<LevelSample>> samples;
};

// Plays one player (index `player` of its type) through `levels`; samples has one entry per
// level. The generator is seeded from (seed, typeIndex, player) alone.
std::vector<LevelSample> PlayOne(const EconomyConfig& config, const std::vector<LevelFacts>& levels,
                                 const Habits& habits, const TimeCosts& time, uint64_t seed, int typeIndex, int player,
                                 PlayObserver* observer = nullptr);

// Every type's players, split across threads. `progress`, when given, counts finished levels.
std::vector<TypeRun> Simulate(const EconomyConfig& config, const std::vector<LevelFacts>& levels,
                              const std::vector<Habits>& types, const RunSettings& settings,
                              std::atomic<int64_t>* progress = nullptr);

// --- results -------------------------------------------------------------------------------
struct LevelRow {
  int level = 0;
  double coinsMedian = 0, coinsP10 = 0, coinsP90 = 0;
  // Means over the type's players, counted from the start.
  double hintsBought = 0, hintsUnaffordable = 0, brilliance = 0, interstitials = 0, rewardedVideos = 0;
  double playHours = 0;
  double shareRefused = 0;  // players refused a hint at least once so far
};
std::vector<LevelRow> Summarise(const TypeRun& run);
// The value at fraction q (0..1) of sorted values, interpolated between neighbours.
double Percentile(std::vector<float> values, double q);

std::string CsvText(const std::vector<LevelRow>& rows);
// The text summary of every type: where it runs dry, hints, ads per hour.
std::string SummaryText(const std::vector<TypeRun>& runs, const std::vector<std::vector<LevelRow>>& rows,
                        const EconomyConfig& config);

}  // namespace economy
