#pragma once
// The crossword rules of a board, shared by the generator (which builds boards that keep them)
// and the validator (which checks the shipped ones): words inside the board, crossing cells
// agree, every word crosses another, one connected board, and every run of two or more letters
// across or down is exactly one of the level's words.

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

struct Placement {
  std::u16string word;
  int row = 0;
  int column = 0;
  bool vertical = false;
};

// One broken rule, in words a content author understands.
std::vector<std::string> CheckCrossword(const std::vector<Placement>& words, int rows, int columns);

// Number of letters of `words[index]` that another word shares.
int CrossingsOf(const std::vector<Placement>& words, size_t index);

// Grows a board one word at a time, accepting a word only where it crosses the board and keeps
// every rule above; the board's size is bounded by maxRows x maxColumns.
class CrosswordBuilder {
 public:
  CrosswordBuilder(int maxRows, int maxColumns);

  struct Spot {
    int row = 0;  // in the builder's work area
    int column = 0;
    bool vertical = false;
    int crossings = 0;
    int rows = 0;     // board size after placing
    int columns = 0;
  };

  // Places the first word at the middle of the work area.
  void Start(const std::u16string& word, bool vertical);
  // Every spot where `word` may go.
  std::vector<Spot> SpotsFor(const std::u16string& word) const;
  void Place(const std::u16string& word, const Spot& spot);

  size_t WordCount() const { return placed_.size(); }
  int Rows() const { return placed_.empty() ? 0 : bottom_ - top_ + 1; }
  int Columns() const { return placed_.empty() ? 0 : right_ - left_ + 1; }
  // The placements with the top-left of the board at (0, 0).
  std::vector<Placement> Placements() const;

 private:
  static constexpr int kArea = 32;
  struct Cell {
    char16_t letter = 0;
    bool across = false;
    bool down = false;
  };
  const Cell& At(int row, int column) const { return cells_[static_cast<size_t>(row * kArea + column)]; }
  Cell& At(int row, int column) { return cells_[static_cast<size_t>(row * kArea + column)]; }
  bool Empty(int row, int column) const;
  bool Fits(const std::u16string& word, int row, int column, bool vertical, int& crossings) const;

  int maxRows_;
  int maxColumns_;
  std::vector<Cell> cells_;
  std::vector<Placement> placed_;  // in work-area coordinates
  int top_ = kArea, bottom_ = -1, left_ = kArea, right_ = -1;
};

}  // namespace levelgen
