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
  // Size the list once: every copy then lands without moving the levels already there.
  levels.reserve(levels.size() + static_cast<size_t>(LevelRepeatDraws::CountKept(sourceCount)));
  int32_t nextOrder = sourceCount + 1;
  LevelRepeatDraws::ForEachSource(sourceCount, [&](int32_t index) {
    const WordLevel& source = levels[static_cast<size_t>(index)];
    WordLevel& copy = levels.emplace_back();
    copy.words = source.words;
    copy.rowLength = source.rowLength;
    copy.columnLength = source.columnLength;
    copy.order = nextOrder++;
    copy.puzzleItems = source.puzzleItems;
  });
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
