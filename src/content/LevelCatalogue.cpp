#include "content/LevelCatalogue.h"

#include <string>
#include <unordered_set>

#include "content/LevelFileReader.h"
#include "content/LevelRepeatDraws.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

constexpr size_t kPrefetchAhead = 8;

void PrefetchForWrite(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address, 1);
#else
  (void)address;
#endif
}

}  // namespace

LevelCatalogue LevelCatalogue::Build(std::string_view json, int32_t lastPlayingOrder) {
  LevelCatalogue catalogue;
  if (!LevelFileReader::Parse(json, catalogue.levels, catalogue.error)) {
    engine::Log::Error("LevelData: the level file cannot be read (" + catalogue.error + "); the catalogue is empty");
  }
  catalogue.sourceCount = static_cast<int32_t>(catalogue.levels.size());
  engine::Log::Debug("<Admob src levels>" + std::to_string(catalogue.sourceCount));
  if (!LevelRepeatDraws::ShouldRepeat(catalogue.sourceCount, lastPlayingOrder)) return catalogue;

  catalogue.expanded = true;
  AppendRepeatLevels(catalogue.levels, catalogue.sourceCount);
  engine::Log::Debug("<Admob levels>" + std::to_string(catalogue.levels.size()));
  return catalogue;
}

void LevelCatalogue::AppendRepeatLevels(std::vector<WordLevel>& levels, int32_t sourceCount) {
  if (sourceCount <= 0 || static_cast<size_t>(sourceCount) > levels.size()) return;
  const size_t first = levels.size();
  std::vector<int32_t> sources;
  sources.reserve(LevelRepeatDraws::kDrawCount);
  LevelRepeatDraws::ForEachSource(sourceCount, [&](int32_t index) { sources.push_back(index); });
  if (sources.empty()) return;

  // The copies are made source by source, walking the file levels in memory order once instead
  // of jumping to a random one for each draw: `slots` lists the draws (positions among the
  // repeats) grouped by the level they copy, `starts` where each level's group begins.
  std::vector<uint32_t> starts(static_cast<size_t>(sourceCount) + 1, 0);
  for (const int32_t index : sources) ++starts[static_cast<size_t>(index) + 1];
  for (size_t s = 1; s < starts.size(); ++s) starts[s] += starts[s - 1];
  std::vector<uint32_t> slots(sources.size());
  {
    std::vector<uint32_t> next(starts.begin(), starts.end() - 1);
    for (size_t draw = 0; draw < sources.size(); ++draw) {
      slots[next[static_cast<size_t>(sources[draw])]++] = static_cast<uint32_t>(draw);
    }
  }

  levels.resize(first + sources.size());
  SharedText::HolderTally tally;
  for (size_t s = 0; s < static_cast<size_t>(sourceCount); ++s) {
    const uint32_t copies = starts[s + 1] - starts[s];
    if (copies == 0) continue;
    const WordLevel& source = levels[s];
    // Every copy's hold on the shared texts, counted at once for the whole group.
    tally.AddHolders(source.words, copies);
    for (const WordPuzzleItem& item : source.puzzleItems) tally.AddHolders(item.puzzle, copies);
    for (uint32_t k = starts[s]; k < starts[s + 1]; ++k) {
      // The copies land all over the new part of the list: ask for the one a few draws ahead.
      if (k + kPrefetchAhead < slots.size()) PrefetchForWrite(&levels[first + slots[k + kPrefetchAhead]]);
      WordLevel& copy = levels[first + slots[k]];
      copy.words = source.words.AlreadyCountedCopy();
      copy.rowLength = source.rowLength;
      copy.columnLength = source.columnLength;
      copy.order = sourceCount + 1 + static_cast<int32_t>(slots[k]);
      copy.puzzleItems.reserve(source.puzzleItems.size());
      for (const WordPuzzleItem& item : source.puzzleItems) {
        copy.puzzleItems.push_back({item.puzzle.AlreadyCountedCopy(), item.row, item.column, item.direction});
      }
    }
  }
}

size_t LevelCatalogue::MemoryBytes(const std::vector<WordLevel>& levels) {
  std::unordered_set<const void*> seen;
  size_t bytes = levels.capacity() * sizeof(WordLevel);
  const auto countText = [&](const SharedText& text) {
    if (!text.empty() && seen.insert(text.data()).second) bytes += text.HeapBytes();
  };
  for (const WordLevel& level : levels) {
    bytes += level.puzzleItems.capacity() * sizeof(WordPuzzleItem);
    countText(level.words);
    for (const WordPuzzleItem& item : level.puzzleItems) countText(item.puzzle);
  }
  return bytes;
}

}  // namespace Quillet
