#include "content/LevelCatalogue.h"

#include <string>
#include <unordered_set>

#include "content/LevelFileReader.h"
#include "content/LevelRepeatDraws.h"
#include "engine/Log.h"

namespace Quillet {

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
  std::vector<int32_t> sources;
  sources.reserve(LevelRepeatDraws::kDrawCount);
  LevelRepeatDraws::ForEachSource(sourceCount, [&](int32_t index) { sources.push_back(index); });

  // Count every copy's hold on the shared texts up front, one update per source text: the
  // texts of consecutive file levels sit together in memory, so this walks them in order
  // instead of jumping to a random text for each copy.
  std::vector<uint32_t> copies(static_cast<size_t>(sourceCount), 0);
  for (const int32_t index : sources) ++copies[static_cast<size_t>(index)];
  for (size_t s = 0; s < copies.size(); ++s) {
    if (copies[s] == 0) continue;
    const WordLevel& source = levels[s];
    source.words.AddHolders(copies[s]);
    for (const WordPuzzleItem& item : source.puzzleItems) item.puzzle.AddHolders(copies[s]);
  }

  // Size the list once: every copy then lands without moving the levels already there.
  levels.reserve(levels.size() + sources.size());
  int32_t nextOrder = sourceCount + 1;
  for (const int32_t index : sources) {
    const WordLevel& source = levels[static_cast<size_t>(index)];
    WordLevel& copy = levels.emplace_back();
    copy.words = source.words.AlreadyCountedCopy();
    copy.rowLength = source.rowLength;
    copy.columnLength = source.columnLength;
    copy.order = nextOrder++;
    copy.puzzleItems.reserve(source.puzzleItems.size());
    for (const WordPuzzleItem& item : source.puzzleItems) {
      copy.puzzleItems.push_back({item.puzzle.AlreadyCountedCopy(), item.row, item.column, item.direction});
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
