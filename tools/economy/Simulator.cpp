/*
 * Plays the word game's economy for many simulated players without the game itself, to show how
 * coins, hints and ads develop level by level. The configuration and the packed level data are
 * first reduced to plain facts, which the players then share read-only. A player is a bot with its
 * own random generator, clock and balance; it groups levels into sessions and days and takes a
 * snapshot of its running totals after each level. Rules for prices, payouts and ads come from the
 * shared economy rules, so the code here decides behaviour and timing. Worker threads share out
 * the players, and a player's result depends on its seed, type and number, not on the thread that
 * ran it.
 */
#include "economy/Simulator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <thread>
#include <utility>

#include "content/BackgroundControl.h"
#include "content/LevelCatalogue.h"
#include "content/SafetyUtils.h"
#include "dictionary/WordTables.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SaturatingMath.h"
#include "engine/Utf.h"
#include "state/EconomyRules.h"
#include "state/GameData.h"

namespace economy {

namespace Rules = Quillet::EconomyRules;

// --- player types --------------------------------------------------------------------------

const std::vector<Habits>& PresetHabits() {
  // name, words without help, bonus words, hints when stuck, video acceptance, sessions a day,
  // levels a session, seconds a word
  static const std::vector<Habits> presets = {
      {"casual", 0.70, 0.3, 3, 0.25, 2, 4, 12.0},
      {"regular", 0.85, 1.0, 2, 0.50, 3, 6, 8.0},
      {"expert", 0.97, 2.5, 1, 0.10, 4, 12, 5.0},
  };
  return presets;
}

// The match is exact, including case. The pointer refers to the static preset list, so it stays
// valid for the callers; an unknown name gives nullptr.
const Habits* FindPreset(std::string_view name) {
  for (const Habits& habits : PresetHabits()) {
    if (habits.name == name) return &habits;
  }
  return nullptr;
}

// --- inputs --------------------------------------------------------------------------------

bool ReadConfig(std::string_view documentText, EconomyConfig& out, std::string& error) {
  // The game's own reader: the same keys, ranges and fallbacks to the packaged default.
  Quillet::GameConfig config;
  // The fields are copied only after the document was accepted, so a refused one leaves the
  // caller's configuration as it was.
  if (!config.ApplyDocumentText(documentText)) {
    error = "the configuration is not a JSON object";
    return false;
  }
  out.hintCoins = config.HintRequiredCoins;
  out.bonusCoins = config.BonusWordRewardCoins;
  out.starCoins = config.StarWordLetterRewardCoins;
  out.videoRewardCoins = config.VideoRewardCoins;
  out.chapterRewardCoins = config.ChapterRewardCoins;
  out.brilliance = config.BrillianceNumbers;
  out.daily = config.DailyReward;
  out.fullAds = config.FullAds;
  out.interadDelay = config.interad_delay;
  return true;
}

namespace {

bool ReadPacked(const std::string& assetsDir, const std::string& name, std::string& text, std::string& error) {
  Quillet::DecompressResult result = Quillet::SafetyUtils::DecompressFile(assetsDir + "/Data/" + name);
  if (!result.ok) {
    error = std::move(result.error);
    return false;
  }
  text = std::move(result.text);
  return true;
}

// Cells as the board lays them out: a shared grid position is one cell of both words.
void PlaceCells(const Quillet::WordLevel& level, LevelFacts& facts) {
  // Maps a grid position to its cell number, counted up in the order the positions are first met.
  // If CAT runs across from row 0, column 0, it gets cells 0, 1, 2; a word going down from row 0,
  // column 2 starts with cell 2 again and continues with 3.
  std::map<std::pair<int, int>, int> cells;
  for (const Quillet::WordPuzzleItem& item : level.puzzleItems) {
    const std::string word = item.puzzle.str();
    const int letters = static_cast<int>(engine::Utf16Length(word));
    std::vector<int> own;
    for (int j = 0; j < letters; ++j) {
      const bool vertical = item.direction == Quillet::PuzzleDirection::Vertical;
      const std::pair<int, int> at{vertical ? item.row + j : item.row, vertical ? item.column : item.column + j};
      const auto [it, added] = cells.emplace(at, static_cast<int>(cells.size()));
      own.push_back(it->second);
    }
    // A word placed twice is kept once, as the board keeps it.
    if (std::find(facts.words.begin(), facts.words.end(), word) != facts.words.end()) continue;
    facts.words.push_back(word);
    facts.wordCells.push_back(std::move(own));
  }
  facts.cellCount = static_cast<int>(cells.size());
}

}  // namespace

// The output is cleared only after the files, the catalogue and the word tables have all been
// accepted, so a failure leaves the caller's old list untouched.
bool LoadLevels(const std::string& assetsDir, std::string_view language, int levels, std::vector<LevelFacts>& out,
                std::string& error) {
  const std::string code(language);
  std::string levelText, bonusText, specialText;
  if (!ReadPacked(assetsDir, code + "l", levelText, error)) return false;
  if (!ReadPacked(assetsDir, code + "b", bonusText, error)) return false;
  if (!ReadPacked(assetsDir, code + "s", specialText, error)) return false;
  // A player at the last level gets the repeats appended, as the game does.
  const Quillet::LevelCatalogue catalogue = Quillet::LevelCatalogue::Build(levelText, levels);
  if (!catalogue.error.empty()) {
    error = code + "l: " + catalogue.error;
    return false;
  }
  // The loop below indexes the catalogue by order minus one without a further check and relies on
  // this test.
  if (catalogue.levels.size() < static_cast<size_t>(levels)) {
    error = "the catalogue has " + std::to_string(catalogue.levels.size()) + " levels, fewer than " +
            std::to_string(levels);
    return false;
  }
  const std::shared_ptr<const Quillet::WordTables> tables = Quillet::WordTables::Build(
      std::move(bonusText), std::move(specialText), Quillet::LevelRepeatSource{catalogue.sourceCount, catalogue.expanded});
  if (tables == nullptr) {
    error = "the word tables could not be built";
    return false;
  }
  const std::string caseLanguage = code == "us" ? "en" : code;
  out.clear();
  out.reserve(static_cast<size_t>(levels));
  for (int order = 1; order <= levels; ++order) {
    const Quillet::WordLevel& level = catalogue.levels[static_cast<size_t>(order) - 1];
    LevelFacts facts;
    facts.order = order;
    PlaceCells(level, facts);
    facts.chapterEnd = Quillet::BackgroundControl::IsChapterLastLevel(order);
    // Star cells, as the board marks them on the newest level.
    if (const std::string_view* special = tables->SpecialWord(order); special != nullptr && !special->empty()) {
      const std::string upper = engine::ToUpper(*special, caseLanguage);
      // One flag per cell rather than a count per word, so a star on a crossing of two words is
      // counted and paid once.
      facts.starCells.assign(static_cast<size_t>(facts.cellCount), 0);
      for (size_t i = 0; i < facts.words.size(); ++i) {
        const auto cells = Rules::StarCellsOf(*special, upper, facts.words[i]);
        const int stars = Rules::StarLetterCount(cells, static_cast<int>(facts.wordCells[i].size()));
        for (int j = 0; j < stars; ++j) facts.starCells[static_cast<size_t>(facts.wordCells[i][static_cast<size_t>(j)])] = 1;
      }
      facts.starLetters = static_cast<int>(std::count(facts.starCells.begin(), facts.starCells.end(), 1));
    }
    // Gives a level without a special word its full set of zero flags, since the players index
    // this list by cell. When the flags were set above, the size already fits and nothing changes.
    facts.starCells.resize(static_cast<size_t>(facts.cellCount), 0);
    // Bonus words the evaluator takes: not a level word, of a length some level word has.
    if (const auto bonus = tables->AllLevelBonusWord.find(order); bonus != tables->AllLevelBonusWord.end()) {
      for (const std::string_view word : bonus->second) {
        if (word.empty()) continue;
        const std::string text(word);
        // Measured in UTF-16 units like the cells of the level words; another unit would make the
        // length comparison below fail for some scripts.
        const size_t length = engine::Utf16Length(text);
        const bool levelWord = std::find(facts.words.begin(), facts.words.end(), text) != facts.words.end();
        const bool lengthKnown = std::any_of(facts.wordCells.begin(), facts.wordCells.end(),
                                             [length](const std::vector<int>& c) { return c.size() == length; });
        const bool seen = std::find(facts.bonusWords.begin(), facts.bonusWords.end(), text) != facts.bonusWords.end();
        // With level words of 3 and 4 letters, a bonus word of 5 letters is dropped, and so is a
        // repeated one. The list holds its own copies of the texts, so it does not depend on the
        // tables staying alive.
        if (!levelWord && lengthKnown && !seen && length > 1) facts.bonusWords.push_back(text);
      }
    }
    out.push_back(std::move(facts));
  }
  return true;
}

// --- one player ----------------------------------------------------------------------------

namespace {

// Scrambles a number so that neighbouring inputs, such as players 1 and 2, start their generators
// far apart. The additions and multiplications are meant to wrap, which is well defined for
// unsigned integers.
uint64_t SplitMix(uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

struct Player {
  float coins = Quillet::GameData::DefaultCoins;
  int brilliance = 0;
  // The counters and the play time in here grow through the whole run. Its coins and brilliance
  // are not kept up to date; they are filled in on the copy made at the end of a level.
  LevelSample totals;
  double clock = 0;         // simulated seconds since midnight of day 0
  // The clock starts at 0, so -1 means that no half-price period is running.
  double halfPriceUntil = -1;
  bool everShown = false;
  double lastShownAt = 0;
  int lastShownLevel = 1;  // the store's default
  int lastPlayingOrder = 1;
};

// One player's run. The configuration, habits and time costs are held by reference and must
// outlive the bot. Balance, clock and totals are not reset between calls, so a fresh player needs
// a fresh bot. The observer may be null and has no influence on the decisions.
class Bot {
 public:
  Bot(const EconomyConfig& config, const Habits& habits, const TimeCosts& time, uint64_t seed, PlayObserver* observer)
      : config_(config), habits_(habits), time_(time), random_(seed), observer_(observer) {}

  // Splits the levels into sessions and the sessions into days. With 4 levels a session and 2
  // sessions a day, levels 1 to 4 are the first session of day 0, levels 5 to 8 the second, and
  // level 9 opens day 1. Values below 1 are raised to 1, which keeps the divisions valid.
  std::vector<LevelSample> Play(const std::vector<LevelFacts>& levels) {
    std::vector<LevelSample> samples;
    samples.reserve(levels.size());
    const int perSession = std::max(1, habits_.levelsPerSession);
    const int perDay = std::max(1, habits_.sessionsPerDay);
    int session = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
      if (i % static_cast<size_t>(perSession) == 0) {
        StartSession(session / perDay, session % perDay, perDay);
        ++session;
      }
      samples.push_back(PlayLevel(levels[i]));
    }
    return samples;
  }

 private:
  // A probability of zero or less draws no random number, so setting a habit to 0 also shifts the
  // numbers that later decisions get.
  bool Chance(double p) { return p > 0.0 && random_.Value() < static_cast<float>(p); }
  // Moves the clock and the play time together. The pauses between sessions move the clock alone,
  // so they do not count as play.
  void Spend(double seconds) {
    p_.clock += seconds;
    p_.totals.playSeconds += seconds;
  }
  float HintPriceNow() const {
    const float multiply = p_.clock < p_.halfPriceUntil ? Rules::kHalfPriceFactor : 1.0f;
    return Rules::HintPrice(config_.hintCoins, multiply);
  }
  // Books the video and its time but pays nothing; the callers add the coins, because the daily
  // gift and a refused hint pay differently.
  void WatchVideo() {
    ++p_.totals.rewardedVideos;
    Spend(time_.rewardedVideoSeconds);
  }

  // Spreads the day's sessions evenly over the window: a start at 8 with a window of 12 hours and
  // 3 sessions gives 8, 12 and 16 o'clock. If the previous session ran past the planned start,
  // this one follows directly, as the clock must not go back.
  void StartSession(int day, int index, int perDay) {
    const double start = day * 86400.0 + time_.dayStartHour * 3600.0 + index * (time_.dayWindowHours * 3600.0 / perDay);
    p_.clock = std::max(p_.clock, start);
    // The day's first launch opens the daily gift.
    const int today = static_cast<int>(std::floor(p_.clock / 86400.0));
    // The day is read from the clock, not from the planned day, so a session that begins late,
    // after midnight, gets the new day's gift. The planned first session of that day then finds it
    // already taken.
    const bool gift = today != lastGiftDay_;
    if (observer_ != nullptr) observer_->SessionStart(today, gift);
    if (gift) {
      lastGiftDay_ = today;
      // The item is drawn before the video decision. Swapping the two would give other results for
      // the same seed.
      const Quillet::DailyRewardItem item = Rules::DailyPick(config_.daily, random_.Range(0, Rules::kDailyDrawRange));
      const bool video = Chance(habits_.videoAcceptance);
      if (observer_ != nullptr) observer_->DailyGift(item, video);
      if (video) {
        WatchVideo();
        p_.coins += config_.videoRewardCoins + Rules::DailyVideoExtraCoins(item, true, config_.videoRewardCoins);
      } else {
        p_.coins += Rules::DailyCollectCoins(item);
        // The half-price time starts when the gift is collected and keeps running between
        // sessions, since it is compared with the clock rather than the play time.
        if (const int seconds = Rules::DailyHalfPriceSeconds(item); seconds > 0) p_.halfPriceUntil = p_.clock + seconds;
      }
    }
    // Play from home.
    if (Rules::InterstitialTriesAt(config_.interadDelay, Quillet::InterAdMoment::PlayFromHome)) {
      TryInterstitial(p_.lastPlayingOrder);
    }
  }

  // Asks the ad policy and, when it agrees, records the ad, so that the next request sees the new
  // level and time. Returns whether an ad was shown.
  bool TryInterstitial(int order) {
    const auto verdict = Rules::InterstitialFor(config_.fullAds, order, order, p_.lastShownLevel, p_.everShown,
                                                p_.clock - p_.lastShownAt);
    if (verdict != Rules::InterstitialVerdict::Show) return false;
    p_.everShown = true;
    // Taken before the ad's own duration is spent, so the time since the last ad counts from its
    // start.
    p_.lastShownAt = p_.clock;
    p_.lastShownLevel = order;
    ++p_.totals.interstitials;
    Spend(time_.interstitialSeconds);
    return true;
  }

  // Reveals `word` and every word its letters complete; the number of words recorded.
  int Reveal(const LevelFacts& level, size_t word, std::vector<char>& cellShown, std::vector<char>& wordShown) {
    int recorded = 0;
    if (!wordShown[word]) {
      wordShown[word] = 1;
      ++recorded;
    }
    // Star letters pay as the word uncovers them (on the newest level, which a bot always plays).
    int stars = 0;
    for (const int cell : level.wordCells[word]) {
      const auto at = static_cast<size_t>(cell);
      // A cell uncovered earlier by a crossing word has already paid its star and is not paid
      // again.
      if (!cellShown[at] && level.starCells[at]) ++stars;
      cellShown[at] = 1;
    }
    p_.coins += Rules::StarCoins(config_.starCoins, stars);
    for (size_t other = 0; other < level.words.size(); ++other) {
      if (wordShown[other]) continue;
      const std::vector<int>& cells = level.wordCells[other];
      // A word whose letters were all uncovered by its crossings counts as found without being
      // spelled.
      if (std::all_of(cells.begin(), cells.end(), [&](int c) { return cellShown[static_cast<size_t>(c)] != 0; })) {
        wordShown[other] = 1;
        ++recorded;
      }
    }
    return recorded;
  }

  // Plays one level in a fixed order: bonus words, words found unaided, a wrong try and hints if
  // words are left, then payouts, time and ads. Star letters uncovered on the way pay at once, but
  // the bonus words and the chapter reward pay after the hints, so they can't finance hints on the
  // same level.
  LevelSample PlayLevel(const LevelFacts& level) {
    if (observer_ != nullptr) observer_->LevelStart(level);
    const size_t wordCount = level.words.size();
    std::vector<char> cellShown(static_cast<size_t>(level.cellCount), 0);
    std::vector<char> wordShown(wordCount, 0);
    // Level 1 is the guided one: its words are shown, and nothing else is taken.
    const bool guided = level.order == 1;

    // Bonus words first: each one raises the run of correct words.
    int bonus = 0;
    if (!guided && !level.bonusWords.empty()) {
      const double mean = std::max(0.0, habits_.bonusWordsPerLevel);
      int wanted = static_cast<int>(std::floor(mean));
      // The fraction becomes a chance: a mean of 2.5 gives 2 bonus words, and a third in about
      // half of the levels.
      if (Chance(mean - std::floor(mean))) ++wanted;
      bonus = std::min(wanted, static_cast<int>(level.bonusWords.size()));
      for (int i = 0; i < bonus; ++i) {
        if (observer_ != nullptr) observer_->BonusWord(level.bonusWords[static_cast<size_t>(i)]);
      }
    }
    // The words found without help, in placement order.
    int run = bonus;
    int found = 0;
    std::string lastFound;
    for (size_t w = 0; w < wordCount; ++w) {
      if (wordShown[w]) continue;
      if (!guided && !Chance(habits_.wordsWithoutHelp)) continue;
      // The run grows by the words completed through crossings too, while the count of found words
      // below grows by one, because only spelled words cost time.
      run += Reveal(level, w, cellShown, wordShown);
      ++found;
      lastFound = level.words[w];
      if (observer_ != nullptr) observer_->FoundWord(level.words[w]);
    }
    const int revealed = static_cast<int>(std::count(wordShown.begin(), wordShown.end(), 1));
    int points = 0;
    int stuckWords = static_cast<int>(wordCount) - revealed;
    if (stuckWords == 0) {
      points = Rules::RunPoints(config_.brilliance, run);
    } else {
      // Stuck: a wrong try breaks the run, then the hints, then the rest is found in one run.
      if (observer_ != nullptr) observer_->Stuck();
      // The wrong try repeats a word already taken: the last found one, or else the first bonus
      // word. When the player has found nothing at all, no wrong try is reported, though the run
      // is still split.
      std::string again = !lastFound.empty() ? lastFound : (bonus > 0 ? level.bonusWords.front() : std::string());
      if (!again.empty() && observer_ != nullptr) observer_->Miss(again);
      points = Rules::RunPoints(config_.brilliance, run);
      const int hidden = static_cast<int>(std::count(cellShown.begin(), cellShown.end(), 0));
      // A hint never takes the last hidden letter: the player spells the last word.
      const int wanted = std::min(habits_.hintsPerStuckLevel, hidden - 1);
      for (int h = 0; h < wanted; ++h) {
        if (!Hint()) break;
      }
      // The words left over form a second run of their own. With 6 words, 4 of them revealed and
      // one bonus word, the points are those of a run of 5 plus those of a run of 2.
      points = engine::AddSaturated(points, Rules::RunPoints(config_.brilliance, static_cast<int>(wordCount) - revealed));
    }
    // The star letters still hidden are uncovered by the hints and the last words.
    int hiddenStars = 0;
    // Hints do not mark cells as shown, so the stars behind them are still open here and are paid
    // together with those of the last words.
    for (size_t c = 0; c < cellShown.size(); ++c) hiddenStars += (!cellShown[c] && level.starCells[c]) ? 1 : 0;
    p_.coins += Rules::StarCoins(config_.starCoins, hiddenStars);
    // The complete screen pays the bonus words and the chapter reward, and the brilliance.
    p_.coins += Rules::LevelPayoutCoins(config_.bonusCoins, bonus, level.chapterEnd, config_.chapterRewardCoins);
    p_.brilliance = engine::AddSaturated(p_.brilliance, points);
    // Bonus and found words cost the habit's time, stuck words their own. Hints and videos have
    // already been booked when they happened and must not be added again.
    Spend(habits_.secondsPerWord * static_cast<double>(found + bonus) +
          time_.stuckWordSeconds * stuckWords + time_.levelOverheadSeconds);
    // The level advance comes first: the policy sees the next level as reached and played.
    p_.lastPlayingOrder = level.order + 1;
    bool shown = false;
    const int delay = config_.interadDelay;
    using Moment = Quillet::InterAdMoment;
    // An ad shown at one moment updates the record that the next moment is judged by. The flag
    // reports at least one ad, while the totals count each of them.
    for (const Moment moment : {Moment::CompleteViewPrepared, Moment::NextButtonDecided, Moment::ContinueTapped}) {
      if (Rules::InterstitialTriesAt(delay, moment) && TryInterstitial(p_.lastPlayingOrder)) shown = true;
    }
    LevelSample sample = p_.totals;
    sample.coins = p_.coins;
    sample.brilliance = p_.brilliance;
    if (observer_ != nullptr) observer_->LevelEnd(level, sample, shown);
    return sample;
  }

  // One hint wanted; false when the player gives up on hints for this level.
  bool Hint() {
    using Outcome = PlayObserver::HintOutcome;
    // The time passes before the price is looked up, so a half-price period can end while the
    // player is deciding.
    Spend(time_.hintSeconds);
    if (Rules::CanPayHint(p_.coins, HintPriceNow())) {
      p_.coins -= HintPriceNow();
      ++p_.totals.hintsBought;
      if (observer_ != nullptr) observer_->Hint(Outcome::Bought);
      return true;
    }
    // Counted as soon as the balance falls short, even if a video pays for the hint afterwards;
    // one hint can therefore appear both as unaffordable and as bought.
    ++p_.totals.hintsUnaffordable;
    // A refused hint offers the free-coins video.
    if (!Chance(habits_.videoAcceptance)) {
      if (observer_ != nullptr) observer_->Hint(Outcome::RefusedDeclined);
      return false;
    }
    WatchVideo();
    p_.coins += config_.videoRewardCoins;
    // The price is looked up again because the video moved the clock and the half-price period may
    // have ended meanwhile.
    if (!Rules::CanPayHint(p_.coins, HintPriceNow())) {
      if (observer_ != nullptr) observer_->Hint(Outcome::RefusedVideoNotEnough);
      return false;
    }
    p_.coins -= HintPriceNow();
    ++p_.totals.hintsBought;
    if (observer_ != nullptr) observer_->Hint(Outcome::RefusedVideoThenBought);
    return true;
  }

  const EconomyConfig& config_;
  const Habits& habits_;
  const TimeCosts& time_;
  engine::Random random_;
  PlayObserver* observer_;
  Player p_;
  int lastGiftDay_ = -1;
};

}  // namespace

// The generator's seed is built from the seed, the type and the player in nested steps. A plain
// xor of the numbers would give type 1, player 2 the same start as type 2, player 1. Playing a
// single player again with the same inputs repeats its part of the whole simulation, for instance
// to attach an observer.
std::vector<LevelSample> PlayOne(const EconomyConfig& config, const std::vector<LevelFacts>& levels,
                                 const Habits& habits, const TimeCosts& time, uint64_t seed, int typeIndex, int player,
                                 PlayObserver* observer) {
  const uint64_t mixed = SplitMix(SplitMix(SplitMix(seed) ^ static_cast<uint64_t>(typeIndex)) ^ static_cast<uint64_t>(player));
  Bot bot(config, habits, time, mixed, observer);
  return bot.Play(levels);
}

std::vector<TypeRun> Simulate(const EconomyConfig& config, const std::vector<LevelFacts>& levels,
                              const std::vector<Habits>& types, const RunSettings& settings,
                              std::atomic<int64_t>* progress) {
  // This list and the sample lists inside it get their final size before a thread starts. Growing
  // them later would move slots that other threads are writing to.
  std::vector<TypeRun> runs(types.size());
  struct Job {
    size_t type;
    int player;
  };
  std::vector<Job> jobs;
  for (size_t t = 0; t < types.size(); ++t) {
    runs[t].habits = types[t];
    runs[t].samples.resize(static_cast<size_t>(std::max(0, settings.players)));
    for (int p = 0; p < settings.players; ++p) jobs.push_back({t, p});
  }
  // The hardware query may return 0 when the number is unknown; the next line raises that to 1. It
  // also caps the threads at the number of jobs, so 8 threads for 3 players become 3.
  unsigned threads = settings.threads > 0 ? static_cast<unsigned>(settings.threads) : std::thread::hardware_concurrency();
  threads = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(std::max<size_t>(1, jobs.size()))));
  // Each player writes only its own slot, so the split does not change the results.
  std::atomic<size_t> next{0};
  const auto work = [&] {
    // The atomic increment hands each job index to one thread. A thread with quick players simply
    // takes more jobs, so no split has to be planned.
    for (size_t j = next++; j < jobs.size(); j = next++) {
      const Job& job = jobs[j];
      runs[job.type].samples[static_cast<size_t>(job.player)] =
          PlayOne(config, levels, types[job.type], settings.time, settings.seed, static_cast<int>(job.type), job.player);
      // Progress counts levels and moves on by a whole player at a time, ending at types times
      // players times levels.
      if (progress != nullptr) *progress += static_cast<int64_t>(levels.size());
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread works through the jobs as well.
  for (unsigned i = 1; i < threads; ++i) pool.emplace_back(work);
  work();
  // The workers use this function's local variables by reference, so they must all be finished
  // before it returns.
  for (std::thread& thread : pool) thread.join();
  return runs;
}

}  // namespace economy
