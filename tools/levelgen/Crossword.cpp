/*
 * Checks a finished crossword against the board rules and grows new ones word by word.
 * CheckCrossword lays the placements into a sparse grid of its own and reads the runs back from
 * it, so it takes nothing over from the builder. CrosswordBuilder works in a fixed square area:
 * Start puts down the first word, SpotsFor lists where another may cross, and Place writes it in
 * and widens the bounds that the next SpotsFor measures against. Placements then shifts the result
 * so that the board starts at (0, 0).
 */
#include "levelgen/Crossword.h"

#include <algorithm>
#include <map>
#include <queue>

#include "engine/Utf.h"

namespace levelgen {
namespace {

std::string Where(int row, int column) { return "row " + std::to_string(row) + ", column " + std::to_string(column); }
std::string Quote(std::u16string_view word) {
  std::string out(1, '"');
  out.append(engine::Utf16ToUtf8(word)).push_back('"');
  return out;
}

// A lettered square of the checked board; squares without a letter have no entry in the map. The
// lists hold indexes into the placements, and an empty one means that no word runs that way
// through the cell.
struct GridCell {
  char16_t letter = 0;
  std::vector<size_t> across;  // words that run across through this cell
  std::vector<size_t> down;
};

}  // namespace

// Counts cells, not words: the search stops at the first perpendicular word that covers a cell.
// Letters are not compared, so a crossing that disagrees still counts here and is reported by
// CheckCrossword instead.
int CrossingsOf(const std::vector<Placement>& words, size_t index) {
  const Placement& w = words[index];
  int crossings = 0;
  for (size_t j = 0; j < w.word.size(); ++j) {
    const int row = w.row + (w.vertical ? static_cast<int>(j) : 0);
    const int column = w.column + (w.vertical ? 0 : static_cast<int>(j));
    for (size_t other = 0; other < words.size(); ++other) {
      const Placement& o = words[other];
      if (other == index || o.vertical == w.vertical) continue;
      // The place this cell would have in the other word. With `w` across from (2, 0) and `o` down
      // from (0, 3), the cell (2, 3) gives k = 2, so `o` reaches it only with three letters or
      // more.
      const int k = o.vertical ? row - o.row : column - o.column;
      const bool onLine = o.vertical ? column == o.column : row == o.row;
      if (onLine && k >= 0 && k < static_cast<int>(o.word.size())) {
        ++crossings;
        break;
      }
    }
  }
  return crossings;
}

// Gathers as many problems as it can in one pass, and stops early only for an empty board size or
// a word outside the board.
std::vector<std::string> CheckCrossword(const std::vector<Placement>& words, int rows, int columns) {
  std::vector<std::string> problems;
  if (rows <= 0 || columns <= 0) {
    problems.push_back("board size " + std::to_string(rows) + " x " + std::to_string(columns) + " is empty");
    return problems;
  }
  std::map<std::pair<int, int>, GridCell> grid;
  bool inside = true;
  for (size_t i = 0; i < words.size(); ++i) {
    const Placement& w = words[i];
    for (size_t j = 0; j < w.word.size(); ++j) {
      const int row = w.row + (w.vertical ? static_cast<int>(j) : 0);
      const int column = w.column + (w.vertical ? 0 : static_cast<int>(j));
      if (row < 0 || column < 0 || row >= rows || column >= columns) {
        problems.push_back("word " + Quote(w.word) + " leaves the " + std::to_string(rows) + " x " +
                           std::to_string(columns) + " board at " + Where(row, column));
        inside = false;
        break;
      }
      GridCell& cell = grid[{row, column}];
      if (cell.letter != 0 && cell.letter != w.word[j]) {
        problems.push_back("crossing disagreement at " + Where(row, column) + ": " + Quote(w.word) + " wants " +
                           Quote(std::u16string(1, w.word[j])) + ", the board has " +
                           Quote(std::u16string(1, cell.letter)));
      }
      // The first word to claim a cell keeps its letter there, and later words are compared with
      // that one.
      if (cell.letter == 0) cell.letter = w.word[j];
      (w.vertical ? cell.down : cell.across).push_back(i);
    }
  }
  // A word that left the board was laid only in part, so the checks below would report runs and
  // gaps that are not really there.
  if (!inside) return problems;

  // Every maximal run of two or more letters must be exactly one placed word.
  auto checkRuns = [&](bool vertical) {
    const int lines = vertical ? columns : rows;
    const int length = vertical ? rows : columns;
    for (int line = 0; line < lines; ++line) {
      int pos = 0;
      while (pos < length) {
        auto cellAt = [&](int p) {
          const auto found = grid.find(vertical ? std::make_pair(p, line) : std::make_pair(line, p));
          return found == grid.end() ? nullptr : &found->second;
        };
        if (cellAt(pos) == nullptr) {
          ++pos;
          continue;
        }
        int end = pos;
        std::u16string run;
        while (end < length && cellAt(end) != nullptr) run.push_back(cellAt(end++)->letter);
        const int row = vertical ? pos : line;
        const int column = vertical ? line : pos;
        bool listed = false;
        for (const Placement& w : words) {
          // Start, direction and length are enough to match, because differing letters were
          // reported while the grid was filled.
          if (w.vertical == vertical && w.row == row && w.column == column && w.word.size() == run.size()) listed = true;
        }
        if (run.size() >= 2 && !listed) {
          bool sideBySide = true;
          for (int p = pos; p < end; ++p) {
            const GridCell* cell = cellAt(p);
            // The run comes from parallel neighbours only if each of its cells belongs to a word
            // going the other way. CAT right above DOG gives the down runs CD, AO and TG, all side
            // by side. An S standing right after CAT gives CATS, where C, A and T have no down
            // word, so that one is accidental.
            if ((vertical ? cell->across : cell->down).empty()) sideBySide = false;
          }
          problems.push_back((sideBySide ? "words touching side by side form " : "accidental word ") + Quote(run) +
                             (vertical ? " down" : " across") + " at " + Where(row, column));
        }
        pos = end;
      }
    }
  };
  checkRuns(false);
  checkRuns(true);

  // A lone word has nothing to cross and is let through.
  if (words.size() > 1) {
    for (size_t i = 0; i < words.size(); ++i) {
      if (CrossingsOf(words, i) == 0) problems.push_back("word " + Quote(words[i].word) + " crosses no other word");
    }
  }

  // Flood fill from the first letter. The crossing check alone cannot prove one board: two
  // separate pairs of crossed words would pass it.
  if (!grid.empty()) {
    std::map<std::pair<int, int>, bool> seen;
    std::queue<std::pair<int, int>> todo;
    todo.push(grid.begin()->first);
    seen[grid.begin()->first] = true;
    while (!todo.empty()) {
      const auto [row, column] = todo.front();
      todo.pop();
      const std::pair<int, int> next[] = {{row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}};
      for (const auto& n : next) {
        // The grid is asked first, so `seen` gets entries for lettered cells only and its count
        // can be compared with the grid's size.
        if (grid.count(n) != 0 && !seen[n]) {
          seen[n] = true;
          todo.push(n);
        }
      }
    }
    size_t reached = 0;
    for (const auto& entry : seen) reached += entry.second ? 1 : 0;
    if (reached != grid.size()) {
      problems.push_back("board is not connected: " + std::to_string(grid.size() - reached) + " of " +
                         std::to_string(grid.size()) + " letters cannot be reached from the first");
    }
  }
  return problems;
}

CrosswordBuilder::CrosswordBuilder(int maxRows, int maxColumns)
    : maxRows_(maxRows), maxColumns_(maxColumns), cells_(static_cast<size_t>(kArea * kArea)) {}

// Squares outside the work area count as empty, so Fits can look past a word's ends and sides at
// the edge; At itself does no bounds check.
bool CrosswordBuilder::Empty(int row, int column) const {
  if (row < 0 || column < 0 || row >= kArea || column >= kArea) return true;
  return At(row, column).letter == 0;
}

// Has to come before SpotsFor, which finds crossings with placed words only. A five-letter word
// across starts at row 16, column (32 - 5) / 2 = 13, leaving room to grow on all sides.
void CrosswordBuilder::Start(const std::u16string& word, bool vertical) {
  const int length = static_cast<int>(word.size());
  Spot spot;
  spot.vertical = vertical;
  spot.row = vertical ? (kArea - length) / 2 : kArea / 2;
  spot.column = vertical ? kArea / 2 : (kArea - length) / 2;
  Place(word, spot);
}

// `crossings` has a meaning only when the result is true, since the early returns leave it unset
// or half counted.
bool CrosswordBuilder::Fits(const std::u16string& word, int row, int column, bool vertical, int& crossings) const {
  const int length = static_cast<int>(word.size());
  const int dr = vertical ? 1 : 0;
  const int dc = vertical ? 0 : 1;
  if (row < 0 || column < 0 || row + dr * (length - 1) >= kArea || column + dc * (length - 1) >= kArea) return false;
  // Nothing may touch either end.
  if (!Empty(row - dr, column - dc) || !Empty(row + dr * length, column + dc * length)) return false;
  crossings = 0;
  for (int j = 0; j < length; ++j) {
    const int r = row + dr * j;
    const int c = column + dc * j;
    const Cell& cell = At(r, c);
    // A filled cell may be shared only if the letter agrees and no word runs through it in this
    // direction, or two words would overlap along one line.
    if (cell.letter != 0) {
      if (cell.letter != word[static_cast<size_t>(j)] || (vertical ? cell.down : cell.across)) return false;
      ++crossings;
    } else if (!Empty(r - dc, c - dr) || !Empty(r + dc, c + dr)) {
      return false;  // would lie side by side with a parallel word
    }
  }
  // At least one letter must cross, to keep the board connected, and at least one must be new, or
  // the word would only retrace letters already there.
  return crossings > 0 && crossings < length;
}

// Pairs each letter of `word` with each equal letter on the board and turns the word across the
// placed one. TEA crossing an across word at its E in (16, 14) runs down from row 16 - 1 = 15 in
// column 14.
std::vector<CrosswordBuilder::Spot> CrosswordBuilder::SpotsFor(const std::u16string& word) const {
  std::vector<Spot> spots;
  const int length = static_cast<int>(word.size());
  for (const Placement& p : placed_) {
    for (size_t i = 0; i < p.word.size(); ++i) {
      const int r = p.row + (p.vertical ? static_cast<int>(i) : 0);
      const int c = p.column + (p.vertical ? 0 : static_cast<int>(i));
      for (int j = 0; j < length; ++j) {
        if (word[static_cast<size_t>(j)] != p.word[i]) continue;
        Spot spot;
        spot.vertical = !p.vertical;
        spot.row = spot.vertical ? r - j : r;
        spot.column = spot.vertical ? c : c - j;
        const int top = std::min(top_, spot.row);
        const int left = std::min(left_, spot.column);
        const int bottom = std::max(bottom_, spot.row + (spot.vertical ? length - 1 : 0));
        const int right = std::max(right_, spot.column + (spot.vertical ? 0 : length - 1));
        spot.rows = bottom - top + 1;
        spot.columns = right - left + 1;
        // The limit is on the whole board as it would be after placing, not on the place in the
        // work area, so the board may grow towards any side until it is full.
        if (spot.rows > maxRows_ || spot.columns > maxColumns_) continue;
        if (!Fits(word, spot.row, spot.column, spot.vertical, spot.crossings)) continue;
        // A word that crosses two placed words is found once from each crossing, so the same spot
        // turns up again.
        const bool known = std::any_of(spots.begin(), spots.end(), [&](const Spot& s) {
          return s.row == spot.row && s.column == spot.column && s.vertical == spot.vertical;
        });
        if (!known) spots.push_back(spot);
      }
    }
  }
  return spots;
}

// Checks nothing itself. Apart from the first word, the spot must come from SpotsFor for this same
// word with no Place in between, as another word may have taken or blocked the cells since.
void CrosswordBuilder::Place(const std::u16string& word, const Spot& spot) {
  const int length = static_cast<int>(word.size());
  for (int j = 0; j < length; ++j) {
    const int r = spot.row + (spot.vertical ? j : 0);
    const int c = spot.column + (spot.vertical ? 0 : j);
    Cell& cell = At(r, c);
    cell.letter = word[static_cast<size_t>(j)];
    (spot.vertical ? cell.down : cell.across) = true;
    top_ = std::min(top_, r);
    bottom_ = std::max(bottom_, r);
    left_ = std::min(left_, c);
    right_ = std::max(right_, c);
  }
  placed_.push_back(Placement{word, spot.row, spot.column, spot.vertical});
}

// Shifts a copy, so the builder keeps its work-area coordinates and can go on placing words. The
// order of placing is kept.
std::vector<Placement> CrosswordBuilder::Placements() const {
  std::vector<Placement> out = placed_;
  for (Placement& p : out) {
    p.row -= top_;
    p.column -= left_;
  }
  return out;
}

}  // namespace levelgen
