#pragma once
// Background work on threads: every piece of work gets a thread of its own, which runs its
// steps back to back until the work is over or stopped.

#include "engine/BackgroundWork.h"

namespace desktop {

class ThreadBackgroundWork final : public engine::BackgroundWork {
 public:
  static ThreadBackgroundWork& Instance();
  std::unique_ptr<engine::BackgroundTask> Start(engine::WorkStep step) override;
  bool Threaded() const override { return true; }
};

}  // namespace desktop
