#include "dictionary/WordTableBuild.h"

#include <utility>

#include "engine/Determinism.h"
#include "engine/Log.h"

namespace Quillet {
namespace {

// Lines per step: a few milliseconds of work, so sliced work keeps the loading screen moving and
// a stop waits little.
constexpr size_t kLinesPerStep = 2000;

}  // namespace

WordTableBuild::WordTableBuild() : shared_(std::make_shared<Shared>()) {}

WordTableBuild::~WordTableBuild() { Stop(); }

bool WordTableBuild::Start(std::string bonusText, std::string specialText, LevelRepeatSource repeats) {
  if (Started()) {
    engine::Log::Warning("WordDictionary: the word tables are built once per launch; a second build was not started");
    return false;
  }
  shared_->builder = std::make_unique<WordTablesBuilder>(std::move(bonusText), std::move(specialText), repeats);
  task_ = engine::CurrentBackgroundWork().Start([shared = shared_] { return RunStep(*shared); });
  if (engine::Determinism::AwaitBackgroundWork()) {
    // A replayed session must see the tables from the same frame on, however busy the machine.
    task_->Complete();
  }
  return true;
}

bool WordTableBuild::RunStep(Shared& shared) {
  const std::lock_guard lock(shared.lockInitBonusWord);
  if (shared.builder->Step(kLinesPerStep)) return true;
  shared.owned = shared.builder->Result();
  shared.builder.reset();
  shared.published.store(shared.owned.get(), std::memory_order_release);
  return false;
}

std::shared_ptr<const WordTables> WordTableBuild::Tables() const {
  const WordTables* tables = shared_->published.load(std::memory_order_acquire);
  if (tables == nullptr) return nullptr;
  // Shares ownership of the state that owns the tables, so a reader may keep them past this object.
  return std::shared_ptr<const WordTables>(shared_, tables);
}

bool WordTableBuild::WaitUntilFinished(std::chrono::milliseconds timeout) const {
  return Started() && task_->Complete(timeout);
}

void WordTableBuild::Stop() {
  if (task_) task_->Stop();
}

}  // namespace Quillet
