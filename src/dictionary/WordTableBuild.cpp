#include "dictionary/WordTableBuild.h"

#include <utility>

#include "engine/Determinism.h"
#include "engine/Log.h"

namespace Quillet {

WordTableBuild::WordTableBuild() : shared_(std::make_shared<Shared>()) {}

WordTableBuild::~WordTableBuild() { Stop(); }

bool WordTableBuild::Start(std::string bonusText, std::string specialText, LevelRepeatSource repeats) {
  if (Started()) {
    engine::Log::Warning("WordDictionary: the word tables are built once per launch; a second build was not started");
    return false;
  }
  thread_ = std::jthread(&WordTableBuild::Run, shared_, std::move(bonusText), std::move(specialText), repeats);
  if (engine::Determinism::AwaitBackgroundWork()) {
    // A replayed session must see the tables from the same frame on, however busy the machine.
    std::unique_lock lock(shared_->finishedMutex);
    shared_->finishedChanged.wait(lock, [this] { return shared_->finished; });
  }
  return true;
}

void WordTableBuild::Run(std::stop_token stop, std::shared_ptr<Shared> shared, std::string bonusText,
                         std::string specialText, LevelRepeatSource repeats) {
  {
    const std::lock_guard lock(shared->lockInitBonusWord);
    std::shared_ptr<const WordTables> tables = WordTables::Build(std::move(bonusText), std::move(specialText), repeats, stop);
    if (tables) {
      shared->owned = std::move(tables);
      shared->published.store(shared->owned.get(), std::memory_order_release);
    }
  }
  {
    const std::lock_guard lock(shared->finishedMutex);
    shared->finished = true;
  }
  shared->finishedChanged.notify_all();
}

std::shared_ptr<const WordTables> WordTableBuild::Tables() const {
  const WordTables* tables = shared_->published.load(std::memory_order_acquire);
  if (tables == nullptr) return nullptr;
  // Shares ownership of the state that owns the tables, so a reader may keep them past this object.
  return std::shared_ptr<const WordTables>(shared_, tables);
}

bool WordTableBuild::WaitUntilFinished(std::chrono::milliseconds timeout) const {
  if (!Started()) return false;
  std::unique_lock lock(shared_->finishedMutex);
  return shared_->finishedChanged.wait_for(lock, timeout, [this] { return shared_->finished; });
}

void WordTableBuild::Stop() {
  if (!thread_.joinable()) return;
  thread_.request_stop();
  thread_.join();
  stopped_ = true;
}

}  // namespace Quillet
