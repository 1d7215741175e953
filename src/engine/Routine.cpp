/*
 * Drives coroutines from a map keyed by ascending handle. Start stores an entry and steps it at
 * once; Resume later steps the entries whose wait is over. Step resumes the innermost frame, and
 * Finish removes the entry and destroys its frame. The executing count marks entries whose code is
 * on the call stack, so that a stop arriving from inside them only sets a flag and destruction
 * waits.
 */
#include "engine/Routine.h"

#include "engine/Log.h"

#include <string>
#include <vector>

namespace engine {
namespace {

void LogFailure(const std::exception_ptr& error) {
  try {
    // Rethrowing is the way to get at the type and message held by an exception_ptr.
    std::rethrow_exception(error);
  } catch (const std::exception& failure) {
    Log::Error(std::string("routine failed: ") + failure.what());
  } catch (...) {
    Log::Error("routine failed");
  }
}

}  // namespace

RoutineRunner::~RoutineRunner() {
  // Frames are destroyed outside the map, so a destructor that calls back here finds nothing.
  auto routines = std::move(routines_);
  // A moved-from map is only promised to be valid, not empty, hence the explicit clear before any
  // frame is destroyed.
  routines_.clear();
  routines.clear();
}

RoutineHandle RoutineRunner::Start(const void* owner, Routine routine) {
  if (!routine.Valid()) return 0;
  const RoutineHandle handle = nextHandle_++;
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->routine = std::move(routine);
  // Points at the runner's clock instead of copying it, so each later wait counts from the time
  // current when it begins.
  entry->state.clock = &now_;
  entry->state.leaf = entry->routine.handle_;
  entry->routine.handle_.promise().state = &entry->state;
  // The entry lives on the heap, so this reference survives the move into the map. Step may
  // destroy the entry, so only the handle is used afterwards.
  Entry& started = *entry;
  routines_.emplace(handle, std::move(entry));
  Step(handle, started);
  return handle;
}

bool RoutineRunner::Stop(RoutineHandle handle) {
  const auto found = routines_.find(handle);
  if (found == routines_.end() || found->second->stopped) return false;
  found->second->stopped = true;
  // Destroying a frame that is still running would free it under its own code; Step finishes such
  // a routine once the frame suspends.
  if (found->second->executing == 0) Finish(handle);
  return true;
}

void RoutineRunner::StopOwner(const void* owner) {
  if (owner == nullptr) return;
  // Handles are collected first because Stop erases from the map being walked.
  std::vector<RoutineHandle> handles;
  for (const auto& [handle, entry] : routines_) {
    if (entry->owner == owner && !entry->stopped) handles.push_back(handle);
  }
  for (const RoutineHandle handle : handles) Stop(handle);
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  const auto found = routines_.find(handle);
  return found != routines_.end() && !found->second->stopped;
}

std::size_t RoutineRunner::RunningCount() const {
  std::size_t count = 0;
  for (const auto& [handle, entry] : routines_) {
    if (!entry->stopped) ++count;
  }
  return count;
}

void RoutineRunner::Resume(double now) {
  now_ = now;
  std::vector<RoutineHandle> handles;
  handles.reserve(routines_.size());
  for (const auto& [handle, entry] : routines_) handles.push_back(handle);
  // Each handle is looked up afresh, since a step can add or remove entries.
  for (const RoutineHandle handle : handles) {
    const auto found = routines_.find(handle);
    if (found == routines_.end()) continue;  // stopped by a routine earlier in this pass
    Entry& entry = *found->second;
    // An entry already executing is met when a routine or predicate calls Resume itself; resuming
    // a frame that is not suspended is undefined.
    if (entry.stopped || entry.executing > 0) continue;
    if (IsReady(handle, entry)) Step(handle, entry);
  }
}

bool RoutineRunner::IsReady(RoutineHandle handle, Entry& entry) {
  detail::RoutineState& state = entry.state;
  switch (state.kind) {
    case detail::WaitKind::Time:
      return now_ >= state.resumeAt;
    case detail::WaitKind::Until:
      try {
        // The predicate counts as executing, so stopping its own routine from inside does not free
        // the function while it runs.
        entry.executing++;
        const bool ready = !state.until || state.until();
        entry.executing--;
        if (entry.stopped) {
          Finish(handle);
          return false;
        }
        return ready;
      } catch (...) {
        entry.executing--;
        LogFailure(std::current_exception());
        Stop(handle);
        return false;
      }
    case detail::WaitKind::NextFrame:
    case detail::WaitKind::None:
      return true;
  }
  return true;
}

void RoutineRunner::Step(RoutineHandle handle, Entry& entry) {
  // The old wait is cleared before resuming, because the next co_await writes its own into the
  // same state.
  entry.state.kind = detail::WaitKind::None;
  entry.state.until = nullptr;
  entry.executing++;
  // A frame that hands over to a child (or back to its parent) only records it; the chain runs
  // on here until some frame waits for real, ends, or the routine is stopped meanwhile.
  do {
    entry.state.handOff = false;
    // A parent awaiting a child that never waits takes three turns in one Step: parent, child,
    // then parent again.
    entry.state.leaf.resume();
  } while (entry.state.handOff && !entry.stopped);
  entry.executing--;
  // Done is tested before stopped, so a failure is logged even if the routine was also stopped.
  // The error is read before Finish destroys the promise holding it.
  if (entry.routine.Done()) {
    const auto& error = entry.routine.handle_.promise().error;
    if (error) LogFailure(error);
    Finish(handle);
  } else if (entry.stopped) {
    Finish(handle);
  }
}

void RoutineRunner::Finish(RoutineHandle handle) {
  auto node = routines_.extract(handle);
  // node's destructor destroys the frame, now that the map no longer lists it.
}

}  // namespace engine
