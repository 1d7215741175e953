/*
 * Turns a packaged text into a word lookup table in the background. Start gives a task the path
 * and the shared state; the task decompresses and parses without the lock, then takes it only to
 * store the finished table, which Table hands out.
 */
#include "dictionary/WordMeanings.h"

#include <utility>

#include "content/SafetyUtils.h"
#include "engine/Determinism.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace Quillet {

WordMeanings::~WordMeanings() {
  if (task_) task_->Stop();  // the work shares only `shared_`: it may end after this object
}

std::string WordMeanings::FileFor(std::string_view specialFile) {
  std::string path(specialFile);
  // Only the last letter differs: "Data/uss" gives "Data/usm". An empty path has no last letter
  // and stays empty.
  if (!path.empty()) path.back() = 'm';
  return path;
}

std::shared_ptr<const MeaningTable> WordMeanings::Parse(std::string_view text) {
  auto table = std::make_shared<MeaningTable>();
  PartOfSpeechMeanings* current = nullptr;
  std::string_view currentWord;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const size_t a = line.find('\t');
    const size_t b = a == std::string_view::npos ? a : line.find('\t', a + 1);
    // Skips lines with a tab missing or a field empty. "CAT<TAB>n<TAB>pet" has a = 3 and b = 5, so
    // the meaning starts at 6.
    if (b == std::string_view::npos || a == 0 || b == a + 1 || b + 1 >= line.size()) continue;
    const std::string_view word = line.substr(0, a);
    const std::string_view pos = line.substr(a + 1, b - a - 1);
    if (current == nullptr || word != currentWord) {
      // The pointer stays good as the table grows, since unordered_map never moves its elements; a
      // word that comes back later continues its old entry.
      current = &(*table)[std::string(word)];
      currentWord = word;
    }
    // Only the last group is compared, so n, n, v, n makes three groups.
    if (current->meaningItems.empty() || current->meaningItems.back().PartOfSpeech != pos) {
      current->meaningItems.push_back({std::string(pos), {}});
    }
    current->meaningItems.back().MeaningList.emplace_back(line.substr(b + 1));
  }
  return table;
}

bool WordMeanings::Start(const std::string& path) {
  if (task_ || !engine::Resources::Exists(path)) return false;
  available_ = true;
  // One step: the file is read and parsed whole.
  task_ = engine::CurrentBackgroundWork().Start([shared = shared_, path] {
    std::shared_ptr<const MeaningTable> table = Parse(SafetyUtils::Decompress(path));
    engine::Log::Debug("<Admob meanings>" + std::to_string(table->size()));
    const std::lock_guard lock(shared->mutex);
    shared->table = std::move(table);
    return false;
  });
  // A replayed session sees the meanings from the same frame on, however busy the machine.
  if (engine::Determinism::AwaitBackgroundWork()) WaitUntilLoaded(std::chrono::minutes(1));
  return true;
}

std::shared_ptr<const MeaningTable> WordMeanings::Table() const {
  const std::lock_guard lock(shared_->mutex);
  return shared_->table;
}

bool WordMeanings::WaitUntilLoaded(std::chrono::milliseconds timeout) const {
  // Testing available_ first keeps a null task_ from being used when nothing was started.
  return available_ && task_->Complete(timeout);
}

}  // namespace Quillet
