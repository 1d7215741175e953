#pragma once
// The meanings of a language's words, for the dictionary page: a packaged compressed text
// ("Data/usm" for English) of one sense a line, "WORD<TAB>part of speech<TAB>meaning", the lines of
// one word together and in the order they are shown. Languages without such a file have no
// meanings; the page says so.
//
// The file is read and parsed as background work (a thread of its own on desktop) and the
// finished table is published whole: until then Table() is empty and lookups find nothing, and
// no lookup ever waits for it.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dictionary/PartOfSpeechMeanings.h"
#include "engine/BackgroundWork.h"

namespace Quillet {

using MeaningTable = std::unordered_map<std::string, PartOfSpeechMeanings>;

class WordMeanings {
 public:
  WordMeanings() = default;
  ~WordMeanings();
  WordMeanings(const WordMeanings&) = delete;
  WordMeanings& operator=(const WordMeanings&) = delete;

  // The table of a file's text; lines that are not three fields are skipped.
  static std::shared_ptr<const MeaningTable> Parse(std::string_view text);
  // The meanings file of the language whose special-word file is `specialFile` ("Data/uss").
  static std::string FileFor(std::string_view specialFile);

  // Starts reading the packaged resource `path` in the background; false (and nothing started)
  // when the language has no such file.
  bool Start(const std::string& path);
  bool Available() const { return available_; }
  // The published table; nullptr until it is read. Safe from any thread.
  std::shared_ptr<const MeaningTable> Table() const;
  // For tests, tools and benchmarks: waits for the reading to end.
  bool WaitUntilLoaded(std::chrono::milliseconds timeout) const;

 private:
  struct Shared {
    mutable std::mutex mutex;
    std::shared_ptr<const MeaningTable> table;
  };

  std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
  std::unique_ptr<engine::BackgroundTask> task_;
  bool available_ = false;
};

}  // namespace Quillet
