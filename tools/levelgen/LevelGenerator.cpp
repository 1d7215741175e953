/*
 * Makes a run of levels from a lexicon: it picks a base word, gathers the common words its letters
 * spell, crosses them on a board, scrambles the letters into a wheel and lists the bonus words.
 * Run carries what later levels depend on, namely the random stream, how often each base word was
 * used and when a set of letters last appeared. Levels are therefore made in order from 1, and one
 * random draw more or less changes those after it. Kept levels are read by ParsePinnedLevels and
 * take the first places. The last functions write the levels out as text.
 */
#include "levelgen/LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

#include "engine/Random.h"
#include "content/LevelFileReader.h"
#include "engine/Utf.h"
#include "levelgen/Curve.h"

namespace levelgen {
namespace {

// The engine's seedable generator, so a seed names the same content on every platform.
class Rng {
 public:
  // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  explicit Rng(int32_t seed) : random_(static_cast<uint64_t>(static_cast<uint32_t>(seed))) {}
  // The result serves as an index below n. A choice of one takes nothing from the stream, so it
  // does not shift later draws.
  int Below(int n) { return n <= 1 ? 0 : random_.Range(0, n); }
  // Dividing by 2^32 maps a 32-bit draw to 0 up to, but not including, 1, so Chance(1.0) holds and
  // Chance(0.0) does not.
  double Unit() { return static_cast<double>(random_.NextUInt()) / 4294967296.0; }
  bool Chance(double p) { return Unit() < p; }
  template <typename T>
  void Shuffle(T& items) {
    // Walks from the end and swaps each item with one at or before its place.
    for (size_t i = items.size(); i > 1; --i) std::swap(items[i - 1], items[static_cast<size_t>(Below(static_cast<int>(i)))]);
  }

 private:
  engine::Random random_;
};

// Wheels are spread out: the same letters come back only after this many levels, where the
// pool allows it.
constexpr int kReuseGap = 40;
// Boards grown for one base word at most; the best scored one is kept.
constexpr int kBoardAttempts = 8;
// Tries for one level before the run gives up, whichever step they fail at.
constexpr int kLevelTries = 200;

// Chance that a level of `order` gets the longer wheel of its band: from level 600 on the
// eight-letter wheels grow from one in ten to one in two.
double LongWheelChance(int order) {
  // Level asks only where the band has two sizes. Order 100 gives 0.5, order 450 gives 0.5 again,
  // and order 5300 gives 0.1 + 0.4 * 0.5 = 0.3.
  if (order <= 150) return std::clamp((order - 50) / 100.0, 0.0, 1.0);
  if (order <= 600) return std::clamp((order - 300) / 300.0, 0.0, 1.0);
  return 0.1 + 0.4 * std::clamp((order - 600) / 9400.0, 0.0, 1.0);
}

// From this level on, three-letter words leave the board where the wheel spells enough longer ones.
constexpr int kLongWordsFrom = 2001;
// Applies twice in Finish: to finding the wheel order and to finding a second one.
constexpr int kWheelOrderDraws = 60;

bool IsOnBoard(const std::vector<Placement>& words, std::u16string_view text) {
  return std::any_of(words.begin(), words.end(), [&](const Placement& p) { return p.word == text; });
}

struct Board {
  std::vector<Placement> words;
  int rows = 0;
  int columns = 0;
};

// The state of one Generate call. It holds references to the lexicon, rules and options, which
// must outlive it. Tutorial, Keep or Level handles each order in turn and leaves behind the
// letters that the next level must not repeat.
class Run {
 public:
  Run(const Lexicon& lexicon, const LanguageRules& rules, const GeneratorOptions& options)
      : lexicon_(lexicon),
        rules_(rules),
        options_(options),
        rng_(options.seed),
        useCount_(lexicon.words().size(), 0) {}

  // Builds a level from two given words without looking them up in the lexicon.
  bool Tutorial(GeneratedLevel& level, std::string& error) {
    const std::u16string& first = options_.firstTutorialWord;
    const std::u16string& second = options_.secondTutorialWord;
    if (first.size() < kMinWordLetters || second.size() < kMinWordLetters || first == second) {
      error = "the tutorial words must be two different words of three letters or more";
      return false;
    }
    // The wheel holds each letter as often as either word needs it.
    std::u16string letters;
    const std::u16string a = SignatureOf(first);
    const std::u16string b = SignatureOf(second);
    // set_union needs sorted input and takes the larger count of each letter: AET and EERT give
    // AEERT, enough for TEA and for TREE.
    std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(letters));
    CrosswordBuilder builder(kMaxBoardRows, kMaxBoardColumns);
    builder.Start(first, false);
    const auto spots = builder.SpotsFor(second);
    if (spots.empty()) {
      error = "the tutorial words " + engine::Utf16ToUtf8(first) + " and " + engine::Utf16ToUtf8(second) +
              " share no letter to cross at";
      return false;
    }
    // Taking the first spot makes the tutorial board the same for any seed; only the wheel order
    // is drawn.
    builder.Place(second, spots.front());
    Board board{builder.Placements(), builder.Rows(), builder.Columns()};
    if (!Finish(level, letters, board)) {
      error = "the tutorial words' letters have no wheel order fit to show";
      return false;
    }
    return true;
  }

  // A level kept by hand takes its place in the run: its bonus words are the lexicon's among
  // those it lists, and later levels keep their distance from its letters.
  void Keep(GeneratedLevel& level) {
    std::vector<std::u16string> bonus;
    for (std::u16string& word : level.bonusWords) {
      if (InLexicon(word) && !IsOnBoard(level.words, word)) bonus.push_back(std::move(word));
    }
    level.bonusWords = std::move(bonus);
    const std::u16string signature = SignatureOf(level.wheel);
    lastUsed_[signature] = level.order;
    // PickBase passes over this signature, so the first level made after the kept ones gets other
    // letters.
    previousSignature_ = signature;
  }

  // A try is a chain of base word, candidates, board and wheel, and a failure at any link starts a
  // new one. Until a try succeeds, `level` and the records of use stay as they were, though random
  // numbers are spent.
  bool Level(GeneratedLevel& level, std::string& error) {
    const int order = level.order;
    const LevelShape target = TargetShape(order);
    const LevelShape allowed = AllowedShape(order);
    for (int attempt = 0; attempt < kLevelTries; ++attempt) {
      // Tries 0 to 39 give 0, 40 to 79 give 1, and the last forty give 4.
      const int relax = attempt / 40;  // widen the word pool, then shorten the wheel, as tries fail
      int letters = target.letters.min;
      if (target.letters.max > letters && rng_.Chance(LongWheelChance(order))) ++letters;
      // Order 700 with an eight-letter draw comes down to 7 at relax 2 and 6 at relax 3, and stays
      // at 6, the allowed minimum, at relax 4.
      if (relax >= 2) letters = std::max(allowed.letters.min, letters - (relax - 1));
      const uint32_t limit = RankLimit(order, relax);
      const bool spreadOut = attempt < kLevelTries / 2;  // then allow a recent base word back
      const int64_t base = PickBase(static_cast<size_t>(letters), limit, order, spreadOut);
      if (base < 0) continue;
      std::vector<uint32_t> candidates = Spellable(lexicon_.word(static_cast<uint32_t>(base)).signature, limit);
      // The base word is itself among the candidates, so it counts towards this minimum. Order 700
      // asks for 6 words at first and for 2 at relax 4.
      const int minWords = std::max(allowed.words.min, target.words.min - relax);
      if (order >= kLongWordsFrom) {
        std::vector<uint32_t> longer;
        for (const uint32_t id : candidates) {
          if (lexicon_.word(id).text.size() > kMinWordLetters) longer.push_back(id);
        }
        // Three-letter words go only if the longer ones alone reach the target's minimum, which is
        // not relaxed here.
        if (static_cast<int>(longer.size()) >= target.words.min) candidates = std::move(longer);
      }
      if (static_cast<int>(candidates.size()) < minWords) continue;
      // Both ends of the band can come up: 6 to 10 words is 6 + Below(5).
      int want = target.words.min + rng_.Below(target.words.max - target.words.min + 1);
      want = std::min(want, static_cast<int>(candidates.size()));
      Board board = BuildBoard(static_cast<uint32_t>(base), candidates, want, limit);
      // Some candidates may find no crossing, so the board can fall short of `want`; it is
      // accepted down to `minWords`.
      if (static_cast<int>(board.words.size()) < minWords) continue;
      if (!Finish(level, lexicon_.word(static_cast<uint32_t>(base)).text, board)) continue;
      // Recency is kept by signature, so anagrams of the base word count as the same wheel, while
      // the use count belongs to the one word.
      lastUsed_[lexicon_.word(static_cast<uint32_t>(base)).signature] = order;
      ++useCount_[static_cast<size_t>(base)];
      return true;
    }
    error = "no level " + std::to_string(order) + " could be made: too few common words";
    return false;
  }

 private:
  // The share of board words in play, commonest first. At order 300 it is 0.2 + 0.2 = 0.4, or
  // about 4000 of 10000; each relax step adds a fifth, and from order 1200 on all are in. A small
  // lexicon still offers 400 words, or all it has.
  uint32_t RankLimit(int order, int relax) const {
    const double share = std::min(1.0, 0.2 + order / 1500.0 + relax * 0.2);
    const auto total = static_cast<double>(lexicon_.BoardWordCount());
    return static_cast<uint32_t>(std::max(share * total, std::min(total, 400.0)));
  }

  // Takes the least used of up to six random draws, the earlier one on a tie. Returns -1 when no
  // word is within the limit or all six draws were refused, which costs the caller one try.
  int64_t PickBase(size_t letters, uint32_t limit, int order, bool spreadOut) {
    const std::vector<uint32_t>& pool = lexicon_.BoardWordsOfLength(letters);
    // The pool is in commonness order, so the words within the limit are a prefix of it.
    const auto end = std::lower_bound(pool.begin(), pool.end(), limit,
                                      [&](uint32_t id, uint32_t l) { return lexicon_.word(id).rank < l; });
    const int eligible = static_cast<int>(end - pool.begin());
    if (eligible == 0) return -1;
    int64_t best = -1;
    const int window = options_.repeatWindow;
    for (int draw = 0; draw < 6; ++draw) {
      const uint32_t id = pool[static_cast<size_t>(rng_.Below(eligible))];
      // Holds for late tries too, when `spreadOut` is off, so neighbouring levels do not share
      // their letters.
      if (lexicon_.word(id).signature == previousSignature_) continue;
      const auto used = lastUsed_.find(lexicon_.word(id).signature);
      // A window of 2 is already met by the test above. With 3, letters used at level 10 are
      // refused at 12 and free again at 13.
      if (window > 2 && used != lastUsed_.end() && order - used->second < window) continue;
      // With 80 eligible words or fewer the gap is not asked for, as it could shut out much of the
      // pool.
      if (spreadOut && eligible > 2 * kReuseGap) {
        if (used != lastUsed_.end() && order - used->second < kReuseGap) continue;
      }
      if (best < 0 || useCount_[id] < useCount_[static_cast<size_t>(best)]) best = id;
    }
    return best;
  }

  // Looks up groups of the wheel's letters by signature instead of testing each word of the
  // lexicon. One signature can lead to several anagrams, and the ids come in no order of
  // commonness.
  std::vector<uint32_t> Spellable(std::u16string_view signature, uint32_t limit) const {
    std::vector<uint32_t> ids;
    ForEachSubMultiset(signature, kMinWordLetters, signature.size(), [&](std::u16string_view sub) {
      if (const auto* found = lexicon_.WithSignature(sub)) {
        for (const uint32_t id : *found) {
          if (lexicon_.word(id).board && lexicon_.word(id).rank < limit) ids.push_back(id);
        }
      }
    });
    return ids;
  }

  // Grows several boards greedily, each from a newly mixed word order, and returns the best. The
  // base word opens each of them, so the result has at least one word.
  Board BuildBoard(uint32_t base, const std::vector<uint32_t>& candidates, int want, uint32_t limit) {
    Board best;
    double bestScore = -1e18;
    for (int attempt = 0; attempt < kBoardAttempts; ++attempt) {
      std::vector<std::pair<double, uint32_t>> others;
      for (const uint32_t id : candidates) {
        if (id == base) continue;
        const LexiconWord& w = lexicon_.word(id);
        // Longer words first (they make the crossings), common ones a little ahead, mixed up.
        const double key = static_cast<double>(w.text.size()) + rng_.Unit() * 2.5 - static_cast<double>(w.rank) / limit;
        // The random part can lift a word past longer ones: four letters, rank near 0 and a draw
        // near 1 give almost 6.5, ahead of a six-letter word whose draw is 0.
        others.emplace_back(key, id);
      }
      // std::sort is not stable, so equal keys are settled by id to keep the result the same on
      // every platform.
      std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
      });
      CrosswordBuilder builder(kMaxBoardRows, kMaxBoardColumns);
      builder.Start(lexicon_.word(base).text, false);
      int crossings = 0;
      for (const auto& entry : others) {
        if (static_cast<int>(builder.WordCount()) >= want) break;
        const std::u16string& text = lexicon_.word(entry.second).text;
        const auto spots = builder.SpotsFor(text);
        // A word without a spot now is not tried again on this board, even if a later word would
        // open one.
        if (spots.empty()) continue;
        size_t pick = 0;
        double pickScore = -1e18;
        for (size_t i = 0; i < spots.size(); ++i) {
          const auto& s = spots[i];
          // Favours crossings and small, square boards. Two crossings on 5 x 5 score 8 - 15 = -7,
          // one crossing on 5 x 6 scores 4 - 18 - 0.8 = -14.8; the random part decides only
          // between spots that are close.
          const double score = s.crossings * 4.0 - s.rows * s.columns * 0.6 - std::abs(s.rows - s.columns) * 0.8 +
                               rng_.Unit() * 1.5;
          if (score > pickScore) {
            pickScore = score;
            pick = i;
          }
        }
        crossings += spots[pick].crossings;
        builder.Place(text, spots[pick]);
      }
      const int placed = static_cast<int>(builder.WordCount());
      // The word count outweighs the rest: a word is worth 1000, while a full 10 x 10 board costs
      // 200. Size, shape and crossings choose among boards with equally many words.
      const double score = std::min(placed, want) * 1000.0 - builder.Rows() * builder.Columns() * 2.0 -
                           std::abs(builder.Rows() - builder.Columns()) * 3.0 + crossings;
      if (score > bestScore) {
        bestScore = score;
        best = Board{builder.Placements(), builder.Rows(), builder.Columns()};
      }
      // Three boards are made even if the first is full, to have some choice of shape; from the
      // third on, a full board ends the search.
      if (placed >= want && attempt >= 2) break;
    }
    return best;
  }

  // The signature narrows the search to anagrams, so the text still has to be compared.
  bool InLexicon(const std::u16string& word) const {
    if (const auto* found = lexicon_.WithSignature(SignatureOf(word))) {
      for (const uint32_t id : *found) {
        if (lexicon_.word(id).text == word) return true;
      }
    }
    return false;
  }

  // Without `wheelWords` any order is fit.
  bool FitOnWheel(std::u16string_view wheel) const {
    return options_.wheelWords == nullptr || !options_.wheelWords->ReadsWord(wheel);
  }

  // False when the letters have no fit wheel order, or only one (the shuffle needs another).
  bool Finish(GeneratedLevel& level, const std::u16string& letters, const Board& board) {
    // Scramble so that the wheel does not already spell a board word in order.
    std::u16string wheel = letters;
    bool fit = false;
    for (int i = 0; i < kWheelOrderDraws && !fit; ++i) {
      rng_.Shuffle(wheel);
      // From the 21st draw on, an order that spells a board word is accepted, since few letters
      // may leave little else. The FitOnWheel test holds for all draws.
      fit = FitOnWheel(wheel) && (i >= 20 || !IsOnBoard(board.words, wheel));
    }
    if (!fit) return false;
    if (options_.wheelWords != nullptr) {
      bool another = false;
      // Looks for proof that the player's shuffle has somewhere to go. The search is random, so
      // letters with very few fit orders may be turned down.
      std::u16string other = wheel;
      for (int i = 0; i < kWheelOrderDraws && !another; ++i) {
        rng_.Shuffle(other);
        another = other != wheel && FitOnWheel(other);
      }
      if (!another) return false;
    }
    // Nothing can fail from here on, so a refused board leaves `level` untouched. The words must
    // be set before the bonus list and the star word, which both read them.
    level.words = board.words;
    level.rows = board.rows;
    level.columns = board.columns;
    level.wheel = wheel;
    level.bonusWords = BonusWordsFor(lexicon_, wheel, level.words);
    previousSignature_ = SignatureOf(wheel);
    PickSpecial(level);
    return true;
  }

  void PickSpecial(GeneratedLevel& level) {
    level.specialWord.clear();
    // The order is tested first, so levels 1 and 2 have no star word and draw no random number for
    // it.
    if (level.order < 3 || !rng_.Chance(options_.specialShare)) return;
    // Points into `level.words`, which must not change until the choice is made.
    std::vector<const Placement*> choices;
    for (const Placement& p : level.words) {
      if (p.word.size() >= 4) choices.push_back(&p);
    }
    // A board with only three-letter words still gets its star word.
    if (choices.empty()) {
      for (const Placement& p : level.words) choices.push_back(&p);
    }
    const Placement& star = *choices[static_cast<size_t>(rng_.Below(static_cast<int>(choices.size())))];
    // A word stored in lower case stars its first letter only. Upper case is used in about a third
    // of the cases, and also when LowerFormOf finds no lower form that turns back into the word.
    const bool everyLetter = rng_.Chance(0.35);
    const auto lower = LowerFormOf(star.word, rules_);
    level.specialWord = everyLetter || !lower ? engine::Utf16ToUtf8(star.word) : *lower;
  }

  const Lexicon& lexicon_;
  const LanguageRules& rules_;
  const GeneratorOptions& options_;
  Rng rng_;
  std::unordered_map<std::u16string, int> lastUsed_;  // wheel letters -> level that last had them
  // How often each word, by lexicon id, was the base of a level.
  std::vector<uint32_t> useCount_;
  // Letters of the level just made or kept; empty before the first one.
  std::u16string previousSignature_;
};

// Escapes quotes and backslashes and copies other bytes as they are, so UTF-8 passes through; JSON
// allows no raw control characters, so the text must hold none.
void AppendJsonString(std::string& out, std::string_view text) {
  out.push_back('"');
  for (const char c : text) {
    if (c == '"' || c == '\\') out.push_back('\\');
    out.push_back(c);
  }
  out.push_back('"');
}

}  // namespace

LevelGenerator::LevelGenerator(const Lexicon& lexicon, const LanguageRules& rules) : lexicon_(lexicon), rules_(rules) {}

// Starts a new Run each time, so equal options and lexicon give equal levels. On failure `levels`
// holds those finished before the one named in `error`.
bool LevelGenerator::Generate(const GeneratorOptions& options, std::vector<GeneratedLevel>& levels, std::string& error) {
  levels.clear();
  levels.reserve(static_cast<size_t>(std::max(options.count, 0)));
  Run run(lexicon_, rules_, options);
  // One word alone is enough to ask for the tutorial; Tutorial then reports that the other is
  // missing.
  const bool tutorial = !options.firstTutorialWord.empty() || !options.secondTutorialWord.empty();
  for (int order = 1; order <= options.count; ++order) {
    GeneratedLevel level;
    level.order = order;
    // Kept levels are found by position and win over the tutorial words at level 1. They draw no
    // random numbers, and any beyond `count` are left out.
    if (static_cast<size_t>(order) <= options.pinned.size()) {
      level = options.pinned[static_cast<size_t>(order - 1)];
      level.order = order;
      run.Keep(level);
    } else {
      const bool ok = order == 1 && tutorial ? run.Tutorial(level, error) : run.Level(level, error);
      if (!ok) return false;
    }
    levels.push_back(std::move(level));
    // A run of 1200 reports at 500, 1000 and 1200.
    if (options.progress && (order % 500 == 0 || order == options.count)) options.progress(order, options.count);
  }
  return true;
}

std::vector<std::u16string> BonusWordsFor(const Lexicon& lexicon, std::u16string_view wheel,
                                          const std::vector<Placement>& boardWords) {
  // Indexed by word length. Only lengths that occur on the board earn a bonus: with words of three
  // and five letters there, a four-letter word is not listed.
  std::vector<bool> lengthOnBoard(kMaxWheelLetters + 1, false);
  for (const Placement& p : boardWords) {
    if (p.word.size() < lengthOnBoard.size()) lengthOnBoard[p.word.size()] = true;
  }
  std::vector<std::u16string> bonus;
  ForEachSubMultiset(SignatureOf(wheel), kMinWordLetters, wheel.size(), [&](std::u16string_view sub) {
    if (!lengthOnBoard[sub.size()]) return;
    if (const auto* found = lexicon.WithSignature(sub)) {
      for (const uint32_t id : *found) {
        // Unlike Spellable, this takes words of any rank, whether or not they may stand on a
        // board.
        if (!IsOnBoard(boardWords, lexicon.word(id).text)) bonus.push_back(lexicon.word(id).text);
      }
    }
  });
  // Shorter words first, then by code unit, so the list does not depend on the order of the
  // lookup.
  std::sort(bonus.begin(), bonus.end(), [](const std::u16string& a, const std::u16string& b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
  });
  return bonus;
}

namespace {

// "order-rest" lines (the bonus and star word files) as order -> rest.
std::unordered_map<int, std::string> ByOrder(std::string_view text) {
  std::unordered_map<int, std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    const size_t dash = line.find('-');
    // "12-TEA;EAT" gives 12 and "TEA;EAT". A line with no dash or no leading number is left out,
    // and a repeated order replaces the earlier line.
    int order = 0;
    for (const char c : line.substr(0, dash)) {
      if (c < '0' || c > '9') break;
      order = order * 10 + (c - '0');
    }
    if (order > 0 && dash != std::string_view::npos) lines[order] = std::string(line.substr(dash + 1));
    start = end + 1;
  }
  return lines;
}

}  // namespace

// Reads back what LevelsJson, BonusText and SpecialText write. A level with no bonus or star line
// simply has none.
bool ParsePinnedLevels(std::string_view levelsJson, std::string_view bonusText, std::string_view specialText,
                       std::vector<GeneratedLevel>& levels, std::string& error) {
  std::vector<Quillet::WordLevel> read;
  if (!Quillet::LevelFileReader::Parse(levelsJson, read, error)) return false;
  const auto bonus = ByOrder(bonusText);
  const auto special = ByOrder(specialText);
  levels.clear();
  for (size_t i = 0; i < read.size(); ++i) {
    const Quillet::WordLevel& in = read[i];
    // Generate looks kept levels up by their place in the list, so place and order must agree.
    if (in.order != static_cast<int>(i) + 1) {
      error = "kept levels must run from 1 without gaps (level " + std::to_string(in.order) + " at place " +
              std::to_string(i + 1) + ")";
      return false;
    }
    GeneratedLevel level;
    level.order = in.order;
    level.wheel = engine::Utf8ToUtf16(in.words.view());
    level.rows = in.rowLength;
    level.columns = in.columnLength;
    for (const Quillet::WordPuzzleItem& item : in.puzzleItems) {
      level.words.push_back(Placement{engine::Utf8ToUtf16(item.puzzle.view()), item.row, item.column,
                                      item.direction == Quillet::PuzzleDirection::Vertical});
    }
    if (const auto found = bonus.find(level.order); found != bonus.end()) {
      std::string_view rest = found->second;
      while (!rest.empty()) {
        const size_t semi = rest.find(';');
        const std::string_view word = rest.substr(0, semi);
        // Empty pieces, as after a closing semicolon, are passed over.
        if (!word.empty()) level.bonusWords.push_back(engine::Utf8ToUtf16(word));
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
      }
    }
    if (const auto found = special.find(level.order); found != special.end()) level.specialWord = found->second;
    levels.push_back(std::move(level));
  }
  return true;
}

// Writes one level per line, with the words in the order they were placed. The keys "r" and "c"
// give the board's size in a level, but the first letter's row and column in a word.
std::string LevelsJson(const std::vector<GeneratedLevel>& levels) {
  std::string out = "{\"LevelItems\":[";
  for (size_t i = 0; i < levels.size(); ++i) {
    const GeneratedLevel& level = levels[i];
    out += i == 0 ? "\n" : ",\n";
    out += "{\"o\":" + std::to_string(level.order) + ",\"c\":" + std::to_string(level.columns) +
           ",\"r\":" + std::to_string(level.rows) + ",\"words\":";
    AppendJsonString(out, engine::Utf16ToUtf8(level.wheel));
    out += ",\"p\":[";
    for (size_t j = 0; j < level.words.size(); ++j) {
      const Placement& p = level.words[j];
      if (j > 0) out += ",";
      out += "{\"p\":";
      AppendJsonString(out, engine::Utf16ToUtf8(p.word));
      out += ",\"r\":" + std::to_string(p.row) + ",\"c\":" + std::to_string(p.column) +
             ",\"d\":" + (p.vertical ? "1" : "0") + "}";
    }
    out += "]}";
  }
  out += "\n]}\n";
  return out;
}

// A level without bonus words still gets its line, such as "7-", and no line break follows the
// last one.
std::string BonusText(const std::vector<GeneratedLevel>& levels) {
  std::string out;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) out += "\n";
    out += std::to_string(levels[i].order) + "-";
    for (size_t j = 0; j < levels[i].bonusWords.size(); ++j) {
      if (j > 0) out += ";";
      out += engine::Utf16ToUtf8(levels[i].bonusWords[j]);
    }
  }
  return out;
}

// A level without a star word is written as its number alone, which ByOrder leaves out on reading.
std::string SpecialText(const std::vector<GeneratedLevel>& levels) {
  std::string out;
  for (size_t i = 0; i < levels.size(); ++i) {
    if (i > 0) out += "\n";
    out += std::to_string(levels[i].order);
    if (!levels[i].specialWord.empty()) out += "-" + levels[i].specialWord;
  }
  return out;
}

}  // namespace levelgen
